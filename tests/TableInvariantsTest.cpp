// One pass over every row the table holds, against the column rules. These
// catch a mistyped mark, a dropped or doubled row, or a key out of step with
// its reading, in every block of rows.
#include <map>
#include <set>

#include "tests/ReadingRules.h"
#include "tests/TestSupport.h"

namespace {

// The 23 placeholder rows and their stroke counts.
const std::map<std::uint32_t, std::string> kPlaceholders = {
    {0x4E6C, "5"},  {0x4E6E, "6"},  {0x4E72, "7"},  {0x5301, "4"},  {0x5391, "7"},  {0x53BC, "5"},
    {0x53FE, "5"},  {0x551C, "10"}, {0x551F, "10"}, {0x5579, "11"}, {0x5C83, "6"},  {0x5DEA, "5"},
    {0x6730, "5"},  {0x685B, "10"}, {0x70EA, "10"}, {0x74E7, "6"},  {0x74F0, "8"},  {0x74F1, "8"},
    {0x74F8, "10"}, {0x74FC, "11"}, {0x7505, "13"}, {0x7553, "9"},  {0x8126, "11"},
};

// Stored kZhuyin values that are not Zhuyin letters, or not only.
const std::map<std::uint32_t, std::string> kNotZhuyin = {
    {0x540B, "YīngCùn"}, {0x54DF, "丨ㄛ"}, {0x5537, "丨ㄛ"}, {0x55B2, "丨ㄛ"}, {0x7FB3, "fán"},
    {0x874A, "蝊"},      {0x943C, "fén"}, {0x95E7, "闧"},   {0x987C, "Xū"},  {0x9F16, "fén"},
};

// The one key that departs from its rule.
constexpr std::uint32_t kKeyDeparture = 0x5462;
// The one reading whose mark stands off its usual vowel: "dùi".
constexpr std::uint32_t kMarkOffItsVowel = 0x8968;

std::size_t MarkedIndex(const std::u32string& pinyin) {
    for (std::size_t i = 0; i < pinyin.size(); ++i) {
        if (rules::Split(pinyin.substr(i, 1))->tone != 5) return i;
    }
    return std::u32string::npos;
}

bool IsZhuyinCharacter(char32_t c) {
    return (c >= U'ㄅ' && c <= U'ㄩ') || c == U'ㄫ' || c == U'ˊ' || c == U'ˇ' || c == U'ˋ' || c == U'·';
}

bool IsWhiteSpace(char32_t c) {
    return c <= 0x20 || c == 0x7F || c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) ||
           c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

using TableInvariants = BuiltService;

TEST_F(TableInvariants, TheTableHoldsExactlyTheRowsBuiltInOrder) {
    for (std::uint32_t cp = kFirstReadingCodePoint; cp <= kLastReadingCodePoint; ++cp) {
        EXPECT_EQ(Data().GetPinyin(cp).IsEmpty(), cp > LastCodePointBuilt()) << CodePointLabel(cp);
    }
}

TEST_F(TableInvariants, EveryRowFollowsTheColumnRules) {
    for (std::uint32_t cp = kFirstReadingCodePoint; cp <= LastCodePointBuilt(); ++cp) {
        SCOPED_TRACE(CodePointLabel(cp));
        const RowStrings row = ReadRow(Data(), cp);
        const std::u32string pinyin = rules::FromUtf8(row[kPinyin]);
        const std::u32string zhuyin = rules::FromUtf8(row[kZhuyin]);
        const std::string& strokes = row[kStrokeCount];

        for (std::uint32_t c = 0; c < kReadingColumns; ++c) {
            const std::u32string text = rules::FromUtf8(row[c]);
            EXPECT_FALSE(text.empty()) << "column " << c;
            for (char32_t ch : text) {
                EXPECT_FALSE(IsWhiteSpace(ch)) << "column " << c;
                EXPECT_LE(ch, U'闧') << "column " << c;
                EXPECT_FALSE(ch >= 0x300 && ch <= 0x36F) << "combining mark in column " << c;
                if (c >= kStrokeCount) {
                    EXPECT_LT(ch, 0x80u) << "column " << c;
                }
            }
        }

        // kStrokeCount: 1 to 51 in digits, no leading zero.
        ASSERT_TRUE(strokes.size() == 1 || strokes.size() == 2);
        EXPECT_NE(strokes[0], '0');
        EXPECT_EQ(strokes.find_first_not_of("0123456789"), std::string::npos);
        EXPECT_LE(std::stoi(strokes), 51);

        const bool placeholder = kPlaceholders.contains(cp);
        if (placeholder) {
            EXPECT_EQ(row, (RowStrings{"none", "None", "NONE", ".ㄋㄨㄥ", kPlaceholders.at(cp),
                                       "NONE5," + std::string(strokes.size() == 1 ? "0" : "") + strokes + ";"}));
            continue;
        }

        // kPinyin: one syllable of 1 to 6 letters with at most one mark; ü
        // only in lü, lüe, nü and nüe.
        const auto syllable = rules::Split(pinyin);
        ASSERT_TRUE(syllable.has_value()) << row[kPinyin];
        EXPECT_LE(pinyin.size(), 6u);
        if (syllable->toneless.find(U'ü') != std::u32string::npos) {
            const std::set<std::u32string> withU = {U"lü", U"lüe", U"nü", U"nüe"};
            EXPECT_TRUE(withU.contains(syllable->toneless)) << row[kPinyin];
        }
        EXPECT_NE(row[kPinyin], "none");

        EXPECT_EQ(row[kPinyinCapitalized], rules::ToUtf8(rules::Capitalized(pinyin)));
        EXPECT_EQ(row[kPinyinUpper], rules::ToUtf8(rules::Upper(pinyin)));
        if (cp == kKeyDeparture) {
            EXPECT_EQ(row[kReadingKey], "NI2,08;");
        } else {
            EXPECT_EQ(row[kReadingKey], rules::ReadingKey(pinyin, strokes));
        }
        EXPECT_GE(row[kReadingKey].size(), 6u);
        EXPECT_LE(row[kReadingKey].size(), 11u);

        // kZhuyin: 1 to 7 Zhuyin letters and marks, but for the listed rows.
        EXPECT_LE(zhuyin.size(), 7u);
        if (auto stored = kNotZhuyin.find(cp); stored != kNotZhuyin.end()) {
            EXPECT_EQ(row[kZhuyin], stored->second);
        } else {
            for (char32_t ch : zhuyin) EXPECT_TRUE(IsZhuyinCharacter(ch)) << row[kZhuyin];
        }
        // Every syllable that occurs has a standard transcription.
        EXPECT_TRUE(rules::StandardZhuyin(pinyin).has_value()) << row[kPinyin];

        // The mark stands on the a, else the e, else the o of ou, else the
        // last vowel; one row stores it elsewhere.
        if (syllable->tone != 5 && cp != kMarkOffItsVowel) {
            EXPECT_EQ(MarkedIndex(pinyin), rules::MarkPosition(syllable->toneless)) << row[kPinyin];
        }
    }
}

}  // namespace
