// The driver end to end, run as a separate process.
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <regex>
#include <sstream>

#include "tests/TestSupport.h"

extern char** environ;

namespace {

struct Result {
    int status;  // exit status; -1 if the driver did not exit normally
    int signal;  // the signal that ended it, or 0
    std::string out;
    std::string err;
};

// Where the driver's standard output goes.
enum class Output { kPipe, kFullDevice, kClosed };

struct Run {
    Output output = Output::kPipe;
    const char* folder = nullptr;  // working folder; null: the tests' own
};

Result RunDriver(const std::vector<std::string>& args, Run run = {}) {
    int outPipe[2], errPipe[2];
    if (pipe(outPipe) != 0 || pipe(errPipe) != 0) return {-1, 0, "", "pipe failed"};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    switch (run.output) {
    case Output::kPipe: posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1); break;
    case Output::kFullDevice: posix_spawn_file_actions_addopen(&actions, 1, "/dev/full", O_WRONLY, 0); break;
    case Output::kClosed: posix_spawn_file_actions_addclose(&actions, 1); break;
    }
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
    posix_spawn_file_actions_addclose(&actions, outPipe[0]);
    posix_spawn_file_actions_addclose(&actions, outPipe[1]);
    posix_spawn_file_actions_addclose(&actions, errPipe[0]);
    posix_spawn_file_actions_addclose(&actions, errPipe[1]);
    if (run.folder != nullptr) posix_spawn_file_actions_addchdir_np(&actions, run.folder);
    std::vector<char*> argv = {const_cast<char*>(QUENDAL_DRIVER_PATH)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid;
    const int spawned = posix_spawn(&pid, QUENDAL_DRIVER_PATH, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(outPipe[1]);
    close(errPipe[1]);
    Result result{-1, 0, "", ""};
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
    if (spawned == 0 && waitpid(pid, &status, 0) == pid) {
        if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
        if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
    }
    return result;
}

std::size_t Lines(const std::string& text) { return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')); }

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

TEST(Driver, AFaultyModuleEndsWithOneClearMessage) {
    const std::pair<const char*, const char*> modules[] = {
        {QUENDAL_FAULTY_NULL_PLUGIN, "no plug-in object"},
        {QUENDAL_FAULTY_REGISTERS_NOTHING, "registers no reading data"},
        {QUENDAL_FAULTY_REGISTRATION_THROWS, "registration failed: the module's own registration error"},
        {QUENDAL_FAULTY_REGISTRATION_THROWS_INT, "registration failed: an exception of unknown type"},
        {QUENDAL_FAULTY_CREATE_THROWS, "creating the data service failed: the module's own creation error"},
    };
    for (const auto& [path, what] : modules) {
        for (const std::vector<std::string>& args : {std::vector<std::string>{"--module", path, "中"},
                                                     std::vector<std::string>{"--module", path, "--dump"}}) {
            const Result r = RunDriver(args);
            EXPECT_EQ(r.signal, 0) << path;
            EXPECT_EQ(r.status, 1) << path << "\n" << r.err;
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(Lines(r.err), 1u) << r.err;
            EXPECT_NE(r.err.find(path), std::string::npos) << r.err;
            EXPECT_NE(r.err.find(what), std::string::npos) << r.err;
        }
    }
}

TEST(Driver, TheModuleOptionTakesAPath) {
    const std::string expected = "U+4E2D\t中\tzhōng\tZhōng\tZHŌNG\tㄓㄨㄥ\t4\tZHONG1,04;\n";
    const std::string module = QUENDAL_MODULE_PATH;
    const std::string folder = module.substr(0, module.find_last_of('/'));
    const std::string name = module.substr(module.find_last_of('/') + 1);
    const std::pair<std::vector<std::string>, const char*> runs[] = {
        {{"--module", module, "中"}, nullptr},
        {{"--module=" + module, "中"}, nullptr},
        // A bare name is the file in the working folder, not a library to look up.
        {{"--module", name, "中"}, folder.c_str()},
        {{"--module=" + name, "中"}, folder.c_str()},
    };
    for (const auto& [args, where] : runs) {
        const Result r = RunDriver(args, {.folder = where});
        EXPECT_EQ(r.status, 0) << args[0] << " " << args[1] << "\n" << r.err;
        EXPECT_EQ(r.out, expected) << args[0] << " " << args[1];
    }
    const Result elsewhere = RunDriver({"--module", name, "中"}, {.folder = "/"});
    EXPECT_EQ(elsewhere.status, 1);
    EXPECT_NE(elsewhere.err.find("cannot load plug-in " + name + ": "), std::string::npos) << elsewhere.err;
    EXPECT_EQ(RunDriver({"--module=", "中"}).status, 2);
}

TEST(Driver, UsageAndBadArguments) {
    const Result help = RunDriver({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("usage: readings"), std::string::npos);
    EXPECT_NE(help.out.find("--dump"), std::string::npos);
    const Result shortHelp = RunDriver({"-h"});
    EXPECT_EQ(shortHelp.status, 0);
    EXPECT_EQ(shortHelp.out, help.out);
    // A help that cannot be written fails like any other output.
    for (Output output : {Output::kFullDevice, Output::kClosed}) {
        const Result unwritten = RunDriver({"--help"}, {.output = output});
        EXPECT_EQ(unwritten.status, 1) << static_cast<int>(output);
        EXPECT_NE(unwritten.err.find("readings: cannot write the output"), std::string::npos) << unwritten.err;
    }
    const std::vector<std::vector<std::string>> bad = {{}, {"--dump", "中"}, {"--frobnicate"}, {"-x"}, {"--module"}};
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
