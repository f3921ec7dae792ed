// How the driver, and the tests that read its output, write a code point:
// "U+" and at least four upper-case hexadecimal digits ("U+4E2D", "U+0041").
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

inline std::string CodePointLabel(std::uint32_t codePoint) {
    char label[16];
    std::snprintf(label, sizeof label, "U+%04X", static_cast<unsigned>(codePoint));
    return label;
}
