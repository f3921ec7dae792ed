// row_digests: reads the driver's dump on stdin and writes the digest file of
// its rows on stdout. After a deliberate change to a row, the README's
// "Changing a row" gives the command that runs it, through a temporary file
// so that a failure leaves the pinned file as it is.
//
// It refuses, with status 2 and nothing on stdout, a dump that does not hold
// every row whole: a cut-short dump would otherwise pin a short or wrong table.
// Input that cannot be a dump is refused as soon as it shows, and memory
// running out ends it with one line and status 2 as well.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "service/ReadingRows.h"
#include "tests/RowDigests.h"
#include "tools/CodePointLabel.h"
#include "tools/SpareMemory.h"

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

// No line of a dump comes near this: the longest row's is 57 bytes.
constexpr std::size_t kLongestLine = 1024;

// Checks each line of the dump as it comes and digests its row.
class DumpReader {
public:
    // Returns 0, or 2 after one message on stderr.
    int Line(const std::string& line) {
        ++fLineNumber;
        if (line.find('\r') != std::string::npos) {
            return Malformed(fLineNumber, "holds a CR; the dump's lines end in LF alone");
        }
        unsigned codePoint = 0;
        int labelEnd = 0;
        if (std::sscanf(line.c_str(), "U+%4X%n", &codePoint, &labelEnd) != 1 || labelEnd != 6) {
            return Malformed(fLineNumber, "does not start with U+XXXX");
        }
        if (fExpected > kLastReadingCodePoint) {
            return Malformed(fLineNumber, "holds " + CodePointLabel(codePoint) + " after " +
                                              CodePointLabel(kLastReadingCodePoint) + ", the last code point");
        }
        if (codePoint != fExpected) {
            return Malformed(fLineNumber, "holds " + CodePointLabel(codePoint) + " where " +
                                              CodePointLabel(fExpected) + " was expected");
        }
        ++fExpected;
        digests::Columns columns;
        std::size_t at = 6;
        for (std::string& column : columns) {
            if (at >= line.size() || line[at] != '\t') return Malformed(fLineNumber, "has fewer than six strings");
            const std::size_t end = line.find('\t', at + 1);
            column = line.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
            if (column.empty()) return Malformed(fLineNumber, "has an empty string");
            at = end == std::string::npos ? line.size() : end;
        }
        if (at != line.size()) return Malformed(fLineNumber, "has more than six strings");
        fDigester.Add(codePoint, columns);
        return 0;
    }

    // At the end of the dump, with what followed its last LF: 0 when every
    // row came whole, or 2 after one message on stderr.
    int End(const std::string& rest) const {
        // A last line without its LF is most likely a dump cut off mid-row.
        if (!rest.empty()) return Malformed(fLineNumber + 1, "lacks its LF; the dump is cut short");
        if (fExpected <= kLastReadingCodePoint) {
            const std::string missing = CodePointLabel(fExpected) + ".." + CodePointLabel(kLastReadingCodePoint);
            if (fLineNumber == 0) return Refuse("the dump is empty, missing " + missing);
            return Refuse("the dump ends after " + CodePointLabel(fExpected - 1) + ", missing " + missing);
        }
        return 0;
    }

    // Says whether the line under way, `partial`, is already longer than a
    // dump's line can be: 0 if not, else 2 after one message on stderr.
    int CheckLength(const std::string& partial) const {
        if (partial.size() <= kLongestLine) return 0;
        return Malformed(fLineNumber + 1, "is longer than " + std::to_string(kLongestLine) +
                                              " bytes; no line of a dump is");
    }

    const digests::Digester& Digests() const noexcept { return fDigester; }

private:
    digests::Digester fDigester;
    std::size_t fLineNumber = 0;                       // lines checked so far
    std::uint32_t fExpected = kFirstReadingCodePoint;  // the code point the next line must hold
};

// Reads the dump from standard input a block at a time, so that input that
// cannot be a dump is refused as soon as it shows, however much follows.
int ReadDump(DumpReader& reader) {
    std::string line;
    line.reserve(kLongestLine + 1);
    char buffer[65536];
    for (;;) {
        const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
        if (n == 0) return reader.End(line);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Refuse(std::string("cannot read the dump: ") + std::strerror(errno));
        for (const char* at = buffer; at != buffer + n;) {
            const char* lf = static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(buffer + n - at)));
            line.append(at, lf == nullptr ? buffer + n : lf);
            if (const int status = reader.CheckLength(line); status != 0) return status;
            if (lf == nullptr) break;
            if (const int status = reader.Line(line); status != 0) return status;
            line.clear();
            at = lf + 1;
        }
    }
}

int Digest() {
    DumpReader reader;
    if (const int status = ReadDump(reader); status != 0) return status;
    std::string out = kHeader;
    for (const digests::RoutineDigest& routine : reader.Digests().Routines()) {
        out += digests::Format(routine) + "\n";
    }
    if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size() || std::fflush(stdout) != 0) {
        std::perror("row_digests: cannot write");
        return 1;
    }
    return 0;
}

// Says so without asking for memory.
int OutOfMemory() {
    std::fputs("row_digests: out of memory\n", stderr);
    return 2;
}

}  // namespace

int main() {
    if (!spare_memory::Take()) return OutOfMemory();
    try {
        return Digest();
    } catch (const std::bad_alloc&) {
        return OutOfMemory();
    }
}
