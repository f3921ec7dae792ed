#include "service/ReadingTable.h"

#include <cstddef>
#include <limits>
#include <new>
#include <stdexcept>

#include "host/K2Memory.h"

namespace {

// The bytes of any 32-bit capacity are a size_t on every target we build
// for, so the product below cannot wrap.
static_assert(std::numeric_limits<std::size_t>::max() / sizeof(WideString) >= std::numeric_limits<std::uint32_t>::max());

std::size_t StorageBytes(std::uint32_t elements) { return std::size_t{elements} * sizeof(WideString); }

void DestroyAscending(WideString* elements, std::uint32_t count) noexcept {
    for (std::uint32_t i = 0; i < count; ++i) elements[i].~WideString();
}

}  // namespace

std::uint32_t ReadingTable::GrownCapacity(std::uint32_t capacity, bool inObjectArea, std::uint64_t required) {
    // Computed in 64 bits: the product of a 32-bit capacity and 3 cannot wrap,
    // so the sequence runs on where 32-bit arithmetic would wrap and loop.
    std::uint64_t grown = (inObjectArea || capacity <= 3) ? 8 : capacity;
    while (grown < required) grown = (3 * grown) >> 1;
    if (grown > std::numeric_limits<std::uint32_t>::max()) {
        throw std::length_error("reading table: cannot grow past 32-bit capacity");
    }
    return static_cast<std::uint32_t>(grown);
}

void ReadingTable::Reserve(std::uint32_t n) {
    if (EffectiveCapacity() >= n) return;
    MoveToNewStorage(n, nullptr);
}

void ReadingTable::Grow(const WideString& source) {
    MoveToNewStorage(GrownCapacity(capacity, ElementsInObjectArea(), std::uint64_t{count} + 1), &source);
    ++count;
}

void ReadingTable::MoveToNewStorage(std::uint32_t newCapacity, const WideString* extra) {
    auto* storage = static_cast<WideString*>(K2Memory::RTLCompatibleNewDelegate(StorageBytes(newCapacity)));
    std::uint32_t made = 0;
    try {
        for (; made < count; ++made) new (storage + made) WideString(elements[made]);
        // Copied before any old element goes, so extra may be one of them.
        if (extra != nullptr) new (storage + count) WideString(*extra);
    } catch (...) {
        DestroyAscending(storage, made);
        K2Memory::RTLCompatibleDeleteDelegate(storage);
        throw;
    }
    DestroyStorage();
    elements = storage;
    capacity = newCapacity;
}

void ReadingTable::DestroyStorage() noexcept {
    if (elements == nullptr) return;
    DestroyAscending(elements, count);
    if (!ElementsInObjectArea()) K2Memory::RTLCompatibleDeleteDelegate(elements);
}

void ReadingTable::Clear() noexcept {
    DestroyStorage();
    elements = nullptr;
    capacity = 0;
    count = 0;
}
