#include "service/ReadingRows.h"

#include "service/Rubydata.h"

namespace {

// The table pointer is read afresh for every string, and the temporary is
// gone before the next one is built.
template <typename Char>
void AppendLiteral(Rubydata& data, const Char* literal, int length) {
    const WideString temporary(literal, length);
    data.Table()->PushBack(temporary);
}

}  // namespace

void AppendRows(Rubydata& data, const RowLiterals* rows, std::size_t count) {
    for (const RowLiterals* row = rows; row != rows + count; ++row) {
        AppendLiteral(data, row->pinyin, WideString::kWholeWideLiteral);
        AppendLiteral(data, row->pinyinCapitalized, WideString::kWholeWideLiteral);
        AppendLiteral(data, row->pinyinUpper, WideString::kWholeWideLiteral);
        AppendLiteral(data, row->zhuyin, WideString::kWholeWideLiteral);
        AppendLiteral(data, row->strokeCount, WideString::kWholeNarrowLiteral);
        AppendLiteral(data, row->readingKey, WideString::kWholeNarrowLiteral);
    }
}
