// The rows the blocks single out, and the counts stated for their ranges.
// The counts catch a row dropped, doubled or misread anywhere in a range;
// the rows pin down the seams, the placeholders and each kind of stored
// departure from the column rules.
#include <algorithm>
#include <limits>

#include "tests/ReadingRules.h"
#include "tests/TestSupport.h"

namespace {

struct EdgeRow {
    std::uint32_t codePoint;
    RowStrings strings;
    const char* why;
};

const EdgeRow kEdgeRows[] = {
    // rows/4E00-52AF.cpp
    {0x4E00, {"yī", "Yī", "YĪ", "ㄧ", "1", "YI1,01;"}, "first row of the block and of the table (FillRows4E00)"},
    {0x4E63, {"jiǔ", "Jiǔ", "JIǓ", "ㄐㄧㄡˇ", "4", "JIU3,04;"}, "last row of FillRows4E00 (seam)"},
    {0x4E64, {"xià", "Xià", "XIÀ", "ㄒㄧㄚˋ", "4", "XIA4,04;"}, "first row of FillRows4E64 (seam)"},
    {0x4E6C, {"none", "None", "NONE", ".ㄋㄨㄥ", "5", "NONE5,05;"}, "placeholder row, 5 strokes"},
    {0x4E72, {"none", "None", "NONE", ".ㄋㄨㄥ", "7", "NONE5,07;"}, "placeholder row, 7 strokes"},
    {0x4E27, {"sāng", "Sāng", "SĀNG", "ㄙㄤˋ", "8", "SANG1,08;"}, "stored departure: other tone (Zhuyin tone 4, kPinyin tone 1)"},
    {0x4EAA, {"ye", "Ye", "YE", "ㄧㄝ", "7", "YE5,07;"}, "stored departure: neutral kPinyin, Zhuyin without the dot"},
    {0x4E41, {"yí", "Yí", "YÍ", "ㄐㄧˊ", "1", "YI2,01;"}, "stored departure: other syllable, same tone"},
    {0x4E5C, {"miē", "Miē", "MIĒ", "ㄋㄧㄝˋ", "2", "MIE1,02;"}, "stored departure: other syllable and other tone"},
    {0x526C, {"zhì", "Zhì", "ZHÌ", "ㄉㄨㄢ", "11", "ZHI4,11;"}, "stored departure: other syllable, Zhuyin without tone mark"},
    {0x4EEC, {"mén", "Mén", "MÉN", "·ㄇㄣ", "5", "MEN2,05;"}, "stored departure: neutral dot although kPinyin has a tone"},
    {0x4F66, {"yòu", "Yòu", "YÒU", "·ㄕ", "7", "YOU4,07;"}, "stored departure: neutral dot, other syllable"},
    {0x5159, {"shí", "Shí", "SHÍ", "ㄕˊㄎㄜˋ", "9", "SHI2,09;"}, "stored departure: several syllables in kZhuyin"},
    {0x5161, {"bǎi", "Bǎi", "BǍI", "ㄅㄞˇㄎㄜˋ", "13", "BAI3,13;"}, "several syllables, longest kZhuyin of its range (6 chars)"},
    {0x4E86, {"le", "Le", "LE", "·ㄌㄜ", "2", "LE5,02;"}, "neutral tone following the rules (dot, key digit 5)"},
    {0x4E8C, {"èr", "Èr", "ÈR", "ㄦˋ", "2", "ER4,02;"}, "marked first vowel kept in the capital"},
    {0x5122, {"lǚ", "Lǚ", "LǙ", "ㄌㄩˇ", "17", "LV3,17;"}, "only ü row of the block: LǙ, key LV"},
    {0x4E28, {"gǔn", "Gǔn", "GǓN", "ㄍㄨㄣˇ", "1", "GUN3,01;"}, "the character 丨 itself (gǔn), 1 stroke after an 8-stroke row"},
    {0x4EB9, {"wěi", "Wěi", "WĚI", "ㄇㄣˊ", "22", "WEI3,22;"}, "22 strokes; departure other syllable and other tone"},
    {0x513E, {"nàng", "Nàng", "NÀNG", "ㄋㄤˋ", "24", "NANG4,24;"}, "most strokes of the block (24)"},
    {0x5123, {"kuǎng", "Kuǎng", "KUǍNG", "ㄎㄨㄤˇ", "16", "KUANG3,16;"}, "longest key of its range (10 chars)"},
    {0x52AF, {"zhǔ", "Zhǔ", "ZHǓ", "ㄓㄨˇ", "7", "ZHU3,07;"}, "last row of the block (FillRows524C)"},
};

enum class Stat { kPlaceholders, kDepartingZhuyin, kTone1, kTone2, kTone3, kTone4, kTone5, kMinStrokes, kMaxStrokes };

struct StatedCount {
    std::uint32_t first;
    std::uint32_t last;
    Stat what;
    int expected;
};

const StatedCount kStatedCounts[] = {
    // rows/4E00-52AF.cpp
    {0x4E00, 0x4EC7, Stat::kPlaceholders, 3},
    {0x4E00, 0x4EC7, Stat::kDepartingZhuyin, 13},
    {0x4E00, 0x4E63, Stat::kDepartingZhuyin, 4},
    {0x4E64, 0x4EC7, Stat::kDepartingZhuyin, 9},
    {0x4E00, 0x4EC7, Stat::kTone1, 46},
    {0x4E00, 0x4EC7, Stat::kTone2, 46},
    {0x4E00, 0x4EC7, Stat::kTone3, 50},
    {0x4E00, 0x4EC7, Stat::kTone4, 52},
    {0x4E00, 0x4EC7, Stat::kTone5, 3},
    {0x4E00, 0x4EC7, Stat::kMinStrokes, 1},
    {0x4E00, 0x4EC7, Stat::kMaxStrokes, 22},
    {0x4EC8, 0x4F8F, Stat::kPlaceholders, 0},
    {0x4EC8, 0x4F8F, Stat::kDepartingZhuyin, 16},
    {0x4EC8, 0x4F8F, Stat::kTone5, 0},
    {0x4EC8, 0x4F8F, Stat::kMinStrokes, 4},
    {0x4EC8, 0x4F8F, Stat::kMaxStrokes, 8},
    {0x4F90, 0x5057, Stat::kPlaceholders, 0},
    {0x4F90, 0x5057, Stat::kDepartingZhuyin, 10},
    {0x4F90, 0x5057, Stat::kTone5, 1},
    {0x4F90, 0x5057, Stat::kMinStrokes, 8},
    {0x4F90, 0x5057, Stat::kMaxStrokes, 11},
    {0x5058, 0x511F, Stat::kPlaceholders, 0},
    {0x5058, 0x511F, Stat::kDepartingZhuyin, 10},
    {0x5058, 0x50BB, Stat::kDepartingZhuyin, 6},
    {0x50BC, 0x511F, Stat::kDepartingZhuyin, 4},
    {0x5058, 0x511F, Stat::kTone1, 45},
    {0x5058, 0x511F, Stat::kTone2, 36},
    {0x5058, 0x511F, Stat::kTone3, 46},
    {0x5058, 0x511F, Stat::kTone4, 73},
    {0x5058, 0x511F, Stat::kTone5, 0},
    {0x5058, 0x511F, Stat::kMinStrokes, 10},
    {0x5058, 0x511F, Stat::kMaxStrokes, 17},
    {0x5120, 0x51E7, Stat::kPlaceholders, 0},
    {0x5120, 0x51E7, Stat::kDepartingZhuyin, 8},
    {0x5120, 0x51E7, Stat::kTone1, 51},
    {0x5120, 0x51E7, Stat::kTone2, 39},
    {0x5120, 0x51E7, Stat::kTone3, 46},
    {0x5120, 0x51E7, Stat::kTone4, 63},
    {0x5120, 0x51E7, Stat::kTone5, 1},
    {0x5120, 0x51E7, Stat::kMinStrokes, 2},
    {0x5120, 0x51E7, Stat::kMaxStrokes, 24},
    {0x51E8, 0x52AF, Stat::kPlaceholders, 0},
    {0x51E8, 0x52AF, Stat::kDepartingZhuyin, 6},
    {0x51E8, 0x52AF, Stat::kTone1, 59},
    {0x51E8, 0x52AF, Stat::kTone2, 45},
    {0x51E8, 0x52AF, Stat::kTone3, 25},
    {0x51E8, 0x52AF, Stat::kTone4, 71},
    {0x51E8, 0x52AF, Stat::kTone5, 0},
    {0x51E8, 0x52AF, Stat::kMinStrokes, 2},
    {0x51E8, 0x52AF, Stat::kMaxStrokes, 23},
};

// Placeholder rows store "none" and are counted apart from the tones.
int Measure(const IQuendalData& data, const StatedCount& c) {
    int count = 0;
    int lowest = std::numeric_limits<int>::max();
    int highest = 0;
    for (std::uint32_t cp = c.first; cp <= c.last; ++cp) {
        const RowStrings row = ReadRow(data, cp);
        const int strokes = std::stoi(row[kStrokeCount]);
        lowest = std::min(lowest, strokes);
        highest = std::max(highest, strokes);
        const std::u32string pinyin = rules::FromUtf8(row[kPinyin]);
        if (row[kPinyin] == "none") {
            count += c.what == Stat::kPlaceholders;
            continue;
        }
        const int tone = rules::Split(pinyin)->tone;
        switch (c.what) {
        case Stat::kDepartingZhuyin:
            count += rules::StandardZhuyin(pinyin) != rules::FromUtf8(row[kZhuyin]);
            break;
        case Stat::kTone1: count += tone == 1; break;
        case Stat::kTone2: count += tone == 2; break;
        case Stat::kTone3: count += tone == 3; break;
        case Stat::kTone4: count += tone == 4; break;
        case Stat::kTone5: count += tone == 5; break;
        default: break;
        }
    }
    if (c.what == Stat::kMinStrokes) return lowest;
    if (c.what == Stat::kMaxStrokes) return highest;
    return count;
}

using Rows = BuiltService;

TEST_F(Rows, TheRowsEachBlockSinglesOut) {
    for (const EdgeRow& edge : kEdgeRows) {
        EXPECT_EQ(ReadRow(Data(), edge.codePoint), edge.strings) << Hex(edge.codePoint) << ": " << edge.why;
    }
}

TEST_F(Rows, TheCountsStatedForEachRange) {
    for (const StatedCount& c : kStatedCounts) {
        EXPECT_EQ(Measure(Data(), c), c.expected)
            << Hex(c.first) << ".." << Hex(c.last) << " stat " << static_cast<int>(c.what);
    }
}

}  // namespace
