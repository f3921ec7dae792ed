// The driver end to end, run as a separate process.
#include <fcntl.h>
#include <link.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>

#include "tests/MemoryLimits.h"
#include "tests/Process.h"
#include "tests/TestSupport.h"

namespace {

// The driver's line for 中 U+4E2D, the row most runs here ask for.
constexpr char kZhongLine[] = "U+4E2D\t中\tzhōng\tZhōng\tZHŌNG\tㄓㄨㄥ\t4\tZHONG1,04;\n";

ProcessResult RunDriver(const std::vector<std::string>& args, const ProcessOptions& options = {}) {
    return RunProcess(QUENDAL_DRIVER_PATH, args, options);
}

TEST(Driver, PrintsALinePerCharacterOfTheText) {
    const ProcessResult r = RunDriver({"中乙", "A。"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "U+4E2D\t中\tzhōng\tZhōng\tZHŌNG\tㄓㄨㄥ\t4\tZHONG1,04;\n"
              "U+4E59\t乙\tyǐ\tYǐ\tYǏ\tㄧˇ\t1\tYI3,01;\n"
              "U+0041\tA\tno reading\n"
              "U+3002\t。\tno reading\n");
    EXPECT_EQ(r.err, "");
}

TEST(Driver, ControlCharactersAreShownByCodePointOnly) {
    const ProcessResult r = RunDriver({"\t一"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "U+0009\t\tno reading\nU+4E00\t一\tyī\tYī\tYĪ\tㄧ\t1\tYI1,01;\n");
}

TEST(Driver, DumpsEveryRowInOrderAndNothingElse) {
    const ProcessResult r = RunDriver({"--dump"});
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
        // The bad argument is the fifth on the command line, options and all.
        const ProcessResult r = RunDriver({"--module", QUENDAL_MODULE_PATH, "--", "中", text});
        EXPECT_EQ(r.status, 2) << text;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "readings: argument 5 is not valid UTF-8\n");
    }
}

TEST(Driver, ReportsAModuleItCannotLoad) {
    const std::string cases[] = {"/nonexistent/quendal.so", QUENDAL_DRIVER_PATH};
    for (const std::string& path : cases) {
        const ProcessResult r = RunDriver({"--module", path, "中"});
        EXPECT_EQ(r.status, 1) << path;
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("cannot load plug-in " + path + ": "), std::string::npos) << r.err;
    }
}

// The message a run gives, with PATH standing for the module's path.
std::string Message(std::string text, const std::string& path) {
    text.replace(text.find("PATH"), 4, path);
    return text;
}

TEST(Driver, AFaultyModuleEndsWithOneClearMessage) {
    const std::pair<const char*, const char*> modules[] = {
        {QUENDAL_FAULTY_NullPlugIn, "readings: cannot load plug-in PATH: GetPlugIn returned no plug-in object\n"},
        {QUENDAL_FAULTY_GetPlugInRaises,
         "readings: cannot load plug-in PATH: GetPlugIn failed: the module's own GetPlugIn error\n"},
        {QUENDAL_FAULTY_RegistrationRaises,
         "readings: cannot load plug-in PATH: registration failed: the module's own registration error\n"},
        {QUENDAL_FAULTY_RegistrationRaisesInt,
         "readings: cannot load plug-in PATH: registration failed: an exception of unknown type\n"},
        {QUENDAL_FAULTY_NoCreate,
         "readings: cannot load plug-in PATH: implementation 0x1E5D00 has no create operation\n"},
        {QUENDAL_FAULTY_NoDestroy,
         "readings: cannot load plug-in PATH: implementation 0x1E5D00 has no destroy operation\n"},
        {QUENDAL_FAULTY_RegisteredTwice,
         "readings: cannot load plug-in PATH: implementation 0x1E5D00 is registered twice\n"},
        {QUENDAL_FAULTY_ForeignRecord,
         "readings: cannot load plug-in PATH: implementation 0x1E5D01 is registered under another plug-in's ID, "
         "0x51E501\n"},
        {QUENDAL_FAULTY_RegistersNothing,
         "readings: plug-in PATH registers no reading data (no implementation 0x1E5D00)\n"},
        {QUENDAL_FAULTY_CreateRaises,
         "readings: plug-in PATH: creating the data service failed: the module's own creation error\n"},
        {QUENDAL_FAULTY_CreateReturnsNull,
         "readings: plug-in PATH: creating the data service failed: the create operation returned no object\n"},
        {QUENDAL_FAULTY_GetterRaises,
         "readings: plug-in PATH: reading the data failed: the module's own reading error\n"},
    };
    for (const auto& [path, message] : modules) {
        for (const std::vector<std::string>& args : {std::vector<std::string>{"--module", path, "中"},
                                                     std::vector<std::string>{"--module", path, "--dump"}}) {
            const ProcessResult r = RunDriver(args);
            EXPECT_EQ(r.signal, 0) << path;
            EXPECT_EQ(r.status, 1) << path;
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(r.err, Message(message, path));
        }
    }
}

// A folder of its own under /tmp, removed with everything in it, by rm,
// which also removes a tree deeper than the longest path the system takes.
struct TemporaryFolder {
    std::string path;
    TemporaryFolder() {
        char name[] = "/tmp/readings-test-XXXXXX";
        if (mkdtemp(name) != nullptr) path = name;
    }
    ~TemporaryFolder() {
        if (!path.empty()) RunProcess("/bin/rm", {"-rf", "--", path});
    }
};

TEST(Driver, AModulePathThatNamesNoRegularFileIsRefusedBeforeLoading) {
    const TemporaryFolder folder;
    ASSERT_FALSE(folder.path.empty());
    const std::string fifo = folder.path + "/fifo", socketPath = folder.path + "/socket";
    const std::string linkToFifo = folder.path + "/link-to-fifo", linkToModule = folder.path + "/link.so";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_EQ(symlink(fifo.c_str(), linkToFifo.c_str()), 0);
    ASSERT_EQ(symlink(QUENDAL_MODULE_PATH, linkToModule.c_str()), 0);
    const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    socketPath.copy(address.sun_path, socketPath.size());
    ASSERT_EQ(bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    close(listener);

    const std::pair<std::string, const char*> files[] = {
        {fifo, "a FIFO"},       // the system's loader would wait on it for a writer
        {linkToFifo, "a FIFO"}, // links are followed
        {folder.path, "a directory"},
        {"/dev/null", "a character device"},
        {socketPath, "a socket"},
    };
    for (const auto& [path, kind] : files) {
        ProcessOptions options;
        options.timeoutSeconds = 10;
        const ProcessResult r = RunDriver({"--module", path, "中"}, options);
        EXPECT_FALSE(r.timedOut) << path;
        EXPECT_EQ(r.status, 1) << path;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "readings: cannot load plug-in " + path + ": not a regular file but " + kind + "\n");
    }
    const ProcessResult linked = RunDriver({"--module", linkToModule, "中"});
    EXPECT_EQ(linked.status, 0) << linked.err;
    EXPECT_EQ(linked.out, kZhongLine);
}

TEST(Driver, TheModuleOptionTakesAPath) {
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
        const ProcessResult r = RunDriver(args, {.folder = where});
        EXPECT_EQ(r.status, 0) << args[0] << " " << args[1] << "\n" << r.err;
        EXPECT_EQ(r.out, kZhongLine) << args[0] << " " << args[1];
    }
    const ProcessResult elsewhere = RunDriver({"--module", name, "中"}, {.folder = "/"});
    EXPECT_EQ(elsewhere.status, 1);
    EXPECT_NE(elsewhere.err.find("cannot load plug-in " + name + ": "), std::string::npos) << elsewhere.err;
}

// Copies the file at `from` into the folder `folder` (a descriptor) as `name`.
bool CopyInto(const std::string& from, int folder, const char* name, mode_t mode) {
    std::ifstream in(from, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const int fd = openat(folder, name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (!in || bytes.empty() || fd < 0) return false;
    const bool whole = write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    return close(fd) == 0 && whole;
}

TEST(Driver, TheDefaultModuleIsTheOneBesideTheDriverHoweverLongItsPath) {
    // The driver and the module in a folder whose full path is longer than
    // any the system takes in one go (4,096 bytes), run by a shorter relative
    // path from a folder higher up, which holds a decoy quendal.so.
    const TemporaryFolder top;
    ASSERT_FALSE(top.path.empty());
    const std::string level(200, 'd');
    constexpr int kLevelsAbove = 4, kLevelsBelow = 20;
    std::string start = top.path, program;
    int folder = open(top.path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (int i = 0; i < kLevelsAbove + kLevelsBelow; ++i) {
        ASSERT_GE(folder, 0);
        ASSERT_EQ(mkdirat(folder, level.c_str(), 0700), 0);
        const int below = openat(folder, level.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (i + 1 == kLevelsAbove) {
            ASSERT_TRUE(CopyInto(QUENDAL_FAULTY_GetterRaises, below, "quendal.so", 0600));
        }
        close(folder);
        folder = below;
        (i < kLevelsAbove ? start : program) += "/" + level;
    }
    ASSERT_TRUE(CopyInto(QUENDAL_DRIVER_PATH, folder, "readings", 0700));
    ASSERT_TRUE(CopyInto(QUENDAL_MODULE_PATH, folder, "quendal.so", 0600));
    close(folder);
    program = program.substr(1) + "/readings";
    ASSERT_GT(start.size() + program.size(), 4096u);
    ASSERT_LT(program.size(), 4096u);

    const ProcessResult r = RunProcess(program, {"中"}, {.folder = start.c_str()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, kZhongLine);
#ifndef QUENDAL_ADDRESS_SANITIZER  // whose runtime warns that it cannot read the program's name
    EXPECT_EQ(r.err, "");
#endif
}

// The system's loader that this test program was started through, which the
// driver, linked alike, names too.
std::string SystemLoader() {
    // The first object the loader lists is the program.
    dl_phdr_info program{};
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* first) {
            *static_cast<dl_phdr_info*>(first) = *info;
            return 1;
        },
        &program);
    for (int i = 0; i < program.dlpi_phnum; ++i) {
        const ElfW(Phdr)& header = program.dlpi_phdr[i];
        if (header.p_type == PT_INTERP) return reinterpret_cast<const char*>(program.dlpi_addr + header.p_vaddr);
    }
    return "";
}

TEST(Driver, StartedThroughTheSystemsLoaderTheDefaultModuleIsStillTheOneBesideIt) {
    // Run as "ld.so readings", where the system's own record of the program
    // names the loader, beside which there is no module.
    const std::string loader = SystemLoader();
    ASSERT_FALSE(loader.empty());
    const std::string driver = QUENDAL_DRIVER_PATH;
    const std::string folder = driver.substr(0, driver.rfind('/'));
    const std::pair<std::string, const char*> runs[] = {{driver, "/"}, {"./readings", folder.c_str()}};
    for (const auto& [program, where] : runs) {
        const ProcessResult r = RunProcess(loader, {program, "中"}, {.folder = where});
        EXPECT_EQ(r.status, 0) << program << "\n" << r.err;
        EXPECT_EQ(r.out, kZhongLine) << program;
    }
}

TEST(Driver, MemoryRunningOutEndsWithOneLineUnderAnyLimit) {
#ifdef QUENDAL_ADDRESS_SANITIZER
    GTEST_SKIP() << "AddressSanitizer reserves more address space than any limit here leaves";
#endif
    // Enough text for the driver's own output to need far more memory than
    // the table: 240,000 characters, about 12 MB of lines.
    std::string text;
    for (int i = 0; i < 40000; ++i) text += "中";
    const std::vector<std::string> texts(6, text);
    const ProcessResult unlimited = RunDriver(texts, {.environment = std::vector<std::string>{}});
    ASSERT_EQ(unlimited.status, 0) << unlimited.err;

    // From too little memory to start the driver to enough for all of it,
    // every run ends with the whole output, or with exit status 1 and one
    // line that says what ran out, or in the system's loader before the
    // driver runs; never by a signal.
    const std::string module = QUENDAL_MODULE_PATH;
    bool tableRanOut = false, outputRanOut = false;
    const std::vector<LimitedRun> runs = RunUnderRisingLimits(QUENDAL_DRIVER_PATH, texts, "", 2 << 20);
    for (const auto& [limit, r] : runs) {
        SCOPED_TRACE(std::to_string(limit / 1024) + " KB: " + r.err);
        ASSERT_EQ(r.signal, 0);
        if (r.status == 0) {
            EXPECT_TRUE(r.out == unlimited.out) << "the output differs from the run without a limit";
        } else if (NotStarted(r)) {
            EXPECT_FALSE(r.err.starts_with("readings: "));
        } else {
            EXPECT_EQ(r.status, 1);
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line";
            if (r.err == "readings: out of memory\n") {
                outputRanOut = outputRanOut || tableRanOut;
            } else if (!r.err.starts_with("readings: cannot load plug-in " + module + ": ")) {
                EXPECT_EQ(r.err, "readings: plug-in " + module + ": creating the data service failed: std::bad_alloc\n");
                tableRanOut = true;
            }
        }
    }
    ASSERT_FALSE(runs.empty());
    EXPECT_EQ(runs.back().result.status, 0) << "the driver never ran through";
    EXPECT_TRUE(outputRanOut) << "no limit left the driver short of memory for its output once the table was built";
}

TEST(Driver, UsageAndBadArguments) {
    const ProcessResult help = RunDriver({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("usage: readings"), std::string::npos);
    EXPECT_NE(help.out.find("--dump"), std::string::npos);
    const ProcessResult shortHelp = RunDriver({"-h"});
    EXPECT_EQ(shortHelp.status, 0);
    EXPECT_EQ(shortHelp.out, help.out);
    // A help that cannot be written fails like any other output.
    for (Output output : {Output::kFullDevice, Output::kClosed}) {
        const ProcessResult unwritten = RunDriver({"--help"}, {.output = output});
        EXPECT_EQ(unwritten.status, 1) << static_cast<int>(output);
        EXPECT_NE(unwritten.err.find("readings: cannot write the output"), std::string::npos) << unwritten.err;
    }
    // A pipe whose reader has gone ends it by SIGPIPE, as it does other tools.
    const ProcessResult unread = RunDriver({"--dump"}, {.output = Output::kBrokenPipe});
    EXPECT_EQ(unread.signal, SIGPIPE);
    EXPECT_EQ(unread.err, "");
    // Each bad use names what is wrong, then shows the usage.
    const std::pair<std::vector<std::string>, const char*> bad[] = {
        {{}, "no text given"},
        {{"--dump", "中"}, "--dump takes no text"},
        {{"--frobnicate"}, "unknown option --frobnicate"},
        {{"-x", "中"}, "unknown option -x"},
        {{"--module"}, "--module needs a path"},
        {{"--module=", "中"}, "--module needs a path"},
    };
    for (const auto& [args, message] : bad) {
        const ProcessResult r = RunDriver(args);
        EXPECT_EQ(r.status, 2) << message;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, std::string("readings: ") + message + "\n" + help.out);
    }
    // A lone hyphen is text; after -- so is anything.
    const ProcessResult dashed = RunDriver({"-", "--", "--"});
    EXPECT_EQ(dashed.status, 0);
    EXPECT_EQ(dashed.out, "U+002D\t-\tno reading\nU+002D\t-\tno reading\nU+002D\t-\tno reading\n");
}

}  // namespace
