// The data service: builds the reading table on creation and answers the six
// getters of IQuendalData from it.
#pragma once

#include <memory>
#include <span>

#include "host/K2Memory.h"
#include "service/IQuendalData.h"
#include "service/ReadingRows.h"
#include "service/ReadingTable.h"

// Objects and their tables live in the host allocator.
class Rubydata final : public CPMUnknown<IQuendalData>, public HostAllocated {
public:
    // Builds the whole table: every fill routine, in code-point order.
    explicit Rubydata(IPMUnknown* controllingObject);
    // Builds the table from the given routines only (for tests).
    Rubydata(IPMUnknown* controllingObject, std::span<const FillRoutine> routines);

    IPMUnknown* QueryInterface(PMIID interfaceID) override;
    void AddRef() override;
    void Release() override;

    // A copy of the entry; empty for a code point outside U+4E00 to U+9FA5 or
    // a row the table does not hold.
    WideString GetReadingKey(const std::uint32_t& codePoint) const override;
    WideString GetPinyin(const std::uint32_t& codePoint) const override;
    WideString GetPinyinCapitalized(const std::uint32_t& codePoint) const override;
    WideString GetPinyinUpper(const std::uint32_t& codePoint) const override;
    WideString GetZhuyin(const std::uint32_t& codePoint) const override;
    WideString GetStrokeCount(const std::uint32_t& codePoint) const override;

    // Creates the table and reserves every entry; does nothing if there is one.
    void CreateTable();
    ReadingTable* Table() const noexcept { return fTable.get(); }

private:
    WideString Entry(std::uint32_t codePoint, ReadingColumn column) const;

    // Owned: released with the object, and also when construction fails
    // part-way, together with every string appended so far.
    std::unique_ptr<ReadingTable> fTable;
};

// The operations of the kRubydataImpl record.
IPMUnknown* CreateRubydata(IPMUnknown* controllingObject);
void DestroyRubydata(IPMUnknown* object);
int RubydataSize();
void RubydataFifthOperation(void*);
