// Runs a program of the build under rising limits on its address space, to
// see how it ends wherever memory runs out.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "tests/Process.h"

// Set in a build with AddressSanitizer, which reserves more address space
// than any limit here leaves: the tests that use these runs skip themselves.
#if defined(__SANITIZE_ADDRESS__)
#define QUENDAL_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUENDAL_ADDRESS_SANITIZER 1
#endif
#endif

struct LimitedRun {
    std::size_t limit;  // bytes of address space
    ProcessResult result;
};

// Whether the run ended before the program's own code ran: the system's
// loader, or prlimit, could not start it (exit status 126 or 127).
inline bool NotStarted(const ProcessResult& r) { return r.signal == 0 && (r.status == 126 || r.status == 127); }

// Runs the program under `prlimit --as` at rising limits, with an empty
// environment so that where each limit falls depends on the program and its
// arguments alone, and `input` on its standard input.
//
// The runs start where the system starts nothing: prlimit cannot start the
// program, or the kernel ends it by a signal before its first instruction,
// with no room to set up its arguments. Those runs are left out, up to the
// first in which the system's loader or the program says anything.
// From there the limit grows by 256 KB until the program itself runs; then by
// 4 KB, from the last limit at which it did not start to 256 KB past the
// first at which it did, so that no narrow band of limits where the program
// has just started can slip between two runs; then by `step` up to the first
// run that ends with status 0, which is the last run given back. A program
// that has not run through at 1 GB ends the runs there.
std::vector<LimitedRun> RunUnderRisingLimits(const std::string& program, const std::vector<std::string>& args,
                                             const std::string& input, std::size_t step);
