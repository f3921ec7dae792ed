// row_digests: reads the driver's dump on stdin and writes the digest file of
// its rows on stdout. After a deliberate change to a row:
//     build/release/readings --dump | build/release/row_digests > tests/row-digests.txt
#include <cstdio>
#include <iostream>
#include <string>

#include "tests/RowDigests.h"

namespace {

constexpr char kHeader[] =
    "# The rows of each fill routine as the table holds them: the routine, its\n"
    "# first and last code point, the 64-bit FNV-1a of its lines as\n"
    "# `readings --dump` prints them, then of each column (kPinyin,\n"
    "# kPinyinCapitalized, kPinyinUpper, kZhuyin, kStrokeCount, kReadingKey).\n"
    "# Checked by the PinnedRows tests. Made by\n"
    "#     build/release/readings --dump | build/release/row_digests > tests/row-digests.txt\n";

int Malformed(std::size_t lineNumber, const char* why) {
    std::fprintf(stderr, "row_digests: line %zu of the dump %s\n", lineNumber, why);
    return 2;
}

}  // namespace

int main() {
    digests::Digester digester;
    std::string line;
    std::size_t lineNumber = 0;
    long previous = -1;
    while (std::getline(std::cin, line)) {
        ++lineNumber;
        unsigned codePoint = 0;
        int labelEnd = 0;
        if (std::sscanf(line.c_str(), "U+%4X%n", &codePoint, &labelEnd) != 1 || labelEnd != 6) {
            return Malformed(lineNumber, "does not start with U+XXXX");
        }
        if (codePoint < 0x4E00 || codePoint > 0x9FA5 || static_cast<long>(codePoint) <= previous) {
            return Malformed(lineNumber, "is out of range or out of order");
        }
        previous = codePoint;
        digests::Columns columns;
        std::size_t at = 6;
        for (std::string& column : columns) {
            if (at >= line.size() || line[at] != '\t') return Malformed(lineNumber, "has fewer than six strings");
            const std::size_t end = line.find('\t', at + 1);
            column = line.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
            if (column.empty()) return Malformed(lineNumber, "has an empty string");
            at = end == std::string::npos ? line.size() : end;
        }
        if (at != line.size()) return Malformed(lineNumber, "has more than six strings");
        digester.Add(codePoint, columns);
    }
    if (lineNumber == 0) {
        std::fputs("row_digests: the dump holds no rows\n", stderr);
        return 2;
    }
    std::string out = kHeader;
    for (const digests::RoutineDigest& routine : digester.Routines()) out += digests::Format(routine) + "\n";
    if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size() || std::fflush(stdout) != 0) {
        std::perror("row_digests: cannot write");
        return 1;
    }
    return 0;
}
