/*
 * Holds a string of code points in a fixed byte array, in one of three forms chosen from the
 * content: one byte per character, UTF-16 units, or a pointer to a block of char32_t code points
 * from the host allocator. For the inline forms byte 14 holds the length, and in every form byte
 * 15 holds the form; the heap form keeps its length at byte 8. While the probe is on,
 * constructions, copies and destructions are counted, and a chosen construction or copy can be
 * made to raise std::bad_alloc.
 */
#include "host/WideString.h"

#include <atomic>
#include <cstring>
#include <new>
#include <stdexcept>

#include "host/K2Memory.h"

namespace {

std::atomic<std::uint64_t> gEmptyConstructions{0};
std::atomic<std::uint64_t> gWideConstructions{0};
std::atomic<std::uint64_t> gNarrowConstructions{0};
std::atomic<std::uint64_t> gCopies{0};
std::atomic<std::uint64_t> gDestructions{0};
std::atomic<std::uint64_t> gOperations{0};  // constructions from a text and copies
std::atomic<std::uint64_t> gFailAt{0};      // value of gOperations that fails; 0: none

// Raises the injected failure when its turn has come.
void CheckInjectedFailure() {
    // Serials start at 1 and count only the checked operations, those made while the probe is on.
    const std::uint64_t serial = gOperations.fetch_add(1, std::memory_order_relaxed) + 1;
    std::uint64_t failAt = gFailAt.load(std::memory_order_relaxed);
    // The exchange clears the switch, so it fires once and only the call that wins the exchange
    // throws.
    if (failAt != 0 && failAt == serial &&
        gFailAt.compare_exchange_strong(failAt, 0, std::memory_order_relaxed)) {
        throw std::bad_alloc();
    }
}

void Count(std::atomic<std::uint64_t>& counter) { counter.fetch_add(1, std::memory_order_relaxed); }

template <typename Char>
char32_t CodePoint(Char c) noexcept {
    if constexpr (sizeof(Char) == 1) {
        // Bytes go through unsigned char, so byte 0xE9 gives U+00E9 rather than a sign-extended
        // value.
        return static_cast<unsigned char>(c);
    } else {
        return static_cast<char32_t>(static_cast<std::uint32_t>(c));
    }
}

}  // namespace

WideString::WideString() noexcept : fBytes{} {
    if (ProbeOn()) Count(gEmptyConstructions);
}

// Only operations that succeed are counted, so that the constructions and
// copies counted always match the destructions once every string is gone.
WideString::WideString(const wchar_t* text, int length) : fBytes{} {
    // The probe is read once, so the failure check and the count below agree even if it is
    // switched in between.
    const bool probe = ProbeOn();
    if (probe) CheckInjectedFailure();
    Assign(text, length);
    if (probe) Count(gWideConstructions);
}

WideString::WideString(const char* text, int length) : fBytes{} {
    const bool probe = ProbeOn();
    if (probe) CheckInjectedFailure();
    Assign(text, length);
    if (probe) Count(gNarrowConstructions);
}

std::atomic<bool> WideString::sProbe{false};

void WideString::CopyConstruct(const WideString& other) {
    std::memset(fBytes, 0, sizeof fBytes);
    const bool probe = ProbeOn();
    if (probe) CheckInjectedFailure();
    CopyFrom(other);
    if (probe) Count(gCopies);
}

WideString& WideString::operator=(const WideString& other) {
    if (this == &other) return *this;
    // Checked before anything changes, so an injected failure leaves the target as it was.
    if (ProbeOn()) CheckInjectedFailure();
    // CopyFrom leaves the bytes alone if it fails, so release the old heap
    // block only once the copy is made.
    const Form oldForm = GetForm();
    // Read before CopyFrom writes the new pointer over the first bytes.
    char32_t* const oldData = oldForm == kHeap ? HeapData() : nullptr;
    CopyFrom(other);
    if (oldForm == kHeap) K2Memory::RTLCompatibleDeleteDelegate(oldData);
    return *this;
}

void WideString::Destroy() noexcept {
    if (ProbeOn()) gDestructions.fetch_add(1, std::memory_order_relaxed);
    ReleaseHeap();
}

template <typename Char>
void WideString::Assign(const Char* text, int length) {
    // A null text leaves the zeroed bytes, the same string as the default constructor makes.
    if (text == nullptr) return;
    // Literals are short: one pass finds the end and, for wide text, the
    // bits of all characters together, which tell the widest one.
    const std::size_t limit = length < 0 ? SIZE_MAX : static_cast<std::size_t>(length);
    // A negative length means zero-terminated; otherwise the scan stops at length characters or at
    // the first zero, whichever comes first.
    std::size_t count = 0;
    std::uint32_t bits = 0;
    while (count < limit && text[count] != 0) bits |= static_cast<std::uint32_t>(text[count++]);
    if constexpr (sizeof(Char) == 1) {
        // Bytes are Latin-1 code points: always the narrow form when short.
        if (count <= kNarrowCapacity) {
            // Narrow form: characters in the first bytes, count in byte 14, form in byte 15.
            std::memcpy(fBytes, text, count);
            fBytes[14] = static_cast<unsigned char>(count);
            fBytes[15] = kNarrow;
            return;
        }
    } else {
        // The OR keeps every set bit, so it is at most 0xFF exactly when every character is:
        // U+0061 and U+03B1 give 0x61 | 0x3B1 = 0x3F1, too wide for one byte but within UTF-16.
        if (count <= kNarrowCapacity && bits <= 0xFF) {
            for (std::size_t i = 0; i < count; ++i) fBytes[i] = static_cast<unsigned char>(text[i]);
            fBytes[14] = static_cast<unsigned char>(count);
            fBytes[15] = kNarrow;
            return;
        }
        if (count <= kUtf16Capacity && bits <= 0xFFFF) {
            // Each unit takes two bytes at offset 2*i and is written with memcpy, since the array
            // holds no char16_t objects.
            for (std::size_t i = 0; i < count; ++i) {
                const auto unit = static_cast<char16_t>(text[i]);
                std::memcpy(fBytes + 2 * i, &unit, sizeof unit);
            }
            fBytes[14] = static_cast<unsigned char>(count);
            fBytes[15] = kUtf16;
            return;
        }
    }
    // The heap form stores its length in 32 bits.
    if (count > UINT32_MAX) throw std::length_error("WideString: text too long");
    // Longer or wider text goes to the heap; nothing is written to fBytes before this allocation,
    // so if it throws, the bytes stay zeroed.
    auto* data = static_cast<char32_t*>(K2Memory::RTLCompatibleNewDelegate(count * sizeof(char32_t)));
    for (std::size_t i = 0; i < count; ++i) data[i] = CodePoint(text[i]);
    const auto stored = static_cast<std::uint32_t>(count);
    // Pointer in the first bytes, count at byte 8, form at byte 15.
    std::memcpy(fBytes, &data, sizeof data);
    std::memcpy(fBytes + 8, &stored, sizeof stored);
    fBytes[15] = kHeap;
}

void WideString::CopyFrom(const WideString& other) {
    if (other.GetForm() != kHeap) {
        // The inline forms hold no pointer, so copying the bytes is the whole copy.
        std::memcpy(fBytes, other.fBytes, sizeof fBytes);
        return;
    }
    const std::size_t count = other.Length();
    // Allocated and filled before fBytes is touched, so a throw leaves this string unchanged.
    auto* data = static_cast<char32_t*>(K2Memory::RTLCompatibleNewDelegate(count * sizeof(char32_t)));
    std::memcpy(data, other.HeapData(), count * sizeof(char32_t));
    // Takes the other string's count and form, then writes this string's own block over the
    // other's pointer.
    std::memcpy(fBytes, other.fBytes, sizeof fBytes);
    std::memcpy(fBytes, &data, sizeof data);
}

void WideString::ReleaseHeap() noexcept {
    if (GetForm() == kHeap) K2Memory::RTLCompatibleDeleteDelegate(HeapData());
}

char32_t* WideString::HeapData() const noexcept {
    char32_t* data;
    // The pointer is read with memcpy because the bytes are not a pointer object.
    std::memcpy(&data, fBytes, sizeof data);
    return data;
}

std::size_t WideString::Length() const noexcept {
    if (GetForm() != kHeap) return fBytes[14];
    std::uint32_t count;
    std::memcpy(&count, fBytes + 8, sizeof count);
    return count;
}

char32_t WideString::operator[](std::size_t index) const noexcept {
    switch (GetForm()) {
    case kNarrow:
        return fBytes[index];
    case kUtf16: {
        char16_t unit;
        std::memcpy(&unit, fBytes + 2 * index, sizeof unit);
        return unit;
    }
    case kHeap:
        break;
    }
    return HeapData()[index];
}

bool operator==(const WideString& a, const WideString& b) noexcept {
    // The form follows from the content, so inline strings are equal exactly
    // when their bytes are, and an inline string never equals a heap one.
    if (a.GetForm() != WideString::kHeap || b.GetForm() != WideString::kHeap) {
        return std::memcmp(a.fBytes, b.fBytes, sizeof a.fBytes) == 0;
    }
    const std::size_t count = a.Length();
    return count == b.Length() && std::memcmp(a.HeapData(), b.HeapData(), count * sizeof(char32_t)) == 0;
}

void WideString::SetProbe(bool on) noexcept { sProbe.store(on, std::memory_order_relaxed); }

WideString::Stats WideString::GetStats() noexcept {
    return {gEmptyConstructions.load(std::memory_order_relaxed), gWideConstructions.load(std::memory_order_relaxed),
            gNarrowConstructions.load(std::memory_order_relaxed), gCopies.load(std::memory_order_relaxed),
            gDestructions.load(std::memory_order_relaxed)};
}

// gOperations and the failure switch are not reset, so a FailOperation armed before a reset still
// hits the same operation.
void WideString::ResetStats() noexcept {
    gEmptyConstructions.store(0, std::memory_order_relaxed);
    gWideConstructions.store(0, std::memory_order_relaxed);
    gNarrowConstructions.store(0, std::memory_order_relaxed);
    gCopies.store(0, std::memory_order_relaxed);
    gDestructions.store(0, std::memory_order_relaxed);
}

void WideString::FailOperation(std::uint64_t nth) noexcept {
    // Counted from now: with 10 checked operations so far, nth 3 fails the 13th, the third from
    // here; nth 0 disarms.
    gFailAt.store(nth == 0 ? 0 : gOperations.load(std::memory_order_relaxed) + nth, std::memory_order_relaxed);
}

std::string ToUtf8(const WideString& text) {
    std::string out;
    // Three bytes per code point covers everything below U+10000; longer output just grows the
    // string.
    out.reserve(text.Length() * 3);
    for (std::size_t i = 0; i < text.Length(); ++i) {
        char32_t c = text[i];
        // Surrogates and values past U+10FFFF have no UTF-8 form, so they become U+FFFD.
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            // For example U+00E9: 0xC0 | (0xE9 >> 6) = 0xC3, then 0x80 | (0xE9 & 0x3F) = 0xA9.
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            // From U+10000 on, four bytes, with the top 3 bits in the lead byte.
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}
