// The column rules of the reading table, written out independently of the
// data so the tests can hold every stored row against them.
#pragma once

#include <optional>
#include <string>

namespace rules {

// Syllable and tone of a kPinyin: the marked letter replaced by its base
// letter, and 1 to 4 for the mark (5 without one). Nullopt if the text is not
// made of Pinyin letters with at most one mark.
struct Syllable {
    std::u32string toneless;
    int tone;
};
std::optional<Syllable> Split(const std::u32string& pinyin);

// Where the tone mark of a toneless syllable goes: on the a, else the e,
// else the o of ou, else the last vowel; a syllable without a vowel (n, m)
// takes it on its first letter.
std::size_t MarkPosition(const std::u32string& toneless);

std::u32string Capitalized(const std::u32string& pinyin);
std::u32string Upper(const std::u32string& pinyin);
// "ZHONG1,04;" from "zhōng" and "4".
std::string ReadingKey(const std::u32string& pinyin, const std::string& strokes);
// The standard Zhuyin transcription; nullopt for a syllable the mapping does
// not cover.
std::optional<std::u32string> StandardZhuyin(const std::u32string& pinyin);

std::u32string FromUtf8(const std::string& text);
std::string ToUtf8(const std::u32string& text);

}  // namespace rules
