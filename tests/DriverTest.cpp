// The driver end to end, run as a separate process.
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <regex>
#include <sstream>

#include "tests/TestSupport.h"

extern char** environ;

namespace {

struct Result {
    int status;
    std::string out;
    std::string err;
};

Result RunDriver(const std::vector<std::string>& args) {
    int outPipe[2], errPipe[2];
    if (pipe(outPipe) != 0 || pipe(errPipe) != 0) return {-1, "", "pipe failed"};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
    posix_spawn_file_actions_addclose(&actions, outPipe[0]);
    posix_spawn_file_actions_addclose(&actions, errPipe[0]);
    std::vector<char*> argv = {const_cast<char*>(QUENDAL_DRIVER_PATH)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid;
    const int spawned = posix_spawn(&pid, QUENDAL_DRIVER_PATH, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(outPipe[1]);
    close(errPipe[1]);
    Result result{-1, "", ""};
    pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    std::string* sinks[2] = {&result.out, &result.err};
    int open = 2;
    while (spawned == 0 && open > 0 && poll(fds, 2, -1) > 0) {
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            char buffer[65536];
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, static_cast<std::size_t>(n));
            } else {
                fds[i].fd = -1;
                --open;
            }
        }
    }
    close(outPipe[0]);
    close(errPipe[0]);
    int status = 0;
    if (spawned == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) result.status = WEXITSTATUS(status);
    return result;
}

TEST(Driver, PrintsALinePerCharacterOfTheText) {
    const Result r = RunDriver({"中乙", "A。"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "U+4E2D\t中\tzhōng\tZhōng\tZHŌNG\tㄓㄨㄥ\t4\tZHONG1,04;\n"
              "U+4E59\t乙\tyǐ\tYǐ\tYǏ\tㄧˇ\t1\tYI3,01;\n"
              "U+0041\tA\tno reading\n"
              "U+3002\t。\tno reading\n");
    EXPECT_EQ(r.err, "");
}

TEST(Driver, ControlCharactersAreShownByCodePointOnly) {
    const Result r = RunDriver({"\t一"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "U+0009\t\tno reading\nU+4E00\t一\tyī\tYī\tYĪ\tㄧ\t1\tYI1,01;\n");
}

TEST(Driver, DumpsEveryRowInOrderAndNothingElse) {
    const Result r = RunDriver({"--dump"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::regex line("U\\+([0-9A-F]{4})(\t[^\t\n]+){6}");
    std::istringstream lines(r.out);
    std::string text;
    std::uint32_t expected = kFirstReadingCodePoint;
    while (std::getline(lines, text)) {
        ASSERT_TRUE(std::regex_match(text, line)) << text;
        ASSERT_EQ(std::stoul(text.substr(2, 4), nullptr, 16), expected);
        ++expected;
    }
    EXPECT_EQ(expected - kFirstReadingCodePoint, RowsBuilt());
    EXPECT_EQ(r.out.substr(0, r.out.find('\n') + 1), "U+4E00\tyī\tYī\tYĪ\tㄧ\t1\tYI1,01;\n");
    EXPECT_EQ(r.out.back(), '\n');
}

TEST(Driver, RejectsTextThatIsNotUtf8) {
    const char* invalid[] = {
        "\xff",          // not a lead byte
        "\xe4\xb8",      // cut short
        "\xc0\x80",      // overlong
        "\xed\xa0\x80",  // surrogate
        "\xf4\x90\x80\x80",  // above U+10FFFF
        "\xe4\x41\xad",  // continuation byte missing
    };
    for (const char* text : invalid) {
        const Result r = RunDriver({"中", text});
        EXPECT_EQ(r.status, 2) << text;
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("argument 2 is not valid UTF-8"), std::string::npos) << r.err;
    }
}

TEST(Driver, ReportsAModuleItCannotLoad) {
    const std::string cases[] = {"/nonexistent/quendal.so", QUENDAL_DRIVER_PATH};
    for (const std::string& path : cases) {
        const Result r = RunDriver({"--module", path, "中"});
        EXPECT_EQ(r.status, 1) << path;
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("cannot load plug-in " + path + ": "), std::string::npos) << r.err;
    }
}

TEST(Driver, UsageAndBadArguments) {
    const Result help = RunDriver({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("usage: readings"), std::string::npos);
    EXPECT_NE(help.out.find("--dump"), std::string::npos);
    const std::vector<std::vector<std::string>> bad = {{}, {"--dump", "中"}, {"--frobnicate"}, {"--module"}};
    for (const auto& args : bad) {
        const Result r = RunDriver(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("usage: readings"), std::string::npos);
    }
    const Result dashed = RunDriver({"--", "--"});
    EXPECT_EQ(dashed.status, 0);
    EXPECT_EQ(dashed.out, "U+002D\t-\tno reading\nU+002D\t-\tno reading\n");
}

}  // namespace
