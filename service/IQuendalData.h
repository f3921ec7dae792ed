// The data service's interface: six getters from a code point to one string of
// its row. The slot order is fixed and is not the column order.
#pragma once

#include <cstdint>

#include "host/IPMUnknown.h"
#include "host/WideString.h"

// No destructor is declared: objects go only through their destroy operation.
class IQuendalData : public IPMUnknown {
public:
    virtual WideString GetReadingKey(const std::uint32_t& codePoint) const = 0;
    virtual WideString GetPinyin(const std::uint32_t& codePoint) const = 0;
    virtual WideString GetPinyinCapitalized(const std::uint32_t& codePoint) const = 0;
    virtual WideString GetPinyinUpper(const std::uint32_t& codePoint) const = 0;
    virtual WideString GetZhuyin(const std::uint32_t& codePoint) const = 0;
    virtual WideString GetStrokeCount(const std::uint32_t& codePoint) const = 0;
};
