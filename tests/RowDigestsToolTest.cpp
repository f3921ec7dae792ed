// The digest tool end to end, run as a separate process on the driver's dump.
// A dump that does not hold every row whole must be refused: written out, its
// digests would replace tests/row-digests.txt and pin a short or wrong table.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tests/MemoryLimits.h"
#include "tests/Process.h"

namespace {

// Runs the tool with no arguments and the given text as its input, so the cases below differ only
// in what they feed it.
ProcessResult RunTool(const std::string& input) {
    return RunProcess(QUENDAL_ROW_DIGESTS_TOOL, {}, ProcessOptions{.input = input});
}

// Ends every line with LF, the last one included: {"a", "b"} gives "a\nb\n". So Join of Lines
// gives back any text that ends with LF, and an edited copy of the dump keeps the dump's own line
// ends.
std::string Join(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + '\n';
    return text;
}

// The lines of text, without their LF.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // std::getline splits at LF only and still returns a last line that has none, so "a\nb" and
    // "a\nb\n" both give {"a", "b"}; a CR stays at the end of its line.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The driver's dump, taken once for the suite, whole and as lines without LF.
class RowDigestsTool : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Taken once and shared, since every test feeds this same text to the tool; a failed
        // ASSERT returns from this function before the statics are filled.
        const ProcessResult r = RunProcess(QUENDAL_DRIVER_PATH, {"--dump"});
        ASSERT_EQ(r.status, 0) << r.err;
        sDump = r.out;
        sLines = Lines(sDump);
        // One line per code point from U+4E00 to U+9FA5: 0x9FA5 - 0x4E00 + 1 = 20,902, the line
        // number the refusal cases below name for the last line.
        ASSERT_EQ(sLines.size(), 20902u);
    }
    static void TearDownTestSuite() {
        sDump.clear();
        sLines.clear();
    }

    static inline std::string sDump;
    static inline std::vector<std::string> sLines;
};

TEST_F(RowDigestsTool, TheWholeDumpGivesThePinnedFile) {
    // Binary mode, so the bytes compared are the file's own, with no line-end translation.
    std::ifstream file(QUENDAL_ROW_DIGESTS, std::ios::binary);
    ASSERT_TRUE(file) << "cannot read " << QUENDAL_ROW_DIGESTS;
    const std::string pinned{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    const ProcessResult r = RunTool(sDump);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // Line by line, so that a failure shows the lines that differ rather
    // than the whole file twice.
    const std::vector<std::string> made = Lines(r.out), kept = Lines(pinned);
    // Checked apart from the loop, which walks only the lines both outputs have.
    EXPECT_EQ(made.size(), kept.size()) << "lines";
    constexpr int kShown = 10;
    int shown = 0;
    // Reports at most kShown differing lines, numbered from 1, and then stops looking.
    for (std::size_t i = 0; i < std::min(made.size(), kept.size()) && shown < kShown; ++i) {
        if (made[i] == kept[i]) continue;
        ADD_FAILURE() << "line " << i + 1 << "\n  the tool: " << made[i] << "\n  pinned:   " << kept[i];
        ++shown;
    }
    // This comparison still decides: Lines drops the LF after each line, so output that differs
    // only by a missing final LF passes the line check but fails here.
    EXPECT_TRUE(r.out == pinned) << "the tool's output differs from " << QUENDAL_ROW_DIGESTS;
}

TEST_F(RowDigestsTool, RefusesADumpThatDoesNotHoldEveryRowWhole) {
    // The dump with its lines edited: line n is lines[n - 1].
    const auto edited = [](const std::function<void(std::vector<std::string>&)>& edit) {
        std::vector<std::string> lines = sLines;
        edit(lines);
        return Join(lines);
    };
    std::string crlf;
    for (char c : sDump) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);

    struct Case {
        const char* what;
        std::string input;
        const char* says;
    };
    const Case cases[] = {
        {"the first 5,000 lines", edited([](auto& l) { l.resize(5000); }),
         "the dump ends after U+6187, missing U+6188..U+9FA5"},
        {"the last line without its LF", sDump.substr(0, sDump.size() - 1), "line 20902 lacks its LF"},
        {"CR LF line ends", crlf, "line 1 holds a CR"},
        {"an empty input", "", "the dump is empty, missing U+4E00..U+9FA5"},
        {"line 10001 dropped", edited([](auto& l) { l.erase(l.begin() + 10000); }),
         "line 10001 holds U+7511 where U+7510 was expected"},
        {"line 10001 doubled", edited([](auto& l) { l.insert(l.begin() + 10000, l[10000]); }),
         "line 10002 holds U+7510 where U+7511 was expected"},
        {"the last two lines swapped", edited([](auto& l) { std::swap(l[20900], l[20901]); }),
         "line 20901 holds U+9FA5 where U+9FA4 was expected"},
        {"a row past the last code point", edited([](auto& l) { l.push_back("U+9FA6\ta\tA\tA\tㄚ\t1\tA1,01;"); }),
         "line 20903 holds U+9FA6 after U+9FA5"},
        {"a seventh string", edited([](auto& l) { l[5000] += "\textra"; }), "line 5001 has more than six strings"},
        {"a missing string", edited([](auto& l) { l[5000].erase(l[5000].rfind('\t')); }),
         "line 5001 has fewer than six strings"},
        {"an empty string", edited([](auto& l) { l[5000].insert(l[5000].find('\t') + 1, "\t"); }),
         "line 5001 has an empty string"},
        {"no code point", edited([](auto& l) { l[5000].erase(0, 2); }), "line 5001 does not start with U+XXXX"},
    };
    for (const Case& c : cases) {
        // Names the case in any failure raised below.
        SCOPED_TRACE(c.what);
        const ProcessResult r = RunTool(c.input);
        // Every refusal exits with 2, writes nothing to stdout and puts on stderr exactly one
        // line, ending in its LF, that starts with the tool's name and holds the case's reason.
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out.size(), 0u) << "it wrote to stdout";
        EXPECT_TRUE(std::count(r.err.begin(), r.err.end(), '\n') == 1 && r.err.ends_with('\n')) << r.err;
        // rfind from position 0 can only match at the start, so this is a starts-with test.
        EXPECT_EQ(r.err.rfind("row_digests: ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
}

TEST_F(RowDigestsTool, SaysWhyItCannotReadTheDumpOrCannotUseIt) {
    const std::pair<Input, const char*> inputs[] = {
        {Input::kFolder, "row_digests: cannot read the dump: Is a directory\n"},
        {Input::kClosed, "row_digests: cannot read the dump: Bad file descriptor\n"},
        // Input without end is refused as soon as it cannot be a dump.
        {Input::kZeros, "row_digests: line 1 is longer than 1024 bytes; no line of a dump is\n"},
    };
    for (const auto& [from, says] : inputs) {
        // Ten seconds at most; the timedOut check shows the tool stopped by itself, which for
        // kZeros means it gave up at the line-length limit instead of reading on.
        const ProcessResult r = RunProcess(QUENDAL_ROW_DIGESTS_TOOL, {}, {.inputFrom = from, .timeoutSeconds = 10});
        EXPECT_FALSE(r.timedOut) << says;
        EXPECT_EQ(r.status, 2) << says;
        EXPECT_EQ(r.out, "");
        // The whole of stderr is compared here, not only a part of it as in the test above.
        EXPECT_EQ(r.err, says);
    }
}

TEST_F(RowDigestsTool, MemoryRunningOutEndsWithOneLineUnderAnyLimit) {
#ifdef QUENDAL_ADDRESS_SANITIZER
    GTEST_SKIP() << "AddressSanitizer reserves more address space than any limit here leaves";
#endif
    // Without a limit the tool must succeed; its output is what every run that succeeds under a
    // limit must match.
    const ProcessResult unlimited = RunTool(sDump);
    ASSERT_EQ(unlimited.status, 0) << unlimited.err;
    bool ranOut = false;
    // 64 << 10 is 65,536 bytes.
    const std::vector<LimitedRun> runs = RunUnderRisingLimits(QUENDAL_ROW_DIGESTS_TOOL, {}, sDump, 64 << 10);
    for (const auto& [limit, r] : runs) {
        SCOPED_TRACE(std::to_string(limit / 1024) + " KB: " + r.err);
        // No run may end by a signal; every other run either succeeds, did not start, or reports
        // running out of memory in one exact line.
        ASSERT_EQ(r.signal, 0);
        if (r.status == 0) {
            EXPECT_EQ(r.out, unlimited.out);
        } else if (NotStarted(r)) {
            // A process that did not start cannot have printed the tool's own prefix.
            EXPECT_FALSE(r.err.starts_with("row_digests: "));
        } else {
            EXPECT_EQ(r.status, 2);
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(r.err, "row_digests: out of memory\n");
            ranOut = true;
        }
    }
    ASSERT_FALSE(runs.empty());
    // The last run must succeed and at least one must have run out, so the limits tried reach both
    // outcomes.
    EXPECT_EQ(runs.back().result.status, 0) << "the tool never ran through";
    EXPECT_TRUE(ranOut) << "no limit left the tool short of memory";
}

}  // namespace
