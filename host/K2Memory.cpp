#include "host/K2Memory.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace K2Memory {
namespace {

// Each block carries its size in a header in front of it, so that release can
// keep the live byte count without being told the size. 16 bytes keep the
// block itself aligned for any scalar type.
constexpr std::size_t kHeader = 16;

std::atomic<std::uint64_t> gLiveBlocks{0};
std::atomic<std::uint64_t> gLiveBytes{0};
std::atomic<std::uint64_t> gAllocations{0};
std::atomic<std::uint64_t> gFailAt{0};  // value of gAllocations that fails; 0: none

}  // namespace

void* RTLCompatibleNewDelegate(std::size_t bytes) {
    const std::uint64_t serial = gAllocations.fetch_add(1, std::memory_order_relaxed) + 1;
    std::uint64_t failAt = gFailAt.load(std::memory_order_relaxed);
    if (failAt != 0 && failAt == serial &&
        gFailAt.compare_exchange_strong(failAt, 0, std::memory_order_relaxed)) {
        throw std::bad_alloc();
    }
    if (bytes > SIZE_MAX - kHeader) throw std::bad_alloc();
    void* raw = std::malloc(kHeader + bytes);
    if (raw == nullptr) throw std::bad_alloc();
    *static_cast<std::size_t*>(raw) = bytes;
    gLiveBlocks.fetch_add(1, std::memory_order_relaxed);
    gLiveBytes.fetch_add(bytes, std::memory_order_relaxed);
    return static_cast<unsigned char*>(raw) + kHeader;
}

void RTLCompatibleDeleteDelegate(void* block) noexcept {
    if (block == nullptr) return;
    void* raw = static_cast<unsigned char*>(block) - kHeader;
    gLiveBlocks.fetch_sub(1, std::memory_order_relaxed);
    gLiveBytes.fetch_sub(*static_cast<std::size_t*>(raw), std::memory_order_relaxed);
    std::free(raw);
}

Stats GetStats() noexcept {
    return {gLiveBlocks.load(std::memory_order_relaxed), gLiveBytes.load(std::memory_order_relaxed),
            gAllocations.load(std::memory_order_relaxed)};
}

void FailAllocation(std::uint64_t nth) noexcept {
    gFailAt.store(nth == 0 ? 0 : gAllocations.load(std::memory_order_relaxed) + nth,
                  std::memory_order_relaxed);
}

}  // namespace K2Memory
