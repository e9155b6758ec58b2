// large_pages.cpp - a heap the kernel backs with 2 MiB pages (see large_pages.h).
#include "platform/headless/large_pages.h"

#include <cstdlib>  // first, for __GLIBC__

#if defined(__linux__) && defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
#define LL_LARGE_PAGES 1
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#endif

namespace ll {

void backHeapWithLargePages() {
#ifdef LL_LARGE_PAGES
    constexpr size_t kHugePage = size_t(2) << 20;
    constexpr int kRoom = 96 << 20;  // more than a whole play-through's heap holds at once
    // Everything from the heap (which the advice covers; 32 MiB is the most malloc takes
    // here), grown and never shrunk.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, kRoom);
    mallopt(M_TOP_PAD, kRoom);
    // A block larger than the heap's top holds this early makes it grow by kRoom at once.
    void* probe = std::malloc(8 << 20);
    const auto from = (reinterpret_cast<uintptr_t>(probe) + kHugePage - 1) & ~(kHugePage - 1);
    const auto to = reinterpret_cast<uintptr_t>(sbrk(0)) & ~(kHugePage - 1);
    // Only a block the heap gave (below its break) tells where the heap is.
    if (probe && reinterpret_cast<uintptr_t>(probe) < to && from < to)
        madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
    std::free(probe);
#endif
}

}  // namespace ll
