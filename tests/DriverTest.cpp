// The driver end to end, run as a separate process.
#include <algorithm>
#include <regex>
#include <sstream>

#include "tests/Process.h"
#include "tests/TestSupport.h"

namespace {

ProcessResult RunDriver(const std::vector<std::string>& args, const ProcessOptions& options = {}) {
    return RunProcess(QUENDAL_DRIVER_PATH, args, options);
}

std::size_t Lines(const std::string& text) { return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')); }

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
        const ProcessResult r = RunDriver({"中", text});
        EXPECT_EQ(r.status, 2) << text;
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("argument 2 is not valid UTF-8"), std::string::npos) << r.err;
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
            const ProcessResult r = RunDriver(args);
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
        const ProcessResult r = RunDriver(args, {.folder = where});
        EXPECT_EQ(r.status, 0) << args[0] << " " << args[1] << "\n" << r.err;
        EXPECT_EQ(r.out, expected) << args[0] << " " << args[1];
    }
    const ProcessResult elsewhere = RunDriver({"--module", name, "中"}, {.folder = "/"});
    EXPECT_EQ(elsewhere.status, 1);
    EXPECT_NE(elsewhere.err.find("cannot load plug-in " + name + ": "), std::string::npos) << elsewhere.err;
    EXPECT_EQ(RunDriver({"--module=", "中"}).status, 2);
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
    const std::vector<std::vector<std::string>> bad = {{}, {"--dump", "中"}, {"--frobnicate"}, {"-x"}, {"--module"}};
    for (const auto& args : bad) {
        const ProcessResult r = RunDriver(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("usage: readings"), std::string::npos);
    }
    const ProcessResult dashed = RunDriver({"--", "--"});
    EXPECT_EQ(dashed.status, 0);
    EXPECT_EQ(dashed.out, "U+002D\t-\tno reading\nU+002D\t-\tno reading\n");
}

}  // namespace
