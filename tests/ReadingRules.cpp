/*
 * Derives the reading table's columns from a Pinyin syllable alone, for the tests to compare with
 * the stored rows. Split is where ReadingKey and StandardZhuyin both start: it swaps the one tone
 * mark for its base letter and records the tone. Zhuyin comes from looking up the toneless
 * syllable whole, or else split into an initial and a final. Case changes go through the mark
 * table, and FromUtf8 and ToUtf8 carry text between UTF-8 and the UTF-32 these rules use.
 */
#include "tests/ReadingRules.h"

#include <map>
#include <utility>

#include "host/WideString.h"

namespace rules {
namespace {

// One entry of the mark table: the letter without its mark, the tone 1 to 4 the mark stands for,
// and the marked letter in upper case.
struct Mark {
    char32_t base;
    int tone;
    char32_t upper;
};

// Every marked letter, with its base letter, tone and upper-case form.
const std::map<char32_t, Mark>& Marks() {
    static const std::map<char32_t, Mark> marks = {
        {U'ā', {U'a', 1, U'Ā'}}, {U'á', {U'a', 2, U'Á'}}, {U'ǎ', {U'a', 3, U'Ǎ'}}, {U'à', {U'a', 4, U'À'}},
        {U'ē', {U'e', 1, U'Ē'}}, {U'é', {U'e', 2, U'É'}}, {U'ě', {U'e', 3, U'Ě'}}, {U'è', {U'e', 4, U'È'}},
        {U'ī', {U'i', 1, U'Ī'}}, {U'í', {U'i', 2, U'Í'}}, {U'ǐ', {U'i', 3, U'Ǐ'}}, {U'ì', {U'i', 4, U'Ì'}},
        {U'ō', {U'o', 1, U'Ō'}}, {U'ó', {U'o', 2, U'Ó'}}, {U'ǒ', {U'o', 3, U'Ǒ'}}, {U'ò', {U'o', 4, U'Ò'}},
        {U'ū', {U'u', 1, U'Ū'}}, {U'ú', {U'u', 2, U'Ú'}}, {U'ǔ', {U'u', 3, U'Ǔ'}}, {U'ù', {U'u', 4, U'Ù'}},
        {U'ǘ', {U'ü', 2, U'Ǘ'}}, {U'ǚ', {U'ü', 3, U'Ǚ'}}, {U'ǜ', {U'ü', 4, U'Ǜ'}},
        {U'ň', {U'n', 3, U'Ň'}},
    };
    return marks;
}

// ASCII letters are shifted by offset, ü is mapped directly, and marked letters go through the
// mark table; anything else comes back unchanged, so 'ǚ' gives 'Ǚ' and '1' gives '1'.
char32_t UpperOf(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - U'a' + U'A';
    if (c == U'ü') return U'Ü';
    auto mark = Marks().find(c);
    return mark != Marks().end() ? mark->second.upper : c;
}

// Initials of one or two letters; Letters tries the two-letter prefix first, so "zh" is found
// before "z".
const std::map<std::u32string, std::u32string> kInitials = {
    {U"b", U"ㄅ"}, {U"p", U"ㄆ"}, {U"m", U"ㄇ"}, {U"f", U"ㄈ"}, {U"d", U"ㄉ"}, {U"t", U"ㄊ"}, {U"n", U"ㄋ"},
    {U"l", U"ㄌ"}, {U"g", U"ㄍ"}, {U"k", U"ㄎ"}, {U"h", U"ㄏ"}, {U"j", U"ㄐ"}, {U"q", U"ㄑ"}, {U"x", U"ㄒ"},
    {U"zh", U"ㄓ"}, {U"ch", U"ㄔ"}, {U"sh", U"ㄕ"}, {U"r", U"ㄖ"}, {U"z", U"ㄗ"}, {U"c", U"ㄘ"}, {U"s", U"ㄙ"},
};
const std::map<std::u32string, std::u32string> kFinals = {
    {U"a", U"ㄚ"}, {U"o", U"ㄛ"}, {U"e", U"ㄜ"}, {U"ai", U"ㄞ"}, {U"ei", U"ㄟ"}, {U"ao", U"ㄠ"},
    {U"ou", U"ㄡ"}, {U"an", U"ㄢ"}, {U"en", U"ㄣ"}, {U"ang", U"ㄤ"}, {U"eng", U"ㄥ"}, {U"ong", U"ㄨㄥ"},
    {U"i", U"ㄧ"}, {U"ia", U"ㄧㄚ"}, {U"ie", U"ㄧㄝ"}, {U"iao", U"ㄧㄠ"}, {U"iu", U"ㄧㄡ"}, {U"ian", U"ㄧㄢ"},
    {U"in", U"ㄧㄣ"}, {U"iang", U"ㄧㄤ"}, {U"ing", U"ㄧㄥ"}, {U"iong", U"ㄩㄥ"}, {U"u", U"ㄨ"}, {U"ua", U"ㄨㄚ"},
    {U"uo", U"ㄨㄛ"}, {U"uai", U"ㄨㄞ"}, {U"ui", U"ㄨㄟ"}, {U"uan", U"ㄨㄢ"}, {U"un", U"ㄨㄣ"},
    {U"uang", U"ㄨㄤ"}, {U"ü", U"ㄩ"}, {U"üe", U"ㄩㄝ"},
};
// After j, q or x a written u stands for ü, so these finals are looked up before kFinals: "ju"
// gives ㄐㄩ, not ㄐㄨ.
const std::map<std::u32string, std::u32string> kFinalsAfterJqx = {
    {U"u", U"ㄩ"}, {U"ue", U"ㄩㄝ"}, {U"uan", U"ㄩㄢ"}, {U"un", U"ㄩㄣ"},
};
const std::map<std::u32string, std::u32string> kWithoutInitial = {
    {U"a", U"ㄚ"}, {U"o", U"ㄛ"}, {U"e", U"ㄜ"}, {U"ai", U"ㄞ"}, {U"ei", U"ㄟ"}, {U"ao", U"ㄠ"},
    {U"ou", U"ㄡ"}, {U"an", U"ㄢ"}, {U"en", U"ㄣ"}, {U"ang", U"ㄤ"}, {U"eng", U"ㄥ"}, {U"er", U"ㄦ"},
    {U"yi", U"ㄧ"}, {U"ya", U"ㄧㄚ"}, {U"yo", U"ㄧㄛ"}, {U"ye", U"ㄧㄝ"}, {U"yao", U"ㄧㄠ"}, {U"you", U"ㄧㄡ"},
    {U"yan", U"ㄧㄢ"}, {U"yin", U"ㄧㄣ"}, {U"yang", U"ㄧㄤ"}, {U"ying", U"ㄧㄥ"}, {U"yong", U"ㄩㄥ"},
    {U"yu", U"ㄩ"}, {U"yue", U"ㄩㄝ"}, {U"yuan", U"ㄩㄢ"}, {U"yun", U"ㄩㄣ"}, {U"wu", U"ㄨ"}, {U"wa", U"ㄨㄚ"},
    {U"wo", U"ㄨㄛ"}, {U"wai", U"ㄨㄞ"}, {U"wei", U"ㄨㄟ"}, {U"wan", U"ㄨㄢ"}, {U"wen", U"ㄨㄣ"},
    {U"wang", U"ㄨㄤ"}, {U"weng", U"ㄨㄥ"}, {U"m", U"ㄇ"}, {U"n", U"ㄫ"},
};
const std::map<std::u32string, std::u32string> kInitialAlone = {
    {U"zhi", U"ㄓ"}, {U"chi", U"ㄔ"}, {U"shi", U"ㄕ"}, {U"ri", U"ㄖ"}, {U"zi", U"ㄗ"}, {U"ci", U"ㄘ"}, {U"si", U"ㄙ"},
};

// Whole-syllable tables come first, then an initial plus a final. For "zhong", "zh" is an initial
// and "ong" gives ㄨㄥ, so ㄓㄨㄥ; for "bang", "ba" is no initial, so "b" + "ang" gives ㄅㄤ.
std::optional<std::u32string> Letters(const std::u32string& s) {
    if (auto found = kWithoutInitial.find(s); found != kWithoutInitial.end()) return found->second;
    if (auto found = kInitialAlone.find(s); found != kInitialAlone.end()) return found->second;
    for (std::size_t length : {2u, 1u}) {
        // The final must not be empty, so a lone initial such as "b" ends in nullopt.
        if (s.size() <= length) continue;
        auto initial = kInitials.find(s.substr(0, length));
        if (initial == kInitials.end()) continue;
        const std::u32string final = s.substr(length);
        const bool jqx = initial->first == U"j" || initial->first == U"q" || initial->first == U"x";
        if (jqx) {
            if (auto f = kFinalsAfterJqx.find(final); f != kFinalsAfterJqx.end()) return initial->second + f->second;
        }
        if (auto f = kFinals.find(final); f != kFinals.end()) return initial->second + f->second;
        // Once an initial matches, a final found in neither table ends the search; the shorter
        // initial is not tried.
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

std::optional<Syllable> Split(const std::u32string& pinyin) {
    Syllable result{U"", 5};
    int marks = 0;
    for (char32_t c : pinyin) {
        // Only lower-case Pinyin letters pass; v and capitals are refused, so "lv" and "Ma" give
        // nullopt.
        if ((c >= U'a' && c <= U'z' && c != U'v') || c == U'ü') {
            result.toneless += c;
        } else if (auto mark = Marks().find(c); mark != Marks().end()) {
            result.toneless += mark->second.base;
            result.tone = mark->second.tone;
            ++marks;
        } else {
            return std::nullopt;
        }
    }
    // "zhōng" gives toneless "zhong" with tone 1, "ma" keeps tone 5, and "māmā" is refused for its
    // two marks.
    if (pinyin.empty() || marks > 1) return std::nullopt;
    return result;
}

// "gou" gives 1, the o of ou; "liu" gives 2, its last vowel; "m" has no vowel and gives 0.
std::size_t MarkPosition(const std::u32string& toneless) {
    if (auto a = toneless.find(U'a'); a != std::u32string::npos) return a;
    if (auto e = toneless.find(U'e'); e != std::u32string::npos) return e;
    if (auto ou = toneless.find(U"ou"); ou != std::u32string::npos) return ou;
    const auto last = toneless.find_last_of(U"iouü");
    return last != std::u32string::npos ? last : 0;
}

std::u32string Capitalized(const std::u32string& pinyin) {
    std::u32string out = pinyin;
    if (!out.empty()) out[0] = UpperOf(out[0]);
    return out;
}

std::u32string Upper(const std::u32string& pinyin) {
    std::u32string out;
    for (char32_t c : pinyin) out += UpperOf(c);
    return out;
}

std::string ReadingKey(const std::u32string& pinyin, const std::string& strokes) {
    const auto syllable = Split(pinyin);
    if (!syllable) return "";
    std::string key;
    // Toneless letters are a to z or ü here, so the cast stays within ASCII, and ü is written V.
    // "lǜ" with "9" gives "LV4,09;", the one-digit stroke count padded to two.
    for (char32_t c : syllable->toneless) key += c == U'ü' ? 'V' : static_cast<char>(UpperOf(c));
    key += static_cast<char>('0' + syllable->tone);
    key += ',';
    key += strokes.size() == 1 ? "0" + strokes : strokes;
    key += ';';
    return key;
}

std::optional<std::u32string> StandardZhuyin(const std::u32string& pinyin) {
    const auto syllable = Split(pinyin);
    if (!syllable) return std::nullopt;
    auto letters = Letters(syllable->toneless);
    if (!letters) return std::nullopt;
    switch (syllable->tone) {
    case 2: return *letters + U"ˊ";
    case 3: return *letters + U"ˇ";
    case 4: return *letters + U"ˋ";
    // The neutral tone's dot goes in front, so "ma" gives ·ㄇㄚ; tone 1 falls to the default and
    // takes no mark.
    case 5: return U"·" + *letters;
    default: return letters;
    }
}

std::u32string FromUtf8(const std::string& text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The sequence length comes from the lead byte alone. For "é", bytes C3 A9: extra is 1,
        // the lead keeps its low five bits, 3, and (3 << 6) | 0x29 is U+00E9.
        const int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
        char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out += c;
        i += extra + 1;
    }
    return out;
}

std::string ToUtf8(const std::u32string& text) {
    const std::wstring wide(text.begin(), text.end());
    // The qualified name calls the global ToUtf8 for WideString, not this function.
    return ::ToUtf8(WideString(wide.c_str(), static_cast<int>(wide.size())));
}

}  // namespace rules
