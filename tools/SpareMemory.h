// Memory running out ends a command-line tool with its one line at any limit
// on memory, from the start of main.
//
// The C++ runtime sets aside a reserve for exceptions as the program starts,
// from which it raises std::bad_alloc once memory has run out. Where a limit
// left too little for that reserve, the first exception cannot be made and
// the program aborts instead. So main first takes a spare block larger than
// the runtime's reserve: where even that cannot be had, the reserve could not
// have been either, and the tool says it is out of memory at once. The block
// goes back the first time operator new cannot be served, just before that
// std::bad_alloc is raised, which leaves room for the exception and for what
// the tool does about it.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>

namespace spare_memory {

// Larger than the runtime's reserve for exceptions (some 73 KB in GNU's, a
// static buffer in LLVM's) and than what a tool needs to say it ran out.
inline constexpr std::size_t kBytes = 256 * 1024;

inline void* gBlock = nullptr;

// The new handler: gives the block back and raises, rather than letting
// operator new try again and spend the block on what it was asked for.
[[noreturn]] inline void GiveBack() {
    std::free(gBlock);
    gBlock = nullptr;
    std::set_new_handler(nullptr);
    throw std::bad_alloc();
}

// Takes the block and has operator new give it back when memory runs out;
// false when the block cannot be had.
inline bool Take() {
    gBlock = std::malloc(kBytes);
    if (gBlock == nullptr) return false;
    std::set_new_handler(GiveBack);
    return true;
}

}  // namespace spare_memory
