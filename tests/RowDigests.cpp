/*
 * Builds, writes and reads the per-routine digests of the pinned rows. Digester folds each row
 * into the digest of its fill routine by chaining Fnv1a through the previous hash, so rows must
 * arrive in ascending code-point order. Format writes one routine as a line, and Parse reads it
 * back and refuses any extra text.
 */
#include "tests/RowDigests.h"

#include <cinttypes>
#include <cstdio>

#include "service/ReadingRows.h"
#include "tools/CodePointLabel.h"

namespace digests {

// Each byte is XORed in and the hash is multiplied by the 64-bit FNV prime, wrapping mod 2^64.
// Passing a previous hash continues one digest across calls.
std::uint64_t Fnv1a(std::string_view bytes, std::uint64_t hash) {
    for (unsigned char byte : bytes) {
        hash ^= byte;
        hash *= 0x100000001B3u;
    }
    return hash;
}

std::string DumpLine(std::uint32_t codePoint, const Columns& columns) {
    std::string line = CodePointLabel(codePoint);
    for (const std::string& column : columns) {
        line += '\t';
        line += column;
    }
    line += '\n';
    return line;
}

void Digester::Add(std::uint32_t codePoint, const Columns& columns) {
    // The routine's first code point: the offset from kFirstReadingCodePoint rounded down to a
    // multiple of kRowsPerRoutine. With 100 rows from U+4E00, U+4EA0 (offset 160) falls in the
    // routine starting at U+4E64.
    const auto start = static_cast<std::uint32_t>(
        kFirstReadingCodePoint + (codePoint - kFirstReadingCodePoint) / kRowsPerRoutine * kRowsPerRoutine);
    // Only the last routine is compared, so a late row of an earlier routine would open a second
    // entry.
    if (fRoutines.empty() || fRoutines.back().first != start) {
        RoutineDigest routine;
        char name[16];
        std::snprintf(name, sizeof name, "FillRows%04X", static_cast<unsigned>(start));
        routine.name = name;
        routine.first = start;
        routine.rows = Fnv1a("");
        routine.columns.fill(Fnv1a(""));
        fRoutines.push_back(routine);
    }
    RoutineDigest& routine = fRoutines.back();
    routine.last = codePoint;
    routine.rows = Fnv1a(DumpLine(codePoint, columns), routine.rows);
    for (std::size_t c = 0; c < kColumns; ++c) {
        // Each string is ended by LF, so that the columns "ab","c" and "a","bc" digest
        // differently.
        routine.columns[c] = Fnv1a("\n", Fnv1a(columns[c], routine.columns[c]));
    }
}

std::string Format(const RoutineDigest& digest) {
    char text[64];
    std::snprintf(text, sizeof text, "%s U+%04X U+%04X %016" PRIx64, digest.name.c_str(),
                  static_cast<unsigned>(digest.first), static_cast<unsigned>(digest.last), digest.rows);
    std::string line = text;
    for (std::uint64_t column : digest.columns) {
        std::snprintf(text, sizeof text, " %016" PRIx64, column);
        line += text;
    }
    return line;
}

std::optional<RoutineDigest> Parse(const std::string& line) {
    if (line.empty() || line[0] == '#') return std::nullopt;
    char name[32];
    unsigned first, last;
    RoutineDigest digest;
    auto& c = digest.columns;
    int consumed = 0;
    const int fields = std::sscanf(line.c_str(),
                                   "%31s U+%4X U+%4X %16" SCNx64 " %16" SCNx64 " %16" SCNx64 " %16" SCNx64
                                   " %16" SCNx64 " %16" SCNx64 " %16" SCNx64 "%n",
                                   name, &first, &last, &digest.rows, &c[0], &c[1], &c[2], &c[3], &c[4], &c[5],
                                   &consumed);
    // %n is not counted among the 10 fields, and it is set only when the whole format matched;
    // requiring it to equal the length refuses trailing text.
    if (fields != 10 || static_cast<std::size_t>(consumed) != line.size()) return std::nullopt;
    digest.name = name;
    digest.first = first;
    digest.last = last;
    return digest;
}

}  // namespace digests
