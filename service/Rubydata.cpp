/*
 * Builds the reading table when the data service is created and answers the six getters by copying
 * one entry. The table is created and reserved in full before the fill routines run in order.
 * References and queries go to the controlling object, and the free functions at the end are the
 * record's operations.
 */
#include "service/Rubydata.h"

#include "service/Forwarding.h"
#include "rows/FillRoutines.h"

static_assert(sizeof(Rubydata) == 24, "the host sizes the object by RubydataSize");

Rubydata::Rubydata(IPMUnknown* controllingObject) : Rubydata(controllingObject, kFillRoutines) {}

Rubydata::Rubydata(IPMUnknown* controllingObject, std::span<const FillRoutine> routines)
    : CPMUnknown<IQuendalData>(controllingObject) {
    CreateTable();
    for (FillRoutine fill : routines) fill(*this);
}

void Rubydata::CreateTable() {
    if (fTable) return;
    fTable.reset(new ReadingTable());
    // Reserving every entry at once lets each later PushBack construct in place instead of going
    // through Grow.
    fTable->Reserve(kReadingEntries);
}

IPMUnknown* Rubydata::QueryInterface(PMIID interfaceID) { return ForwardQueryInterface(fControllingObject, interfaceID); }
void Rubydata::AddRef() { ForwardAddRef(fControllingObject); }
void Rubydata::Release() { ForwardRelease(fControllingObject); }

WideString Rubydata::Entry(std::uint32_t codePoint, ReadingColumn column) const {
    // Range first, so that a code point below U+4E00 cannot wrap into an index.
    if (codePoint < kFirstReadingCodePoint || codePoint > kLastReadingCodePoint) return WideString();
    // Rows follow code-point order, one per character and kReadingColumns wide: U+4E2D is row 0x2D
    // = 45, so its column c sits at 45 * kReadingColumns + c.
    const std::uint32_t index = (codePoint - kFirstReadingCodePoint) * kReadingColumns + column;
    const ReadingTable* table = fTable.get();
    // A table built by fewer routines holds fewer rows, so an index at or past count, like a
    // missing table, gives an empty string instead of reading storage that holds no constructed
    // element.
    if (table == nullptr || table->ElementsInObjectArea() || index >= table->count) return WideString();
    return table->elements[index];
}

WideString Rubydata::GetReadingKey(const std::uint32_t& codePoint) const { return Entry(codePoint, kReadingKey); }
WideString Rubydata::GetPinyin(const std::uint32_t& codePoint) const { return Entry(codePoint, kPinyin); }
WideString Rubydata::GetPinyinCapitalized(const std::uint32_t& codePoint) const {
    return Entry(codePoint, kPinyinCapitalized);
}
WideString Rubydata::GetPinyinUpper(const std::uint32_t& codePoint) const { return Entry(codePoint, kPinyinUpper); }
WideString Rubydata::GetZhuyin(const std::uint32_t& codePoint) const { return Entry(codePoint, kZhuyin); }
WideString Rubydata::GetStrokeCount(const std::uint32_t& codePoint) const { return Entry(codePoint, kStrokeCount); }

// A constructor that fails has released its part-built table by the time
// the block of the object goes back to the allocator.
IPMUnknown* CreateRubydata(IPMUnknown* controllingObject) { return new Rubydata(controllingObject); }

void DestroyRubydata(IPMUnknown* object) { delete static_cast<Rubydata*>(object); }

int RubydataSize() { return sizeof(Rubydata); }

void RubydataFifthOperation(void*) {}
