// Digests of the rows of each fill routine, as the table holds them.
//
// tests/row-digests.txt keeps one line per fill routine: its name, its first
// and last code point, a digest of its rows written as the driver's dump
// writes them, and a digest of each of the six columns. The column digests
// only serve to say which columns differ. The digest is 64-bit FNV-1a over
// the exact UTF-8 bytes: short, and any edited byte, dropped or moved row
// changes it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace digests {

inline constexpr std::size_t kColumns = 6;
using Columns = std::array<std::string, kColumns>;

std::uint64_t Fnv1a(std::string_view bytes, std::uint64_t hash = 0xCBF29CE484222325u);

struct RoutineDigest {
    std::string name;  // "FillRows4E00"
    std::uint32_t first = 0;
    std::uint32_t last = 0;
    std::uint64_t rows = 0;                      // over the routine's dump lines
    std::array<std::uint64_t, kColumns> columns{};  // over each column's strings, each ended by LF

    bool operator==(const RoutineDigest&) const = default;
};

// Collects rows in ascending code-point order and digests them per routine:
// 100 rows from U+4E00 + 100 * k, the last routine 2.
class Digester {
public:
    void Add(std::uint32_t codePoint, const Columns& columns);
    const std::vector<RoutineDigest>& Routines() const noexcept { return fRoutines; }

private:
    std::vector<RoutineDigest> fRoutines;
};

// The dump line of a row: U+XXXX, then the six strings, tab-separated, LF.
std::string DumpLine(std::uint32_t codePoint, const Columns& columns);

// One line of the digest file, without its LF, and back. Lines that are empty
// or start with '#' are comments; Parse gives nullopt for them and for lines
// it cannot read.
std::string Format(const RoutineDigest& digest);
std::optional<RoutineDigest> Parse(const std::string& line);

}  // namespace digests
