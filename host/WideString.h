// The host's wide string: an immutable-looking value of Unicode code points.
//
// Inner layout (ours): 16 bytes. Short strings live inside the object in one of
// two packed forms, picked from the content alone, so equal strings always
// have equal bytes:
//   narrow  up to 14 characters, all <= U+00FF, one byte each
//   utf16   up to 7 characters, all <= U+FFFF, two bytes each (never surrogates)
//   heap    anything else: UTF-32 in a block from the host allocator
// Bytes 0-13 hold the characters (or the heap pointer and length), byte 14 the
// inline length, byte 15 the form. Every reading string (at most 11 ASCII
// characters or 7 BMP characters) is inline, so building, copying and
// destroying them never allocates.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "host/HostApi.h"

class HOST_API WideString {
public:
    // Length argument that means "up to the terminating zero" for wide literals.
    static constexpr int kWholeWideLiteral = 0x7FFFFFFF;
    // The same for narrow literals.
    static constexpr int kWholeNarrowLiteral = -1;

    WideString() noexcept;
    // Characters of a zero-terminated UTF-32 text: at most `length` of them
    // when length >= 0, else all up to the zero. Null gives the empty string.
    WideString(const wchar_t* text, int length);
    // The same for a zero-terminated narrow text, read as ASCII (bytes above
    // 0x7F are taken as Latin-1 code points).
    WideString(const char* text, int length);
    // Copying and destroying an inline string is a plain byte copy or
    // nothing, done in place; the rest goes to the host library.
    WideString(const WideString& other) {
        if (other.GetForm() != kHeap && !ProbeOn()) {
            std::memcpy(fBytes, other.fBytes, sizeof fBytes);
        } else {
            CopyConstruct(other);
        }
    }
    WideString& operator=(const WideString& other);
    ~WideString() {
        if (GetForm() == kHeap || ProbeOn()) Destroy();
    }

    std::size_t Length() const noexcept;
    bool IsEmpty() const noexcept { return Length() == 0; }
    // The code point at index; index must be below Length().
    char32_t operator[](std::size_t index) const noexcept;

    friend HOST_API bool operator==(const WideString& a, const WideString& b) noexcept;

    // Instrumentation for tests and benchmarks. Off by default so that the
    // getters of many threads do not share a counter; while the probe is on,
    // every construction, copy construction and destruction that succeeds is
    // counted (assignment is not), so with every string gone the first four
    // add up to the fifth.
    struct Stats {
        std::uint64_t emptyConstructions;   // by the default constructor
        std::uint64_t wideConstructions;    // from a wchar_t text
        std::uint64_t narrowConstructions;  // from a char text
        std::uint64_t copies;               // copy constructions
        std::uint64_t destructions;
    };
    static void SetProbe(bool on) noexcept;
    static Stats GetStats() noexcept;
    static void ResetStats() noexcept;
    // Makes the nth construction from a text, copy or assignment from now on
    // (1 = the next one) raise std::bad_alloc; 0 disarms. Fires once; needs
    // the probe on.
    static void FailOperation(std::uint64_t nth) noexcept;

private:
    enum Form : unsigned char { kNarrow = 0, kUtf16 = 1, kHeap = 2 };
    static constexpr std::size_t kNarrowCapacity = 14;
    static constexpr std::size_t kUtf16Capacity = 7;

    static std::atomic<bool> sProbe;
    static bool ProbeOn() noexcept { return sProbe.load(std::memory_order_relaxed); }

    void CopyConstruct(const WideString& other);
    void Destroy() noexcept;
    template <typename Char>
    void Assign(const Char* text, int length);
    void CopyFrom(const WideString& other);
    void ReleaseHeap() noexcept;
    Form GetForm() const noexcept { return static_cast<Form>(fBytes[15]); }
    char32_t* HeapData() const noexcept;

    alignas(8) unsigned char fBytes[16];
};

// UTF-8 form of a string, for printing.
HOST_API std::string ToUtf8(const WideString& text);
