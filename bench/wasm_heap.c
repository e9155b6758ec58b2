// wasm_heap.c - the web build's allocator in a native program: Emscripten's own dlmalloc, set
// up as the web build has it (its heap grown by sbrk only and never trimmed: wasm memory once
// grown is not handed back), in place of the C library's malloc. A benchmark linked with it
// sees the heap's reservation that the web's wasm memory follows, deterministically and in
// seconds, where a browser's play-through takes minutes and varies with its timing.
// Depends on: Emscripten's system/lib/dlmalloc.c (its path given as LL_DLMALLOC_C).
#include <stddef.h>

#define USE_DL_PREFIX 1
#define HAVE_MMAP 0
#define MORECORE_CANNOT_TRIM 1
#define USE_LOCKS 1
#include LL_DLMALLOC_C

// The bytes handed out now, and the most ever at once (between any two calls).
static size_t g_inUse, g_mostInUse;
static void* counted(void* p) {
    if (p) {
        g_inUse += dlmalloc_usable_size(p);
        if (g_inUse > g_mostInUse) g_mostInUse = g_inUse;
    }
    return p;
}
static void uncount(void* p) {
    if (p) g_inUse -= dlmalloc_usable_size(p);
}

void* malloc(size_t n) { return counted(dlmalloc(n)); }
void free(void* p) {
    uncount(p);
    dlfree(p);
}
void* calloc(size_t count, size_t size) { return counted(dlcalloc(count, size)); }
void* realloc(void* p, size_t n) {
    const size_t before = p ? dlmalloc_usable_size(p) : 0;
    void* q = dlrealloc(p, n);
    if (q || n == 0) g_inUse -= before;
    return counted(q);
}
void* memalign(size_t alignment, size_t n) { return counted(dlmemalign(alignment, n)); }
void* aligned_alloc(size_t alignment, size_t n) { return counted(dlmemalign(alignment, n)); }
int posix_memalign(void** p, size_t alignment, size_t n) {
    const int failed = dlposix_memalign(p, alignment, n);
    if (!failed) counted(*p);
    return failed;
}
void* valloc(size_t n) { return counted(dlvalloc(n)); }
void* pvalloc(size_t n) { return counted(dlpvalloc(n)); }
size_t malloc_usable_size(void* p) { return dlmalloc_usable_size(p); }

// The bytes of the heap in use now and at most, and the most the heap has ever taken from the
// system.
size_t ll_wasm_heap_in_use(void) { return g_inUse; }
size_t ll_wasm_heap_most_in_use(void) { return g_mostInUse; }
size_t ll_wasm_heap_reserved(void) { return dlmalloc_max_footprint(); }
