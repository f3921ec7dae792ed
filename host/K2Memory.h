// The host allocator. Every object and storage block of the plug-in comes from
// here. It never returns null: a failure raises std::bad_alloc.
//
// The stand-in also keeps the books tests and benchmarks read: live blocks and
// bytes, allocations made, and a switch that makes the Nth allocation fail.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/HostApi.h"

namespace K2Memory {

HOST_API void* RTLCompatibleNewDelegate(std::size_t bytes);
HOST_API void RTLCompatibleDeleteDelegate(void* block) noexcept;

struct Stats {
    std::uint64_t liveBlocks;
    std::uint64_t liveBytes;    // bytes asked for, without the allocator's own header
    std::uint64_t allocations;  // calls of RTLCompatibleNewDelegate since the start
};

HOST_API Stats GetStats() noexcept;

// Makes the nth allocation from now on (1 = the next one) raise std::bad_alloc;
// 0 disarms the switch. The switch fires once.
HOST_API void FailAllocation(std::uint64_t nth) noexcept;

}  // namespace K2Memory

// Base of a class whose objects live in the host allocator: new and delete of
// the class go there, a constructor that throws gives the block back, and a
// delete through a virtual destructor finds it too.
struct HostAllocated {
    static void* operator new(std::size_t bytes) { return K2Memory::RTLCompatibleNewDelegate(bytes); }
    static void operator delete(void* block) noexcept { K2Memory::RTLCompatibleDeleteDelegate(block); }
};
