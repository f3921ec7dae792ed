// What a row of the reading table holds, and how a fill routine appends rows.
//
// One row per code point from U+4E00 to U+9FA5, six strings a row, rows in
// code-point order: the entry of code point cp in column c has the index
// (cp - 0x4E00) * 6 + c. Every string is stored data; nothing is computed.
#pragma once

#include <cstddef>
#include <cstdint>

class Rubydata;

inline constexpr std::uint32_t kFirstReadingCodePoint = 0x4E00;
inline constexpr std::uint32_t kLastReadingCodePoint = 0x9FA5;
inline constexpr std::uint32_t kReadingColumns = 6;
inline constexpr std::uint32_t kReadingRows = kLastReadingCodePoint - kFirstReadingCodePoint + 1;
inline constexpr std::uint32_t kReadingEntries = kReadingRows * kReadingColumns;
static_assert(kReadingRows == 20902 && kReadingEntries == 125412);

enum ReadingColumn : std::uint32_t {
    kPinyin = 0,              // "zhōng"
    kPinyinCapitalized = 1,   // "Zhōng"
    kPinyinUpper = 2,         // "ZHŌNG"
    kZhuyin = 3,              // "ㄓㄨㄥ"
    kStrokeCount = 4,         // "4"
    kReadingKey = 5,          // "ZHONG1,04;"
};

// The six literals of one row, zero-terminated and zero-padded in place, so a
// block of rows is one relocation-free constant array. The widths are the
// longest stored strings plus the zero; a longer literal does not compile.
struct RowLiterals {
    wchar_t pinyin[7];
    wchar_t pinyinCapitalized[7];
    wchar_t pinyinUpper[7];
    wchar_t zhuyin[8];
    char strokeCount[3];
    char readingKey[12];
};

// Each fill routine appends the rows of 100 consecutive code points (the last
// one: 2) and is named after the first.
using FillRoutine = void (*)(Rubydata& data);
inline constexpr std::size_t kRowsPerRoutine = 100;

// Appends each row's six strings in column order, each through one temporary
// string built from its literal, handed to PushBack and released before the
// next is built. An exception leaves the rows appended so far in the table.
void AppendRows(Rubydata& data, const RowLiterals* rows, std::size_t count);

template <std::size_t N>
void AppendRows(Rubydata& data, const RowLiterals (&rows)[N]) {
    static_assert(N == kRowsPerRoutine || N == 2, "a fill routine holds 100 rows (the last one 2)");
    AppendRows(data, rows, N);
}
