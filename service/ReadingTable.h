// The reading table: a growable array of WideString owned by the data service.
//
// Built once, in one reservation of every entry and then one append per
// string; after that it is only read. The field order is fixed: capacity,
// count, element pointer, then a 32-byte in-object area. Nothing of ours ever
// points the elements at that area, but every operation recognises it: while
// the elements lie there the capacity counts as 0, and the area is never
// handed to the allocator.
#pragma once

#include <cstdint>
#include <new>

#include "host/K2Memory.h"
#include "host/WideString.h"

struct ReadingTable : HostAllocated {
    std::uint32_t capacity;  // elements the storage holds; taken as 0 for the in-object area
    std::uint32_t count;     // elements 0 to count - 1 are constructed
    WideString* elements;    // null until the first reservation or append
    alignas(WideString) unsigned char inObjectArea[32];

    // Fresh table: no storage, nothing in it. The in-object area is left as it is.
    ReadingTable() noexcept : capacity(0), count(0), elements(nullptr) {}
    // Releases every string and the storage, as Clear does.
    ~ReadingTable() { Clear(); }
    ReadingTable(const ReadingTable&) = delete;
    ReadingTable& operator=(const ReadingTable&) = delete;

    bool ElementsInObjectArea() const noexcept {
        return elements == reinterpret_cast<const WideString*>(inObjectArea);
    }
    std::uint32_t EffectiveCapacity() const noexcept { return ElementsInObjectArea() ? 0 : capacity; }

    // Makes room for n elements at once; the count and the elements' values
    // stay. Does nothing when there is room already.
    void Reserve(std::uint32_t n);
    // Appends a copy of source, which may be an element of this table. With
    // room left, the copy goes straight into place.
    void PushBack(const WideString& source) {
        if (!ElementsInObjectArea() && count < capacity) {
            new (elements + count) WideString(source);
            ++count;
            return;
        }
        Grow(source);
    }
    // Destroys the elements in ascending order and releases the storage,
    // leaving the table fresh.
    void Clear() noexcept;

    // The capacity the table grows to when an append finds it full: from 8,
    // or from the capacity itself once it is 4 or more, times 1.5 (rounded
    // down) until the required count fits. Raises std::length_error when
    // that sequence passes 0xFFFFFFFF before it reaches the required count,
    // even where a smaller 32-bit capacity would still hold it (from
    // 0xAAAAAAAB, the next step is past 0xFFFFFFFF).
    static std::uint32_t GrownCapacity(std::uint32_t capacity, bool inObjectArea, std::uint64_t required);

private:
    // Appends to a full table: moves everything to larger storage first.
    void Grow(const WideString& source);
    // Copies the elements, and extra when it is not null, into new storage of
    // newCapacity and switches to it; on failure the table is as it was.
    void MoveToNewStorage(std::uint32_t newCapacity, const WideString* extra);
    void DestroyStorage() noexcept;
};
