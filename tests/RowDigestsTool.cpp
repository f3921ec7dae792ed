// row_digests: reads the driver's dump on stdin and writes the digest file of
// its rows on stdout. After a deliberate change to a row, the README's
// "Changing a row" gives the command that runs it, through a temporary file
// so that a failure leaves the pinned file as it is.
//
// It refuses, with status 2 and nothing on stdout, a dump that does not hold
// every row whole: a cut-short dump would otherwise pin a short or wrong table.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "service/ReadingRows.h"
#include "tests/RowDigests.h"
#include "tools/CodePointLabel.h"

namespace {

constexpr char kHeader[] =
    "# The rows of each fill routine as the table holds them: the routine, its\n"
    "# first and last code point, the 64-bit FNV-1a of its lines as\n"
    "# `readings --dump` prints them, then of each column (kPinyin,\n"
    "# kPinyinCapitalized, kPinyinUpper, kZhuyin, kStrokeCount, kReadingKey).\n"
    "# Checked by the PinnedRows tests. Made by row_digests from the driver's\n"
    "# dump, with the command in the README, \"Changing a row\".\n";

int Refuse(const std::string& why) {
    std::fprintf(stderr, "row_digests: %s\n", why.c_str());
    return 2;
}

int Malformed(std::size_t lineNumber, const std::string& why) {
    return Refuse("line " + std::to_string(lineNumber) + " " + why);
}

// The whole of standard input; nullopt, with the system's error number in
// `error`, when it cannot be read (a folder, or closed).
std::optional<std::string> ReadInput(int& error) {
    std::string input;
    char buffer[65536];
    for (;;) {
        const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
        if (n == 0) return input;
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = errno;
            return std::nullopt;
        }
        input.append(buffer, static_cast<std::size_t>(n));
    }
}

}  // namespace

int main() {
    int error = 0;
    const std::optional<std::string> input = ReadInput(error);
    if (!input) return Refuse(std::string("cannot read the dump: ") + std::strerror(error));
    digests::Digester digester;
    std::size_t lineNumber = 0;
    std::uint32_t expected = kFirstReadingCodePoint;  // the code point the next line must hold
    for (std::size_t start = 0; start < input->size();) {
        ++lineNumber;
        const std::size_t end = input->find('\n', start);
        // A last line without its LF is most likely a dump cut off mid-row.
        if (end == std::string::npos) return Malformed(lineNumber, "lacks its LF; the dump is cut short");
        const std::string line = input->substr(start, end - start);
        start = end + 1;
        if (line.find('\r') != std::string::npos) {
            return Malformed(lineNumber, "holds a CR; the dump's lines end in LF alone");
        }
        unsigned codePoint = 0;
        int labelEnd = 0;
        if (std::sscanf(line.c_str(), "U+%4X%n", &codePoint, &labelEnd) != 1 || labelEnd != 6) {
            return Malformed(lineNumber, "does not start with U+XXXX");
        }
        if (expected > kLastReadingCodePoint) {
            return Malformed(lineNumber, "holds " + CodePointLabel(codePoint) + " after " +
                                             CodePointLabel(kLastReadingCodePoint) + ", the last code point");
        }
        if (codePoint != expected) {
            return Malformed(lineNumber, "holds " + CodePointLabel(codePoint) + " where " + CodePointLabel(expected) +
                                             " was expected");
        }
        ++expected;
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
    // Every routine's rows whole, up to the last code point.
    if (expected <= kLastReadingCodePoint) {
        const std::string missing = CodePointLabel(expected) + ".." + CodePointLabel(kLastReadingCodePoint);
        if (lineNumber == 0) return Refuse("the dump is empty, missing " + missing);
        return Refuse("the dump ends after " + CodePointLabel(expected - 1) + ", missing " + missing);
    }
    std::string out = kHeader;
    for (const digests::RoutineDigest& routine : digester.Routines()) out += digests::Format(routine) + "\n";
    if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size() || std::fflush(stdout) != 0) {
        std::perror("row_digests: cannot write");
        return 1;
    }
    return 0;
}
