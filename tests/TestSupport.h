// Shared pieces of the tests: reading strings back, the rows a suite expects,
// the built service, the host's balance and the string probe. It also brings
// in the counting controlling object of tests/CountingControllingObject.h.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "host/K2Memory.h"
#include "host/PlugInHost.h"
#include "host/WideString.h"
#include "rows/FillRoutines.h"
#include "service/Rubydata.h"
#include "tests/CountingControllingObject.h"
#include "tools/CodePointLabel.h"

inline std::string U8(const WideString& text) { return ToUtf8(text); }

using RowStrings = std::array<std::string, kReadingColumns>;

// The six strings of a row, in column order, through the interface's getters.
inline RowStrings ReadRow(const IQuendalData& data, std::uint32_t codePoint) {
    return {U8(data.GetPinyin(codePoint)),      U8(data.GetPinyinCapitalized(codePoint)),
            U8(data.GetPinyinUpper(codePoint)), U8(data.GetZhuyin(codePoint)),
            U8(data.GetStrokeCount(codePoint)), U8(data.GetReadingKey(codePoint))};
}

// A row as the table must hold it, and why it is singled out.
struct ExpectedRow {
    std::uint32_t codePoint;
    RowStrings strings;
    const char* why;
};

template <std::size_t N>
void ExpectRows(const IQuendalData& data, const ExpectedRow (&rows)[N]) {
    for (const ExpectedRow& row : rows) {
        EXPECT_EQ(ReadRow(data, row.codePoint), row.strings) << CodePointLabel(row.codePoint) << ": " << row.why;
    }
}

// Rows the fill routines of this build append: 100 a routine, 2 for the last.
inline std::uint32_t RowsBuilt() {
    const std::size_t routines = std::size(kFillRoutines);
    return static_cast<std::uint32_t>(routines == 210 ? 209 * kRowsPerRoutine + 2 : routines * kRowsPerRoutine);
}
inline std::uint32_t LastCodePointBuilt() { return kFirstReadingCodePoint + RowsBuilt() - 1; }

// One fully built data service shared by the tests of a suite.
class BuiltService : public ::testing::Test {
protected:
    static void SetUpTestSuite() { sObject = CreateRubydata(nullptr); }
    static void TearDownTestSuite() {
        DestroyRubydata(sObject);
        sObject = nullptr;
    }
    static const Rubydata& Data() { return *static_cast<const Rubydata*>(sObject); }

private:
    static inline IPMUnknown* sObject = nullptr;
};

// What the host holds now, to compare with later: live blocks and bytes of
// its allocator, and live controlling objects (which come from the global
// heap, so that the allocator's books hold the plug-in's blocks alone).
struct HostMark {
    K2Memory::Stats at = K2Memory::GetStats();
    int controllingObjects = host::LiveControllingObjects();
    void ExpectBalanced() const {
        const K2Memory::Stats now = K2Memory::GetStats();
        EXPECT_EQ(now.liveBlocks, at.liveBlocks);
        EXPECT_EQ(now.liveBytes, at.liveBytes);
        EXPECT_EQ(host::LiveControllingObjects(), controllingObjects) << "controlling objects left alive";
    }
    std::uint64_t AllocationsSince() const { return K2Memory::GetStats().allocations - at.allocations; }
};

// Turns the string probe on for a scope, with fresh counts.
struct StringProbe {
    StringProbe() {
        WideString::ResetStats();
        WideString::SetProbe(true);
    }
    ~StringProbe() {
        WideString::FailOperation(0);
        WideString::SetProbe(false);
    }
};
