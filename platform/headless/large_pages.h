// large_pages.h - a heap the kernel backs with 2 MiB pages, for a headless run.
//
// A headless run makes the whole art and the game's first screen in a few tens of
// milliseconds, and a good share of that was the kernel's: a page fault for every 4 KiB page
// the heap touched for the first time (some 4,000 of them). Asked to, Linux backs a region
// with transparent huge pages (when the system lets a program ask: "madvise" or "always" in
// /sys/kernel/mm/transparent_hugepage/enabled), so one fault brings in 2 MiB. Elsewhere, or
// under a sanitizer (whose allocator is its own), it does nothing.
// Depends on: glibc's malloc (mallopt) and madvise, on Linux only.
#pragma once

namespace ll {

// Call first, before the run allocates much: the heap then grows in one large step of
// huge-page-backed memory, large blocks come from it too, and it is never handed back (a
// headless run is short). Pages are made resident only when touched.
void backHeapWithLargePages();

}  // namespace ll
