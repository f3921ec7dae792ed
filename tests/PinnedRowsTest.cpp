// The exact content of the table, routine by routine, against the digests
// kept in tests/row-digests.txt. The other row tests check what rows have in
// common and single out a few; these catch any other change: a row moved to
// another code point, two rows trading places, an edited character.
#include <fstream>
#include <map>

#include "tests/RowDigests.h"
#include "tests/TestSupport.h"

namespace {

// Appended to every failure below, so that the message itself gives the commands that rebuild the
// digests file from a dump of the built table.
constexpr char kRegenerate[] =
    "if the change to the rows is deliberate, regenerate the digests (README, \"Changing a row\"):\n"
    "    cmake --build --preset release && build/release/readings --dump > build/release/dump.txt && "
    "build/release/row_digests < build/release/dump.txt > build/release/row-digests.txt && "
    "mv build/release/row-digests.txt tests/row-digests.txt";

// Indexed the way the digester numbers its columns: entry c names the column whose digest is
// columns[c], so the order must follow the order of the six strings handed to Add, which puts the
// reading key last.
const char* const kColumnNames[] = {"kPinyin",  "kPinyinCapitalized", "kPinyinUpper",
                                    "kZhuyin", "kStrokeCount",       "kReadingKey"};

// The empty string hashes to the starting value itself, since no byte is mixed in; the other two
// check that bytes are folded in order.
TEST(RowDigests, Fnv1aGivesTheKnownValues) {
    const std::pair<const char*, std::uint64_t> known[] = {
        {"", 0xCBF29CE484222325u}, {"a", 0xAF63DC4C8601EC8Cu}, {"foobar", 0x85944171F73967E8u}};
    for (const auto& [text, hash] : known) EXPECT_EQ(digests::Fnv1a(text), hash) << '"' << text << '"';
}

TEST(RowDigests, AFileLineReadsBackAsWritten) {
    digests::Digester digester;
    // One row digests as one routine, named after the code point it starts at.
    digester.Add(0x4E00, {"yī", "Yī", "YĪ", "ㄧ", "1", "YI1,01;"});
    const digests::RoutineDigest& routine = digester.Routines().at(0);
    EXPECT_EQ(routine.name, "FillRows4E00");
    // The rows digest covers the whole tab-separated line, U+ label and trailing newline included;
    // each column digest covers that column's string and a newline.
    EXPECT_EQ(routine.rows, digests::Fnv1a("U+4E00\tyī\tYī\tYĪ\tㄧ\t1\tYI1,01;\n"));
    EXPECT_EQ(routine.columns[3], digests::Fnv1a("ㄧ\n"));
    // Format and Parse must round-trip exactly, or a digests file written by the tool would not
    // read back as equal.
    EXPECT_EQ(digests::Parse(digests::Format(routine)), routine);
    // Parse refuses blank lines and comments, which is why the reading loop below skips them
    // itself, as well as a line cut short and one with junk in place of its fields.
    for (const char* bad : {"", "# a comment", "FillRows4E00 U+4E00 U+4E63 0", "FillRows4E00 junk"}) {
        EXPECT_FALSE(digests::Parse(bad).has_value()) << bad;
    }
}

using PinnedRows = BuiltService;

TEST_F(PinnedRows, EveryRoutineHoldsExactlyItsPinnedRows) {
    std::ifstream file(QUENDAL_ROW_DIGESTS);
    ASSERT_TRUE(file) << "cannot read " << QUENDAL_ROW_DIGESTS;
    std::vector<digests::RoutineDigest> pinned;
    std::string line;
    // Counted from 1 so that a failure can name the file line it cannot read.
    for (int number = 1; std::getline(file, line); ++number) {
        if (line.empty() || line[0] == '#') continue;
        const auto digest = digests::Parse(line);
        ASSERT_TRUE(digest.has_value()) << QUENDAL_ROW_DIGESTS << ":" << number << ": cannot read: " << line;
        pinned.push_back(*digest);
    }
    // The pinned count of routines; a line lost or doubled in the file fails here before any
    // comparison.
    ASSERT_EQ(pinned.size(), 210u) << QUENDAL_ROW_DIGESTS;

    digests::Digester digester;
    // Every code point of the table is digested, so the built routines cover exactly the table's
    // range.
    for (std::uint32_t cp = kFirstReadingCodePoint; cp <= kLastReadingCodePoint; ++cp) {
        const RowStrings row = ReadRow(Data(), cp);
        digester.Add(cp, {row[0], row[1], row[2], row[3], row[4], row[5]});
    }
    // Keyed by name, so the file's line order does not have to match the digester's.
    std::map<std::string, digests::RoutineDigest> built;
    for (const digests::RoutineDigest& routine : digester.Routines()) built[routine.name] = routine;

    for (const digests::RoutineDigest& expected : pinned) {
        const auto found = built.find(expected.name);
        ASSERT_NE(found, built.end()) << expected.name << " is pinned but covers no code point of the table";
        const digests::RoutineDigest& actual = found->second;
        const auto range = [](const digests::RoutineDigest& r) {
            return CodePointLabel(r.first) + ".." + CodePointLabel(r.last);
        };
        // A range mismatch is reported but does not stop the checks that follow.
        EXPECT_EQ(range(actual), range(expected)) << expected.name << ": range";
        // Equal row digests settle the routine; otherwise each column is compared so the failure
        // names the ones that changed, and with none changed only the code points differ.
        if (actual.rows == expected.rows) continue;
        std::string columns;
        for (std::size_t c = 0; c < digests::kColumns; ++c) {
            if (actual.columns[c] == expected.columns[c]) continue;
            columns += std::string(columns.empty() ? "" : ", ") + kColumnNames[c];
        }
        ADD_FAILURE() << expected.name << " (" << range(expected) << ") holds other rows than pinned; "
                      << "columns that differ: "
                      << (columns.empty() ? "none (the code points)" : columns) << "\n" << kRegenerate;
    }
}

}  // namespace
