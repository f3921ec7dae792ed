// The rows the blocks single out, and the counts stated for their ranges.
// The counts catch a row dropped, doubled or misread anywhere in a range;
// the rows pin down the seams, the placeholders and each kind of stored
// departure from the column rules.
#include <algorithm>
#include <limits>

#include "tests/ReadingRules.h"
#include "tests/TestSupport.h"

namespace {

// One row to check whole: the code point to read, the six strings ReadRow must give back for it,
// and a reason printed beside any mismatch.
struct EdgeRow {
    // Printed through Hex in failure messages, so a mismatch names the row in hex.
    std::uint32_t codePoint;
    // In the order pinyin, capitalized, upper case, Zhuyin, stroke count, key, as in {"yī", "Yī",
    // "YĪ", "ㄧ", "1", "YI1,01;"}. The capitalized form upper-cases only the first letter and both
    // upper forms keep the tone marks, so a one-letter pinyin such as "è" gives the same "È"
    // twice.
    RowStrings strings;
    // Only printed; nothing checks the reason against the row.
    const char* why;
};

// Grouped by the rows file each code point falls in, but every entry is looked up on its own, so
// order does not matter. The key pads the stroke count to two digits while the stroke column does
// not: 1 stroke gives "1" and "YI1,01;", 24 gives "24" and "NANG4,24;". An ü is written V in the
// key, as in "LV3,17;", and a toneless pinyin such as "le" takes digit 5, "LE5,02;". Placeholder
// rows hold none, None, NONE, .ㄋㄨㄥ and a key NONE5 followed by their own stroke count, such as
// "NONE5,07;".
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
    // rows/52B0-575F.cpp
    {0x52B0, {"miǎo", "Miǎo", "MIǍO", "ㄇㄧㄠˇ", "7", "MIAO3,07;"}, "first row of the block (FillRows52B0)"},
    {0x5313, {"jiù", "Jiù", "JIÙ", "ㄐㄧㄡˋ", "11", "JIU4,11;"}, "last row of FillRows52B0 (seam)"},
    {0x5314, {"gōng", "Gōng", "GŌNG", "ㄍㄨㄥ", "15", "GONG1,15;"}, "first row of FillRows5314 (seam)"},
    {0x5301, {"none", "None", "NONE", ".ㄋㄨㄥ", "4", "NONE5,04;"}, "placeholder row, 4 strokes; .ㄋㄨㄥ with ASCII full stop"},
    {0x5391, {"none", "None", "NONE", ".ㄋㄨㄥ", "7", "NONE5,07;"}, "placeholder row, 7 strokes"},
    {0x5462, {"ne", "Ne", "NE", "ㄋㄜ", "8", "NI2,08;"}, "the one stored kReadingKey departing from the rule (NI2,08;), also other tone"},
    {0x540B, {"dòu", "Dòu", "DÒU", "YīngCùn", "6", "DOU4,06;"}, "not Zhuyin: Latin text YīngCùn stored as kZhuyin"},
    {0x54DF, {"yō", "Yō", "YŌ", "丨ㄛ", "9", "YO1,09;"}, "丨 U+4E28 in place of ㄧ"},
    {0x544E, {"chǐ", "Chǐ", "CHǏ", "ㄧㄥㄔˇ", "7", "CHI3,07;"}, "several syllables (ㄧㄥㄔˇ)"},
    {0x55E7, {"jiā", "Jiā", "JIĀ", "ㄐㄧㄚㄌㄨㄣˊ", "13", "JIA1,13;"}, "several syllables (ㄐㄧㄚㄌㄨㄣˊ)"},
    {0x5307, {"yì", "Yì", "YÌ", "·ㄧ", "5", "YI4,05;"}, "other tone: neutral dot although kPinyin has tone 4"},
    {0x554A, {"a", "A", "A", "ㄚ", "10", "A5,10;"}, "other tone: neutral kPinyin 'a', Zhuyin without the dot"},
    {0x5377, {"juàn", "Juàn", "JUÀN", "ㄐㄩㄢˇ", "8", "JUAN4,08;"}, "other tone: Zhuyin tone 3 for kPinyin tone 4"},
    {0x5361, {"qiǎ", "Qiǎ", "QIǍ", "ㄎㄚˇ", "5", "QIA3,05;"}, "other syllable, same tone"},
    {0x55ED, {"zi", "Zi", "ZI", "ㄓˊ", "13", "ZI5,13;"}, "other syllable with neutral kPinyin zi; key digit 5"},
    {0x5463, {"m", "M", "M", "ㄇˊ", "8", "M5,08;"}, "syllabic m without mark: M, M5; stored ㄇˊ (other tone)"},
    {0x55EF, {"ň", "Ň", "Ň", "ㄫˊ", "13", "N3,13;"}, "marked consonant ň: Ň; stored ㄫˊ (other tone)"},
    {0x52F4, {"lǜ", "Lǜ", "LǛ", "ㄌㄩˋ", "17", "LV4,17;"}, "ü with tone 4: LǛ, key LV4"},
    {0x5719, {"lüè", "Lüè", "LÜÈ", "ㄌㄩㄝˋ", "14", "LVE4,14;"}, "lüè: LÜÈ, key LVE4"},
    {0x5417, {"ma", "Ma", "MA", "·ㄇㄚ", "6", "MA5,06;"}, "neutral tone following the rules (·ㄇㄚ, MA5)"},
    {0x53B5, {"yuán", "Yuán", "YUÁN", "ㄩㄢˊ", "30", "YUAN2,30;"}, "most strokes of the block"},
    {0x575F, {"fén", "Fén", "FÉN", "ㄈㄣˊ", "7", "FEN2,07;"}, "last row of the block (FillRows56FC)"},
    // rows/5760-5C0F.cpp
    {0x5760, {"zhuì", "Zhuì", "ZHUÌ", "ㄓㄨㄟˋ", "7", "ZHUI4,07;"}, "first row of the block and of FillRows5760; one-digit stroke count, two-digit key"},
    {0x5762, {"pǎn", "Pǎn", "PǍN", "ㄅㄢˋ", "8", "PAN3,08;"}, "stored kZhuyin departs: other syllable and tone (standard ㄆㄢˇ)"},
    {0x5785, {"lǒng", "Lǒng", "LǑNG", "ㄌㄨㄥˇ", "8", "LONG3,08;"}, "row equal to the previous row U+5784; stored separately"},
    {0x578A, {"mín", "Mín", "MÍN", "·ㄇㄧㄣ", "8", "MIN2,08;"}, "stored kZhuyin departs: neutral mark although kPinyin has tone 2 (standard ㄇㄧㄣˊ)"},
    {0x579B, {"duǒ", "Duǒ", "DUǑ", "ㄉㄨㄛˋ", "9", "DUO3,09;"}, "stored kZhuyin departs: other tone (standard ㄉㄨㄛˇ); key follows kPinyin"},
    {0x579C, {"duǒ", "Duǒ", "DUǑ", "ㄉㄨㄛˇ", "9", "DUO3,09;"}, "same kPinyin/strokes/key as U+579B but standard kZhuyin"},
    {0x57A9, {"è", "È", "È", "ㄜˋ", "9", "E4,09;"}, "one-letter kPinyin: kPinyinCapitalized equals kPinyinUpper"},
    {0x57B5, {"ǎn", "Ǎn", "ǍN", "ㄢˇ", "9", "AN3,09;"}, "marked first vowel keeps its mark in both upper-case forms"},
    {0x57BA, {"póu", "Póu", "PÓU", "ㄈㄨˊ", "10", "POU2,10;"}, "stored kZhuyin departs: other syllable (standard ㄆㄡˊ)"},
    {0x57C3, {"āi", "Āi", "ĀI", "ㄞ", "10", "AI1,10;"}, "last row of FillRows5760 (seam, entry 14,999 'AI1,10;')"},
    {0x57C4, {"běng", "Běng", "BĚNG", "ㄅㄥˇ", "10", "BENG3,10;"}, "first row of FillRows57C4 (seam, entry 15,000 'běng')"},
    {0x5859, {"què", "Què", "QUÈ", "ㄑㄩㄝˋ", "13", "QUE4,13;"}, "u after q: kZhuyin ㄩ, key keeps U"},
    {0x5870, {"hǎi", "Hǎi", "HǍI", "·ㄏㄞ", "13", "HAI3,13;"}, "neutral mark with tone-3 kPinyin: no ˇ in kZhuyin, key tone digit 3"},
    {0x58ED, {"san", "San", "SAN", "·ㄙㄢ", "5", "SAN5,05;"}, "neutral tone kPinyin without mark: key tone digit 5, kZhuyin ·ㄙㄢ"},
    {0x5973, {"nǚ", "Nǚ", "NǙ", "ㄋㄩˇ", "3", "NV3,03;"}, "ü in kPinyin: NǙ, V in key"},
    {0x5A69, {"nüè", "Nüè", "NÜÈ", "ㄢˋ", "11", "NVE4,11;"}, "ü syllable nüè whose stored kZhuyin departs (ㄢˋ, standard ㄋㄩㄝˋ)"},
    {0x5B56, {"zī", "Zī", "ZĪ", "ㄇㄚ", "6", "ZI1,06;"}, "same kPinyin zī as U+5B5C but departing kZhuyin ㄇㄚ"},
    {0x5BFD, {"lüè", "Lüè", "LÜÈ", "ㄌㄨㄛ", "7", "LVE4,07;"}, "lüè: key LVE4 follows kPinyin, not the departing kZhuyin ㄌㄨㄛ"},
    {0x5C05, {"kēi", "Kēi", "KĒI", "ㄎㄜˋ", "10", "KEI1,10;"}, "kēi: key follows kPinyin, not the departing kZhuyin ㄎㄜˋ"},
    {0x5C0F, {"xiǎo", "Xiǎo", "XIǍO", "ㄒㄧㄠˇ", "3", "XIAO3,03;"}, "last row of the block and of FillRows5BAC (entry 21,599 'XIAO3,03;')"},
    // rows/5C10-60BF.cpp
    {0x5C10, {"jié", "Jié", "JIÉ", "ㄐㄧㄝˊ", "4", "JIE2,04;"}, "first row of the block and of FillRows5C10 (entries 21,600-21,605)"},
    {0x5C28, {"lóng", "Lóng", "LÓNG", "ㄇㄤˊ", "7", "LONG2,07;"}, "stored kZhuyin departs: other syllable (Note gives standard ㄌㄨㄥˊ, not stored)"},
    {0x5C59, {"ē", "Ē", "Ē", "ㄜ", "10", "E1,10;"}, "one-letter kPinyin ē: kPinyinCapitalized equals kPinyinUpper"},
    {0x5C61, {"lǚ", "Lǚ", "LǙ", "ㄌㄩˇ", "12", "LV3,12;"}, "ü: Lǚ/LǙ, V in key"},
    {0x5C6D, {"xì", "Xì", "XÌ", "ㄒㄧˋ", "24", "XI4,24;"}, "stroke count 24, highest of its range"},
    {0x5C73, {"xiān", "Xiān", "XIĀN", "ㄒㄧㄢ", "5", "XIAN1,05;"}, "last row of FillRows5C10 (seam)"},
    {0x5C74, {"lì", "Lì", "LÌ", "ㄌㄧˋ", "5", "LI4,05;"}, "first row of FillRows5C74 (seam, entries 22,200-22,205)"},
    {0x5C83, {"none", "None", "NONE", ".ㄋㄨㄥ", "6", "NONE5,06;"}, "placeholder row: kZhuyin starts with ASCII full stop U+002E; key NONE5,06;"},
    {0x5CBC, {"píng", "Píng", "PÍNG", "·ㄆㄧㄥ", "8", "PING2,08;"}, "stored kZhuyin departs: neutral mark although kPinyin has tone 2 (standard ㄆㄧㄥˊ)"},
    {0x5CBE, {"zhān", "Zhān", "ZHĀN", "ㄓㄢˋ", "8", "ZHAN1,08;"}, "stored kZhuyin departs: other tone (tone mark added; standard ㄓㄢ)"},
    {0x5D3C, {"shì", "Shì", "SHÌ", "ㄉㄧㄝˊ", "12", "SHI4,12;"}, "stored kZhuyin departs: other syllable and tone (standard ㄕˋ); first row of FillRows5D3C"},
    {0x5DEA, {"none", "None", "NONE", ".ㄋㄨㄥ", "5", "NONE5,05;"}, "placeholder row with one-digit stroke count: NONE5,05;"},
    {0x5E66, {"mì", "Mì", "MÌ", "ㄇㄧˋ", "16", "MI4,16;"}, "stroke count 16, highest of its range, shared only with U+5E67"},
    {0x5E85, {"mó", "Mó", "MÓ", "·ㄇㄜ", "6", "MO2,06;"}, "stored kZhuyin departs: neutral mark and other syllable (·ㄇㄜ; standard ㄇㄛˊ)"},
    {0x5EF3, {"tīng", "Tīng", "TĪNG", "ㄊㄧㄥ", "25", "TING1,25;"}, "stroke count 25, highest of its range"},
    {0x5F2C, {"yi", "Yi", "YI", "·ㄧ", "10", "YI5,10;"}, "only neutral-tone kPinyin of its range: key YI5, kZhuyin ·ㄧ"},
    {0x6067, {"nǜ", "Nǜ", "NǛ", "ㄋㄩˋ", "10", "NV4,10;"}, "ü after n: NǛ, key NV4,10;"},
    {0x60B6, {"mèn", "Mèn", "MÈN", "ㄇㄣ", "12", "MEN4,12;"}, "stored kZhuyin departs: tone mark dropped (ㄇㄣ; standard ㄇㄣˋ)"},
    {0x60BF, {"tiǎn", "Tiǎn", "TIǍN", "ㄊㄧㄢˇ", "11", "TIAN3,11;"}, "last row of the block and of FillRows605C (table holds 28,800 entries after it)"},
    // rows/60C0-656F.cpp
    {0x60C0, {"lǔn", "Lǔn", "LǓN", "ㄌㄨㄣˇ", "11", "LUN3,11;"}, "first row of block (FillRows60C0, entry 28,800)"},
    {0x6123, {"lèng", "Lèng", "LÈNG", "ㄌㄥˋ", "12", "LENG4,12;"}, "last row of FillRows60C0 (seam)"},
    {0x6124, {"fèn", "Fèn", "FÈN", "ㄈㄣˋ", "12", "FEN4,12;"}, "first row of FillRows6124 (seam)"},
    {0x656F, {"mǐn", "Mǐn", "MǏN", "ㄇㄧㄣˇ", "13", "MIN3,13;"}, "last row of block (entry 35,999 = MIN3,13;)"},
    {0x60CC, {"yuān", "Yuān", "YUĀN", "ㄨㄢˇ", "12", "YUAN1,12;"}, "departing kZhuyin, syllable and tone"},
    {0x60E2, {"suǒ", "Suǒ", "SUǑ", "ㄖㄨㄟˇ", "12", "SUO3,12;"}, "departing kZhuyin, syllable"},
    {0x61DC, {"mèng", "Mèng", "MÈNG", "ㄇㄥˇ", "16", "MENG4,16;"}, "departing kZhuyin, tone"},
    {0x6247, {"shàn", "Shàn", "SHÀN", "ㄕㄢ", "10", "SHAN4,10;"}, "departing kZhuyin, tone: no mark (tone 1) for tone 4"},
    {0x6125, {"yīng", "Yīng", "YĪNG", "·ㄧㄥ", "11", "YING1,11;"}, "departing kZhuyin, neutral mark U+00B7 although tone 1"},
    {0x629C, {"bá", "Bá", "BÁ", "·ㄅㄚ", "7", "BA2,07;"}, "departing kZhuyin, neutral mark although tone 2"},
    {0x6198, {"xǐ", "Xǐ", "XǏ", "ㄒㄧ", "15", "XI3,15;"}, "same kPinyin as next row, but kZhuyin without tone mark"},
    {0x63A0, {"lüè", "Lüè", "LÜÈ", "ㄌㄩㄝˋ", "11", "LVE4,11;"}, "unmarked ü before marked è: LÜÈ, key LVE"},
    {0x616E, {"lǜ", "Lǜ", "LǛ", "ㄌㄩˋ", "15", "LV4,15;"}, "ü with grave: LǛ, key LV4"},
    {0x64DA, {"jù", "Jù", "JÙ", "ㄐㄩˋ", "16", "JU4,16;"}, "ju after j: U in upper form and key, not Ü/V"},
    {0x6239, {"è", "È", "È", "ㄜˋ", "5", "E4,05;"}, "single marked vowel: È as capitalized and upper; padded count E4,05;"},
    {0x624C, {"shǒu", "Shǒu", "SHǑU", "ㄕㄡˇ", "3", "SHOU3,03;"}, "fewest strokes in block (3): key SHOU3,03;"},
    {0x6207, {"gàng", "Gàng", "GÀNG", "ㄍㄤˋ", "28", "GANG4,28;"}, "most strokes in block (28)"},
    {0x652F, {"zhī", "Zhī", "ZHĪ", "ㄓ", "4", "ZHI1,04;"}, "one-digit count right after the routine maximum (25 at U+652E)"},
    {0x6238, {"hù", "Hù", "HÙ", "ㄏㄨˋ", "4", "HU4,04;"}, "third of three identical rows U+6236-U+6238, appended whole"},
    // rows/6570-6A1F.cpp
    {0x6570, {"shù", "Shù", "SHÙ", "ㄕㄨˋ", "13", "SHU4,13;"}, "first row of block (FillRows6570, entry 36,000)"},
    {0x65D3, {"shāo", "Shāo", "SHĀO", "ㄕㄠ", "13", "SHAO1,13;"}, "last row of FillRows6570 (seam, entry 36,599)"},
    {0x65D4, {"jiàn", "Jiàn", "JIÀN", "ㄐㄧㄢˋ", "12", "JIAN4,12;"}, "first row of FillRows65D4 (seam, entry 36,600)"},
    {0x6A1F, {"zhāng", "Zhāng", "ZHĀNG", "ㄓㄤ", "15", "ZHANG1,15;"}, "last row of block (entry 43,199 = ZHANG1,15;)"},
    {0x6730, {"none", "None", "NONE", ".ㄋㄨㄥ", "5", "NONE5,05;"}, "placeholder row: kZhuyin begins with ASCII full stop U+002E"},
    {0x685B, {"none", "None", "NONE", ".ㄋㄨㄥ", "10", "NONE5,10;"}, "placeholder row, two-digit stroke count"},
    {0x6581, {"yì", "Yì", "YÌ", "ㄉㄨˋ", "17", "YI4,17;"}, "departing kZhuyin, other syllable"},
    {0x6597, {"dǒu", "Dǒu", "DǑU", "ㄉㄡˋ", "4", "DOU3,04;"}, "departing kZhuyin, other tone"},
    {0x6596, {"wěi", "Wěi", "WĚI", "ㄇㄣˊ", "24", "WEI3,24;"}, "departing kZhuyin, other syllable and tone"},
    {0x66FB, {"shēng", "Shēng", "SHĒNG", "·ㄕㄥ", "10", "SHENG1,10;"}, "departing kZhuyin, neutral-tone dot U+00B7 although tone 1"},
    {0x6766, {"jiǔ", "Jiǔ", "JIǓ", "·ㄐㄧㄡ", "7", "JIU3,07;"}, "departing kZhuyin, neutral-tone dot although tone 3"},
    {0x6655, {"yùn", "Yùn", "YÙN", "ㄩㄣ", "10", "YUN4,10;"}, "departing kZhuyin, tone mark missing (tone 1 shown for tone 4)"},
    {0x6988, {"lǘ", "Lǘ", "LǗ", "ㄌㄩˊ", "13", "LV2,13;"}, "ǘ: LǗ, key LV2"},
    {0x6712, {"nǜ", "Nǜ", "NǛ", "ㄋㄩˋ", "10", "NV4,10;"}, "nǜ: key NV4"},
    {0x65C5, {"lǚ", "Lǚ", "LǙ", "ㄌㄩˇ", "10", "LV3,10;"}, "lǚ: LǙ, key LV3"},
    {0x6587, {"wén", "Wén", "WÉN", "ㄨㄣˊ", "4", "WEN2,04;"}, "one-digit stroke count 4, key WEN2,04;"},
    {0x65B8, {"zhú", "Zhú", "ZHÚ", "ㄓㄨˊ", "25", "ZHU2,25;"}, "most strokes in block (25; also U+66EF)"},
    {0x6872, {"bó", "Bó", "BÓ", "·ㄆㄛ", "11", "BO2,11;"}, "departing kZhuyin, neutral-tone dot and other syllable (the one such row)"},
    {0x6586, {"xiào", "Xiào", "XIÀO", "ㄒㄧㄠˋ", "20", "XIAO4,20;"}, "row identical to the row before it, appended whole"},
    // rows/6A20-6ECF.cpp
    {0x6A20, {"mán", "Mán", "MÁN", "ㄇㄢˊ", "15", "MAN2,15;"}, "first row of block and of FillRows6A20 (8.101, 8.102)"},
    {0x6A22, {"niǎo", "Niǎo", "NIǍO", "ㄇㄨˋ", "15", "NIAO3,15;"}, "stored departure: other letters and other tone, kept as stored (8.102)"},
    {0x6A2D, {"jī", "Jī", "JĪ", "·ㄐㄧ", "15", "JI1,15;"}, "stored departure: neutral-tone dot although kPinyin has tone 1 (8.102)"},
    {0x6A32, {"èr", "Èr", "ÈR", "ㄦˋ", "16", "ER4,16;"}, "kPinyin begins with marked vowel (8.101, 8.102)"},
    {0x6A5C, {"jué", "Jué", "JUÉ", "ㄐㄩㄝˊ", "16", "JUE2,16;"}, "equal to previous row U+6A5B, not merged (8.101, 8.102)"},
    {0x6A83, {"yǐn", "Yǐn", "YǏN", "ㄧㄣˇ", "16", "YIN3,16;"}, "seam: last row of FillRows6A20 (8.101)"},
    {0x6A84, {"xí", "Xí", "XÍ", "ㄒㄧˊ", "17", "XI2,17;"}, "seam: first row of FillRows6A84 (8.101, 8.103)"},
    {0x6AA5, {"yǐ", "Yǐ", "YǏ", "ㄧ", "17", "YI3,17;"}, "stored departure: other tone, stored Zhuyin without mark (8.103)"},
    {0x6AD6, {"lǜ", "Lǜ", "LǛ", "ㄌㄩˋ", "19", "LV4,19;"}, "ü with grave: LǛ upper, key LV4 (8.101, 8.103)"},
    {0x6ADA, {"lǘ", "Lǘ", "LǗ", "ㄌㄩˊ", "18", "LV2,18;"}, "ü with acute: LǗ upper, key LV2 (8.101, 8.103)"},
    {0x6AEE, {"è", "È", "È", "ㄜˋ", "20", "E4,20;"}, "one-letter kPinyin, capitalized equals upper (8.104)"},
    {0x6B1E, {"líng", "Líng", "LÍNG", "ㄌㄧㄥˊ", "28", "LING2,28;"}, "largest stroke count 28 (8.101)"},
    {0x6BA8, {"kuì", "Kuì", "KUÌ", "ㄏㄨㄟˋ", "16", "KUI4,16;"}, "stored departure: other letters, same tone (8.105)"},
    {0x6BDF, {"liě", "Liě", "LIĚ", "·ㄇㄠ", "8", "LIE3,08;"}, "stored departure: other letters with neutral-tone dot (8.106)"},
    {0x6C35, {"shuǐ", "Shuǐ", "SHUǏ", "ㄕㄨㄟˇ", "3", "SHUI3,03;"}, "smallest stroke count 3, key with leading zero (8.101, 8.107)"},
    {0x6C62, {"tu", "Tu", "TU", "·ㄊㄨ", "6", "TU5,06;"}, "only row without tone mark: tone 5, dot is the standard transcription, not a departure (8.101, 8.107)"},
    {0x6C91, {"nǜ", "Nǜ", "NǛ", "ㄋㄩˋ", "7", "NV4,07;"}, "nǜ: key NV4 (8.101, 8.108)"},
    {0x6CA4, {"òu", "Òu", "ÒU", "ㄡ", "7", "OU4,07;"}, "marked first vowel with departing toneless Zhuyin (8.108)"},
    {0x6D45, {"qiǎn", "Qiǎn", "QIǍN", "ㄑㄧㄢˇ", "8", "QIAN3,08;"}, "only row of its range with one-digit count 8 (8.110)"},
    {0x6ECF, {"fǔ", "Fǔ", "FǓ", "ㄈㄨˇ", "13", "FU3,13;"}, "last row of block, last of FillRows6E6C (8.101, 8.113)"},
};

// The value cast to int in failure messages: kPlaceholders is 0, kDepartingZhuyin 1, kTone1 to
// kTone5 are 2 to 6, kMinStrokes 7 and kMaxStrokes 8. A report of stat 3 therefore concerns tone
// 2.
enum class Stat { kPlaceholders, kDepartingZhuyin, kTone1, kTone2, kTone3, kTone4, kTone5, kMinStrokes, kMaxStrokes };

// A figure expected for an inclusive range of code points, as Measure computes it.
struct StatedCount {
    // Both ends are read, so 0x4E00..0x4E63 covers 0x63 + 1 = 100 rows.
    std::uint32_t first;
    std::uint32_t last;
    // Selects what Measure counts or, for the two stroke stats, which extreme it returns.
    Stat what;
    // A row count, or for kMinStrokes and kMaxStrokes a stroke count. Zero is a real expectation:
    // a range stated to hold no placeholders or no tone-5 rows fails as soon as one appears.
    int expected;
};

// Ranges overlap: a block's totals sit beside the figures for its 100-row parts, so a row misread
// in a part changes both. The parts add up: in 0x4E00..0x4EC7 departing Zhuyin is 4 + 9 = 13 over
// its halves, and its tones 46 + 46 + 50 + 52 + 3 = 197 plus 3 placeholders make its 200 rows.
// Blocks of 0x4B0 = 1200 rows add up likewise: the twelve parts of 0x52B0..0x575F give 116
// departures and 7 placeholders, and in 0x6570..0x6A1F the tones 299 + 322 + 220 + 357 plus 2
// placeholders make 1200.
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
    // rows/52B0-575F.cpp
    {0x52B0, 0x575F, Stat::kPlaceholders, 7},
    {0x52B0, 0x575F, Stat::kDepartingZhuyin, 116},
    {0x52B0, 0x575F, Stat::kTone5, 12},
    {0x52B0, 0x575F, Stat::kMinStrokes, 2},
    {0x52B0, 0x575F, Stat::kMaxStrokes, 30},
    {0x52B0, 0x5313, Stat::kPlaceholders, 1},
    {0x52B0, 0x5313, Stat::kDepartingZhuyin, 1},
    {0x5314, 0x5377, Stat::kPlaceholders, 0},
    {0x5314, 0x5377, Stat::kDepartingZhuyin, 7},
    {0x5378, 0x53DB, Stat::kPlaceholders, 2},
    {0x5378, 0x53DB, Stat::kDepartingZhuyin, 3},
    {0x53DC, 0x543F, Stat::kPlaceholders, 1},
    {0x53DC, 0x543F, Stat::kDepartingZhuyin, 12},
    {0x5440, 0x54A3, Stat::kPlaceholders, 0},
    {0x5440, 0x54A3, Stat::kDepartingZhuyin, 12},
    {0x54A4, 0x5507, Stat::kPlaceholders, 0},
    {0x54A4, 0x5507, Stat::kDepartingZhuyin, 13},
    {0x5508, 0x556B, Stat::kPlaceholders, 2},
    {0x5508, 0x556B, Stat::kDepartingZhuyin, 11},
    {0x556C, 0x55CF, Stat::kPlaceholders, 1},
    {0x556C, 0x55CF, Stat::kDepartingZhuyin, 14},
    {0x55D0, 0x5633, Stat::kPlaceholders, 0},
    {0x55D0, 0x5633, Stat::kDepartingZhuyin, 14},
    {0x5634, 0x5697, Stat::kPlaceholders, 0},
    {0x5634, 0x5697, Stat::kDepartingZhuyin, 12},
    {0x5698, 0x56FB, Stat::kPlaceholders, 0},
    {0x5698, 0x56FB, Stat::kDepartingZhuyin, 7},
    {0x56FC, 0x575F, Stat::kPlaceholders, 0},
    {0x56FC, 0x575F, Stat::kDepartingZhuyin, 10},
    // rows/5760-5C0F.cpp
    {0x5760, 0x5C0F, Stat::kPlaceholders, 0},
    {0x5760, 0x57C3, Stat::kDepartingZhuyin, 10},
    {0x57C4, 0x5827, Stat::kDepartingZhuyin, 12},
    {0x5828, 0x588B, Stat::kDepartingZhuyin, 6},
    {0x588C, 0x58EF, Stat::kDepartingZhuyin, 5},
    {0x58F0, 0x5953, Stat::kDepartingZhuyin, 2},
    {0x5954, 0x59B7, Stat::kDepartingZhuyin, 1},
    {0x59B8, 0x5A1B, Stat::kDepartingZhuyin, 3},
    {0x5A1C, 0x5A7F, Stat::kDepartingZhuyin, 4},
    {0x5A80, 0x5AE3, Stat::kDepartingZhuyin, 1},
    {0x5AE4, 0x5B47, Stat::kDepartingZhuyin, 0},
    {0x5B48, 0x5BAB, Stat::kDepartingZhuyin, 4},
    {0x5BAC, 0x5C0F, Stat::kDepartingZhuyin, 3},
    // rows/5C10-60BF.cpp
    {0x5C10, 0x60BF, Stat::kPlaceholders, 2},
    {0x5C10, 0x5C73, Stat::kDepartingZhuyin, 2},
    {0x5C10, 0x5C73, Stat::kMaxStrokes, 24},
    {0x5C74, 0x5CD7, Stat::kDepartingZhuyin, 5},
    {0x5C74, 0x5CD7, Stat::kPlaceholders, 1},
    {0x5CD8, 0x5D3B, Stat::kDepartingZhuyin, 3},
    {0x5CD8, 0x5D3B, Stat::kMaxStrokes, 12},
    {0x5D3C, 0x5D9F, Stat::kDepartingZhuyin, 11},
    {0x5D3C, 0x5D9F, Stat::kMaxStrokes, 15},
    {0x5DA0, 0x5E03, Stat::kDepartingZhuyin, 8},
    {0x5DA0, 0x5E03, Stat::kPlaceholders, 1},
    {0x5DA0, 0x5E03, Stat::kMaxStrokes, 24},
    {0x5E04, 0x5E67, Stat::kDepartingZhuyin, 8},
    {0x5E04, 0x5E67, Stat::kMaxStrokes, 16},
    {0x5E68, 0x5ECB, Stat::kDepartingZhuyin, 3},
    {0x5E68, 0x5ECB, Stat::kMaxStrokes, 19},
    {0x5ECC, 0x5F2F, Stat::kDepartingZhuyin, 2},
    {0x5ECC, 0x5F2F, Stat::kTone5, 1},
    {0x5ECC, 0x5F2F, Stat::kMaxStrokes, 25},
    {0x5F30, 0x5F93, Stat::kDepartingZhuyin, 6},
    {0x5F30, 0x5F93, Stat::kMaxStrokes, 25},
    {0x5F94, 0x5FF7, Stat::kDepartingZhuyin, 11},
    {0x5F94, 0x5FF7, Stat::kMaxStrokes, 21},
    {0x5FF8, 0x605B, Stat::kDepartingZhuyin, 2},
    {0x5FF8, 0x605B, Stat::kMaxStrokes, 10},
    {0x605C, 0x60BF, Stat::kDepartingZhuyin, 4},
    {0x605C, 0x60BF, Stat::kMaxStrokes, 12},
    // rows/60C0-656F.cpp
    {0x60C0, 0x656F, Stat::kPlaceholders, 0},
    {0x60C0, 0x656F, Stat::kDepartingZhuyin, 81},
    {0x60C0, 0x656F, Stat::kTone1, 309},
    {0x60C0, 0x656F, Stat::kTone2, 242},
    {0x60C0, 0x656F, Stat::kTone3, 253},
    {0x60C0, 0x656F, Stat::kTone4, 396},
    {0x60C0, 0x656F, Stat::kTone5, 0},
    {0x60C0, 0x656F, Stat::kMinStrokes, 3},
    {0x60C0, 0x656F, Stat::kMaxStrokes, 28},
    {0x60C0, 0x6123, Stat::kDepartingZhuyin, 4},
    {0x60C0, 0x6123, Stat::kMinStrokes, 11},
    {0x60C0, 0x6123, Stat::kMaxStrokes, 13},
    {0x6124, 0x6187, Stat::kDepartingZhuyin, 5},
    {0x6124, 0x6187, Stat::kMinStrokes, 11},
    {0x6124, 0x6187, Stat::kMaxStrokes, 15},
    {0x6188, 0x61EB, Stat::kDepartingZhuyin, 4},
    {0x6188, 0x61EB, Stat::kMinStrokes, 14},
    {0x6188, 0x61EB, Stat::kMaxStrokes, 18},
    {0x61EC, 0x624F, Stat::kDepartingZhuyin, 2},
    {0x61EC, 0x624F, Stat::kMinStrokes, 3},
    {0x61EC, 0x624F, Stat::kMaxStrokes, 28},
    {0x6250, 0x62B3, Stat::kDepartingZhuyin, 15},
    {0x6250, 0x62B3, Stat::kMinStrokes, 5},
    {0x6250, 0x62B3, Stat::kMaxStrokes, 8},
    {0x62B4, 0x6317, Stat::kDepartingZhuyin, 5},
    {0x62B4, 0x6317, Stat::kMinStrokes, 7},
    {0x62B4, 0x6317, Stat::kMaxStrokes, 10},
    {0x6318, 0x637B, Stat::kDepartingZhuyin, 6},
    {0x6318, 0x637B, Stat::kMinStrokes, 9},
    {0x6318, 0x637B, Stat::kMaxStrokes, 11},
    {0x637C, 0x63DF, Stat::kDepartingZhuyin, 8},
    {0x637C, 0x63DF, Stat::kMinStrokes, 11},
    {0x637C, 0x63DF, Stat::kMaxStrokes, 13},
    {0x63E0, 0x6443, Stat::kDepartingZhuyin, 10},
    {0x63E0, 0x6443, Stat::kMinStrokes, 10},
    {0x63E0, 0x6443, Stat::kMaxStrokes, 14},
    {0x6444, 0x64A7, Stat::kDepartingZhuyin, 14},
    {0x64A8, 0x650B, Stat::kDepartingZhuyin, 4},
    {0x64A8, 0x650B, Stat::kMinStrokes, 13},
    {0x64A8, 0x650B, Stat::kMaxStrokes, 19},
    {0x650C, 0x656F, Stat::kDepartingZhuyin, 4},
    {0x650C, 0x656F, Stat::kMinStrokes, 4},
    {0x650C, 0x656F, Stat::kMaxStrokes, 25},
    // rows/6570-6A1F.cpp
    {0x6570, 0x6A1F, Stat::kPlaceholders, 2},
    {0x6570, 0x6A1F, Stat::kDepartingZhuyin, 84},
    {0x6570, 0x6A1F, Stat::kTone1, 299},
    {0x6570, 0x6A1F, Stat::kTone2, 322},
    {0x6570, 0x6A1F, Stat::kTone3, 220},
    {0x6570, 0x6A1F, Stat::kTone4, 357},
    {0x6570, 0x6A1F, Stat::kTone5, 0},
    {0x6570, 0x6A1F, Stat::kMinStrokes, 4},
    {0x6570, 0x6A1F, Stat::kMaxStrokes, 25},
    {0x6570, 0x65D3, Stat::kPlaceholders, 0},
    {0x6570, 0x65D3, Stat::kDepartingZhuyin, 6},
    {0x65D4, 0x6637, Stat::kPlaceholders, 0},
    {0x65D4, 0x6637, Stat::kDepartingZhuyin, 4},
    {0x6638, 0x669B, Stat::kPlaceholders, 0},
    {0x6638, 0x669B, Stat::kDepartingZhuyin, 7},
    {0x669C, 0x66FF, Stat::kPlaceholders, 0},
    {0x669C, 0x66FF, Stat::kDepartingZhuyin, 7},
    {0x6700, 0x6763, Stat::kPlaceholders, 1},
    {0x6700, 0x6763, Stat::kDepartingZhuyin, 10},
    {0x6764, 0x67C7, Stat::kPlaceholders, 0},
    {0x6764, 0x67C7, Stat::kDepartingZhuyin, 12},
    {0x67C8, 0x682B, Stat::kPlaceholders, 0},
    {0x67C8, 0x682B, Stat::kDepartingZhuyin, 4},
    {0x682C, 0x688F, Stat::kPlaceholders, 1},
    {0x682C, 0x688F, Stat::kDepartingZhuyin, 7},
    {0x6890, 0x68F3, Stat::kPlaceholders, 0},
    {0x6890, 0x68F3, Stat::kDepartingZhuyin, 7},
    {0x68F4, 0x6957, Stat::kPlaceholders, 0},
    {0x68F4, 0x6957, Stat::kDepartingZhuyin, 12},
    {0x6958, 0x69BB, Stat::kPlaceholders, 0},
    {0x6958, 0x69BB, Stat::kDepartingZhuyin, 4},
    {0x69BC, 0x6A1F, Stat::kPlaceholders, 0},
    {0x69BC, 0x6A1F, Stat::kDepartingZhuyin, 4},
    // rows/6A20-6ECF.cpp
    {0x6A20, 0x6ECF, Stat::kPlaceholders, 0},
    {0x6A20, 0x6ECF, Stat::kDepartingZhuyin, 62},
    {0x6A20, 0x6ECF, Stat::kTone1, 302},
    {0x6A20, 0x6ECF, Stat::kTone2, 323},
    {0x6A20, 0x6ECF, Stat::kTone3, 183},
    {0x6A20, 0x6ECF, Stat::kTone4, 391},
    {0x6A20, 0x6ECF, Stat::kTone5, 1},
    {0x6A20, 0x6ECF, Stat::kMinStrokes, 3},
    {0x6A20, 0x6ECF, Stat::kMaxStrokes, 28},
    {0x6A20, 0x6A83, Stat::kDepartingZhuyin, 9},
    {0x6A84, 0x6AE7, Stat::kDepartingZhuyin, 12},
    {0x6AE8, 0x6B4B, Stat::kDepartingZhuyin, 8},
    {0x6B4C, 0x6BAF, Stat::kDepartingZhuyin, 4},
    {0x6BB0, 0x6C13, Stat::kDepartingZhuyin, 3},
    {0x6C14, 0x6C77, Stat::kDepartingZhuyin, 5},
    {0x6C78, 0x6CDB, Stat::kDepartingZhuyin, 4},
    {0x6CDC, 0x6D3F, Stat::kDepartingZhuyin, 2},
    {0x6D40, 0x6DA3, Stat::kDepartingZhuyin, 2},
    {0x6DA4, 0x6E07, Stat::kDepartingZhuyin, 5},
    {0x6E08, 0x6E6B, Stat::kDepartingZhuyin, 5},
    {0x6E6C, 0x6ECF, Stat::kDepartingZhuyin, 3},
    {0x6C78, 0x6CDB, Stat::kMinStrokes, 7},
    {0x6C78, 0x6CDB, Stat::kMaxStrokes, 9},
    {0x6CDC, 0x6D3F, Stat::kMaxStrokes, 10},
    {0x6CDC, 0x6D3F, Stat::kMinStrokes, 7},
    {0x6D40, 0x6DA3, Stat::kMinStrokes, 8},
    {0x6D40, 0x6DA3, Stat::kMaxStrokes, 10},
    {0x6DA4, 0x6E07, Stat::kMinStrokes, 10},
    {0x6DA4, 0x6E07, Stat::kMaxStrokes, 12},
    {0x6E6C, 0x6ECF, Stat::kMinStrokes, 11},
    {0x6E6C, 0x6ECF, Stat::kMaxStrokes, 14},
};

// Placeholder rows store "none" and are counted apart from the tones.
int Measure(const IQuendalData& data, const StatedCount& c) {
    // Adds up rows for the placeholder, departure and tone stats; the lowest and highest stroke
    // counts are gathered for every stat but returned only for the two stroke stats.
    int count = 0;
    // Starts above any stroke count so the first row read sets it. If first were greater than
    // last, no row would be read and kMinStrokes would return INT_MAX while kMaxStrokes returned
    // 0.
    int lowest = std::numeric_limits<int>::max();
    int highest = 0;
    // Includes last, to match the ranges in kStatedCounts.
    for (std::uint32_t cp = c.first; cp <= c.last; ++cp) {
        // Every StatedCount reads its own range afresh, so a code point lying in several
        // overlapping ranges is read once for each of them.
        const RowStrings row = ReadRow(data, cp);
        // Parses the unpadded stroke column, "8" rather than the key's "08"; std::stoi throws on a
        // column that does not start with a number, which fails the test.
        const int strokes = std::stoi(row[kStrokeCount]);
        // Placeholder rows take part in the extremes too, since this comes before the placeholder
        // check.
        lowest = std::min(lowest, strokes);
        highest = std::max(highest, strokes);
        // Converted to code points so the rules helpers see each marked vowel, such as ǚ, as one
        // character.
        const std::u32string pinyin = rules::FromUtf8(row[kPinyin]);
        // Compared on the stored UTF-8 text. A placeholder counts only toward kPlaceholders, never
        // as a tone or a departing Zhuyin, which is why a block's tones plus its placeholders give
        // its row count.
        if (row[kPinyin] == "none") {
            count += c.what == Stat::kPlaceholders;
            continue;
        }
        // Taken from rules::Split of the pinyin; placeholders never get here, so Split sees only
        // the other rows.
        const int tone = rules::Split(pinyin)->tone;
        switch (c.what) {
        case Stat::kDepartingZhuyin:
            // A row departs when the Zhuyin the rules build from its pinyin differs in any way
            // from the stored one, whether in letters, tone mark or dot. A row counts once however
            // many ways it differs, and the stored key plays no part.
            count += rules::StandardZhuyin(pinyin) != rules::FromUtf8(row[kZhuyin]);
            break;
        // A bool adds as 0 or 1, and each row has one tone, so a row counts toward at most one
        // tone stat.
        case Stat::kTone1: count += tone == 1; break;
        case Stat::kTone2: count += tone == 2; break;
        case Stat::kTone3: count += tone == 3; break;
        case Stat::kTone4: count += tone == 4; break;
        // Placeholders are kept out of this count by the check above, so a range stated with 0
        // here holds no other rows with tone 5.
        case Stat::kTone5: count += tone == 5; break;
        // kPlaceholders was already counted before the switch, and the stroke stats use only the
        // extremes.
        default: break;
        }
    }
    // For 0x4EC8..0x4F8F, whose rows run from 4 to 8 strokes, kMinStrokes gives 4 and kMaxStrokes
    // 8, whatever count was gathered.
    if (c.what == Stat::kMinStrokes) return lowest;
    if (c.what == Stat::kMaxStrokes) return highest;
    // Every other stat returns the rows counted.
    return count;
}

using Rows = BuiltService;

// Compares all six strings at once, so a row whose stroke column or key alone differs still fails;
// the message names the code point in hex with its reason.
TEST_F(Rows, TheRowsEachBlockSinglesOut) {
    // Every entry is checked even after a failure, since EXPECT_EQ does not stop the loop.
    for (const EdgeRow& edge : kEdgeRows) {
        EXPECT_EQ(ReadRow(Data(), edge.codePoint), edge.strings) << Hex(edge.codePoint) << ": " << edge.why;
    }
}

// Every stated figure is measured afresh from the built data, and each mismatch is reported
// without stopping the loop.
TEST_F(Rows, TheCountsStatedForEachRange) {
    for (const StatedCount& c : kStatedCounts) {
        // The stat is printed as its number; the values are listed at Stat.
        EXPECT_EQ(Measure(Data(), c), c.expected)
            << Hex(c.first) << ".." << Hex(c.last) << " stat " << static_cast<int>(c.what);
    }
}

}  // namespace
