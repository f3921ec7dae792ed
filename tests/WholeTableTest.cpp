// Facts of the complete table: counts over all 20,902 rows, the extremes,
// and the rows the row format singles out across the blocks.
#include <algorithm>
#include <map>
#include <set>

#include "tests/ReadingRules.h"
#include "tests/TestSupport.h"

namespace {

// Reads every code point from the first to kLastReadingCodePoint once, after the shared service is
// built, so each test scans the copied strings in sRows instead of calling the getters again. Code
// points past a partial build would be stored as empty rows.
class WholeTable : public BuiltService {
protected:
    static void SetUpTestSuite() {
        BuiltService::SetUpTestSuite();
        for (std::uint32_t cp = kFirstReadingCodePoint; cp <= kLastReadingCodePoint; ++cp) {
            sRows.emplace_back(cp, ReadRow(Data(), cp));
        }
    }
    static void TearDownTestSuite() {
        sRows.clear();
        BuiltService::TearDownTestSuite();
    }
    // Placeholder rows are told apart by their stored pinyin "none".
    static bool IsPlaceholder(const RowStrings& row) { return row[kPinyin] == "none"; }

    static inline std::vector<std::pair<std::uint32_t, RowStrings>> sRows;
};

TEST_F(WholeTable, IsCompleteAndFull) {
    // With 210 routines, RowsBuilt gives 209 times 100 plus 2, which is 20,902 rows, and count
    // must reach capacity exactly.
    EXPECT_EQ(RowsBuilt(), kReadingRows);
    EXPECT_EQ(std::size(kFillRoutines), 210u);
    EXPECT_EQ(Data().Table()->count, kReadingEntries);
    EXPECT_EQ(Data().Table()->capacity, kReadingEntries);
    for (const auto& [cp, row] : sRows) EXPECT_FALSE(row[kPinyin].empty()) << CodePointLabel(cp);
}

TEST_F(WholeTable, TonesSyllablesAndTranscriptions) {
    std::map<int, int> tones;
    std::set<std::u32string> syllables;
    int standard = 0, departing = 0, placeholders = 0;
    for (const auto& [cp, row] : sRows) {
        if (IsPlaceholder(row)) {
            ++placeholders;
            continue;
        }
        const std::u32string pinyin = rules::FromUtf8(row[kPinyin]);
        const auto syllable = rules::Split(pinyin);
        // Split yields the tone and the syllable without its mark, so zhōng counts toward tone 1
        // and adds zhong to the set; le counts as tone 5.
        ++tones[syllable->tone];
        syllables.insert(syllable->toneless);
        (rules::StandardZhuyin(pinyin) == rules::FromUtf8(row[kZhuyin]) ? standard : departing) += 1;
    }
    // The five tone counts add to 20,879, and with the 23 placeholders to all 20,902 rows. The
    // standard and departing counts, 19,932 and 947, also add to 20,879.
    EXPECT_EQ(tones, (std::map<int, int>{{1, 5163}, {2, 5659}, {3, 3360}, {4, 6666}, {5, 31}}));
    EXPECT_EQ(syllables.size(), 408u);
    EXPECT_EQ(standard, 19932);
    EXPECT_EQ(departing, 947);
    EXPECT_EQ(placeholders, 23);
}

TEST_F(WholeTable, TranscriptionsThatNeverOccur) {
    // The standard forms of kei, m, n and yo are stored in no row, while
    // every Zhuyin letter occurs somewhere.
    std::set<std::u32string> storedSyllables;
    std::set<char32_t> letters;
    for (const auto& [cp, row] : sRows) {
        const std::u32string zhuyin = rules::FromUtf8(row[kZhuyin]);
        // Letters are gathered from every row, placeholders included, because this comes before
        // the placeholder skip.
        for (char32_t c : zhuyin) letters.insert(c);
        if (IsPlaceholder(row)) continue;
        const std::u32string pinyin = rules::FromUtf8(row[kPinyin]);
        // A syllable counts as stored only where the row's Zhuyin equals its standard
        // transcription, so a departing row does not hide a missing standard form.
        if (rules::StandardZhuyin(pinyin) == zhuyin) storedSyllables.insert(rules::Split(pinyin)->toneless);
    }
    for (const char32_t* s : {U"kei", U"m", U"n", U"yo"}) {
        EXPECT_FALSE(storedSyllables.contains(s)) << rules::ToUtf8(s);
    }
    // The loop covers the contiguous letters ㄅ to ㄩ; ㄫ lies outside that range and is not checked
    // here.
    for (char32_t c = U'ㄅ'; c <= U'ㄩ'; ++c) EXPECT_TRUE(letters.contains(c)) << static_cast<unsigned>(c);
}

TEST_F(WholeTable, StrokeCountsAndTheHighestCharacter) {
    std::map<int, std::vector<std::uint32_t>> byStrokes;
    char32_t highest = 0;
    std::uint32_t highestAt = 0;
    for (const auto& [cp, row] : sRows) {
        byStrokes[std::stoi(row[kStrokeCount])].push_back(cp);
        for (const std::string& column : row) {
            for (char32_t c : rules::FromUtf8(column)) {
                // The comma operator records both the character and the row. Because the
                // comparison is strict, highestAt keeps the first row that held the highest
                // character.
                if (c > highest) highest = c, highestAt = cp;
            }
        }
    }
    std::set<int> values;
    for (const auto& [strokes, rows] : byStrokes) values.insert(strokes);
    // Stroke counts run without a gap from 1 to 36, then jump to 39 and 51, each of the top three
    // held by a single row.
    std::set<int> expected = {39, 51};
    for (int s = 1; s <= 36; ++s) expected.insert(s);
    EXPECT_EQ(values, expected);
    EXPECT_EQ(byStrokes[36], std::vector<std::uint32_t>{0x9F49});
    EXPECT_EQ(byStrokes[39], std::vector<std::uint32_t>{0x9750});
    EXPECT_EQ(byStrokes[51], std::vector<std::uint32_t>{0x9F98});
    EXPECT_EQ(highest, U'闧');
    EXPECT_EQ(highestAt, 0x95E7u);
}

TEST_F(WholeTable, StringLengths) {
    // Shortest and longest string of each column, in characters.
    const std::pair<std::size_t, std::size_t> expected[] = {{1, 6}, {1, 6}, {1, 6}, {1, 7}, {1, 2}, {6, 11}};
    for (std::uint32_t c = 0; c < kReadingColumns; ++c) {
        // SIZE_MAX starts the minimum, so the first row always lowers it.
        std::size_t shortest = SIZE_MAX, longest = 0;
        for (const auto& [cp, row] : sRows) {
            const std::size_t n = rules::FromUtf8(row[c]).size();
            shortest = std::min(shortest, n);
            longest = std::max(longest, n);
        }
        EXPECT_EQ(std::make_pair(shortest, longest), expected[c]) << "column " << c;
    }
}

TEST_F(WholeTable, TheMarkedConsonantAndTheSyllabicM) {
    std::vector<std::uint32_t> marked, syllabicM;
    for (const auto& [cp, row] : sRows) {
        // ň is searched as a UTF-8 substring, so it is found wherever it stands, while m must be
        // the whole stored pinyin.
        if (row[kPinyin].find("ň") != std::string::npos) marked.push_back(cp);
        if (row[kPinyin] == "m") syllabicM.push_back(cp);
    }
    EXPECT_EQ(marked, std::vector<std::uint32_t>{0x55EF});
    EXPECT_EQ(syllabicM, std::vector<std::uint32_t>{0x5463});
}

// The rows the row format singles out, across the blocks.
const ExpectedRow kFormatRows[] = {
    {0x4E00, {"yī", "Yī", "YĪ", "ㄧ", "1", "YI1,01;"}, "first row"},
    {0x9FA4, {"xié", "Xié", "XIÉ", "ㄒㄧㄝˊ", "26", "XIE2,26;"}, "first row of the two-row routine"},
    {0x9FA5, {"yù", "Yù", "YÙ", "ㄩˋ", "26", "YU4,26;"}, "last row"},
    {0x4E63, {"jiǔ", "Jiǔ", "JIǓ", "ㄐㄧㄡˇ", "4", "JIU3,04;"}, "last row of the first routine"},
    {0x4E64, {"xià", "Xià", "XIÀ", "ㄒㄧㄚˋ", "4", "XIA4,04;"}, "first row of the second routine"},
    {0x4E86, {"le", "Le", "LE", "·ㄌㄜ", "2", "LE5,02;"}, "neutral tone"},
    {0x7684, {"de", "De", "DE", "·ㄉㄜ", "8", "DE5,08;"}, "neutral tone"},
    {0x4EAA, {"ye", "Ye", "YE", "ㄧㄝ", "7", "YE5,07;"}, "neutral tone stored without the dot"},
    {0x5415, {"lǚ", "Lǚ", "LǙ", "ㄌㄩˇ", "6", "LV3,06;"}, "ü"},
    {0x8650, {"nüè", "Nüè", "NÜÈ", "ㄋㄩㄝˋ", "9", "NVE4,09;"}, "ü before the marked vowel"},
    {0x53BB, {"qù", "Qù", "QÙ", "ㄑㄩˋ", "5", "QU4,05;"}, "u after q"},
    {0x5B66, {"xué", "Xué", "XUÉ", "ㄒㄩㄝˊ", "8", "XUE2,08;"}, "u after x"},
    {0x7231, {"ài", "Ài", "ÀI", "ㄞˋ", "10", "AI4,10;"}, "begins with its marked vowel"},
    {0x4E8C, {"èr", "Èr", "ÈR", "ㄦˋ", "2", "ER4,02;"}, "begins with its marked vowel"},
    {0x5B57, {"zì", "Zì", "ZÌ", "ㄗˋ", "6", "ZI4,06;"}, "written by its initial alone"},
    {0x9F98, {"dá", "Dá", "DÁ", "ㄉㄚˊ", "51", "DA2,51;"}, "the most strokes"},
    {0x9750, {"bìng", "Bìng", "BÌNG", "ㄅㄧㄥˋ", "39", "BING4,39;"}, "the next most strokes"},
    {0x55EF, {"ň", "Ň", "Ň", "ㄫˊ", "13", "N3,13;"}, "the marked consonant"},
    {0x5463, {"m", "M", "M", "ㄇˊ", "8", "M5,08;"}, "the syllabic m"},
    {0x4E6C, {"none", "None", "NONE", ".ㄋㄨㄥ", "5", "NONE5,05;"}, "a placeholder"},
    {0x7505, {"none", "None", "NONE", ".ㄋㄨㄥ", "13", "NONE5,13;"}, "the placeholder with the most strokes"},
    {0x5462, {"ne", "Ne", "NE", "ㄋㄜ", "8", "NI2,08;"}, "the one key off its rule"},
    {0x8968, {"dùi", "Dùi", "DÙI", "ㄉㄨㄟˋ", "19", "DUI4,19;"}, "the one mark off its usual vowel"},
    {0x4E2D, {"zhōng", "Zhōng", "ZHŌNG", "ㄓㄨㄥ", "4", "ZHONG1,04;"}, "a row inside the table"},
};

TEST_F(WholeTable, TheRowsTheRowFormatSinglesOut) {
    // ExpectRows compares each whole row and, on failure, prints why that row was singled out.
    ExpectRows(Data(), kFormatRows);
    // Stored kZhuyin of the rarer kinds.
    const std::pair<std::uint32_t, std::string> zhuyin[] = {
        {0x5159, "ㄕˊㄎㄜˋ"}, {0x540B, "YīngCùn"}, {0x54DF, "丨ㄛ"}, {0x4EEC, "·ㄇㄣ"}};
    // Each stored transcription is compared exactly, including those that break the Zhuyin letter
    // rule.
    for (const auto& [cp, stored] : zhuyin) EXPECT_EQ(U8(Data().GetZhuyin(cp)), stored) << CodePointLabel(cp);
}

}  // namespace
