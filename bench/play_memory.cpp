// play_memory.cpp - the memory of the web page's drawing through the whole game: the autoplay
// (platform/players/autoplay.h) plays it on the headless clock while every frame is drawn as the
// web host draws it (one frame image of the canvas's pixels, the incremental compositor, a sprite
// cache of the web's budget). By default the canvas is the browser tests' tablet: 1180 x 820 CSS
// pixels at 2 device pixels each. The page draws at most 1.5 device pixels an app unit
// (platform/web/platform.js), which makes that tablet's canvas 1920 x 1334: --pixels 1920x1334.
//
//   play_memory [--assets DIR] [--pixels 2360x1640] [--budget-mib 16] [--screens 1] [--frames FROM-TO]
//               [--pieces 1]
//
// Prints the most bytes the sprite cache held at once, the frame and screen where its largest
// frame (after drawing) came, and the heap in use at most after a frame (glibc's count: the
// sprites, the frame, the art, the fonts and the stage); --screens 1 also prints each screen's
// largest frame; --frames prints, for each frame FROM..TO (counted from 1), the cache's bytes and
// the sprites of half a MiB or more that the frame draws. --pieces 1 draws each frame as the web
// host does, with no image of the whole frame: the changed rectangles cut into bands of at most
// 1 MiB, each drawn into one piece buffer in turn.
// The web's wasm memory is this heap's peak plus its allocator's slack: measure that in the
// browser (tests/web/figures.mjs), or run play_memory_wasm_heap, this program on the web build's
// allocator (Emscripten's dlmalloc, its heap grown only, never handed back; bench/wasm_heap.c),
// which also prints the heap's reservation at the end (reserved_mib). Pointers are twice the
// web's size here, so the art and the stage take more than on the web; the sprites the same.
// Not part of ./test.
#include "bench/bench_game.h"
#include "engine/render/font.h"
#include "engine/render/software_compositor.h"
#include "platform/players/autoplay.h"
#include "platform/shared/letterbox.h"

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <tuple>
#include <vector>

using namespace ll;

// Given by bench/wasm_heap.c when this program is linked with it.
extern "C" size_t ll_wasm_heap_in_use() __attribute__((weak));
extern "C" size_t ll_wasm_heap_most_in_use() __attribute__((weak));
extern "C" size_t ll_wasm_heap_reserved() __attribute__((weak));

namespace {
size_t heapInUse() {
    if (ll_wasm_heap_in_use) return ll_wasm_heap_in_use();
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}
double mib(size_t bytes) { return double(bytes) / (1 << 20); }
}  // namespace

int main(int argc, char** argv) {
    std::string assets = LL_ASSET_DIR;
    int width = 2360, height = 1640;
    size_t budget = size_t(16) << 20;
    bool perScreen = false;
    int shownFrom = 0, shownTo = -1;
    bool pieces = false;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        if (arg == "--assets") assets = argv[i + 1];
        else if (arg == "--pixels" && std::sscanf(argv[i + 1], "%dx%d", &width, &height) != 2) return 2;
        else if (arg == "--budget-mib") budget = size_t(std::atof(argv[i + 1]) * (1 << 20));
        else if (arg == "--screens") perScreen = std::atoi(argv[i + 1]) != 0;
        else if (arg == "--frames" && std::sscanf(argv[i + 1], "%d-%d", &shownFrom, &shownTo) != 2) return 2;
        else if (arg == "--pieces") pieces = std::atoi(argv[i + 1]) != 0;
    }
    if (width < 1 || height < 1) return 2;
    BenchGame bench(assets);
    if (!bench.game) return 1;
    const FontSet* f = bench.fontSet();
    HeadlessPlayer& player = bench.player;
    std::unique_ptr<Game>& game = bench.game;

    const Letterbox box = Letterbox::fit(width, height);
    Image target = pieces ? Image{} : Image::blank(width, height);
    Image piece;
    std::vector<PixelRect> bands;
    SpriteCache cache(budget);
    IncrementalCompositor compositor;
    Autoplay autoplay(player, {{}, f, nullptr});
    struct Screen {
        int frames = 0;
        size_t mostSprites = 0, mostHeap = 0;
    };
    std::map<std::string, Screen> screens;
    std::string peakScreen, lastLabel = "-";
    int frames = 0, sinceEntered = 0, peakFrame = 0, peakScreenFrame = 0;
    size_t mostSprites = 0, mostHeap = 0, mostOwn = 0;
    int mostOwnAt = 0;
    std::string mostOwnScreen;
    DrawList list;
    player.onFrame([&] {
        list.clear();
        game->stage().collectDrawList(list);
        if (pieces) {
            // As platform/web/web_host.cpp draws a frame.
            bands.clear();
            for (const PixelRect& rect : compositor.place(list, width, height, box.scale, box.offset, cache, f))
                appendBands(rect, size_t(1) << 18, bands);
            for (const PixelRect& rect : bands) compositor.drawPiece(piece, rect, cache, f);
        } else {
            compositor.draw(list, target, box.scale, box.offset, cache, f);
        }
        autoplay.watch();
        ++frames;
        // The sprites this frame draws, each once: what no cache rule can go below.
        std::map<std::tuple<const GraphicDef*, float, int>, size_t> own;
        for (const PlacedItem& item : compositor.current().items)
            if (item.graphic)
                own[{item.graphic, item.spriteScale, item.shareStep}] = size_t(item.width) * size_t(item.height) * 4;
        size_t ownBytes = 0;
        for (const auto& [key, bytes] : own) ownBytes += bytes;
        if (frames >= shownFrom && frames <= shownTo) {
            std::printf("frame %d cache %.1f own %.1f MiB:", frames, mib(cache.bytes()), mib(ownBytes));
            for (const auto& [key, bytes] : own)
                if (bytes > (size_t(1) << 19))
                    std::printf(" %s@%.2f=%.1f", std::get<0>(key)->name.c_str(), std::get<1>(key), mib(bytes));
            std::printf("\n");
        }
        if (ownBytes > mostOwn) {
            mostOwn = ownBytes;
            mostOwnAt = frames;
            mostOwnScreen = game->stage().screenLabel();
        }
        const std::string& label = game->stage().screenLabel();
        sinceEntered = label == lastLabel ? sinceEntered + 1 : 1;
        lastLabel = label;
        Screen& s = screens[label];
        ++s.frames;
        const size_t heap = heapInUse();
        s.mostSprites = std::max(s.mostSprites, cache.bytes());
        s.mostHeap = std::max(s.mostHeap, heap);
        mostHeap = std::max(mostHeap, heap);
        if (cache.bytes() > mostSprites) {
            mostSprites = cache.bytes();
            peakFrame = frames;
            peakScreen = label;
            peakScreenFrame = sinceEntered;
        }
    });
    const std::vector<std::string> failures = autoplay.run();
    for (const std::string& failure : failures) std::fprintf(stderr, "play_memory: %s\n", failure.c_str());
    if (perScreen)
        for (const auto& [label, s] : screens)
            std::printf("  %-24s frames %6d  sprites at most %6.1f MiB  heap at most %6.1f MiB\n",
                        label.empty() ? "logo" : label.c_str(), s.frames, mib(s.mostSprites), mib(s.mostHeap));
    std::printf("pixels=%dx%d budget_mib=%.1f frames=%d sprites_peak_mib=%.1f largest_frame_mib=%.1f at frame %d "
                "(%s, its frame %d) own_peak_mib=%.1f at frame %d (%s) heap_peak_mib=%.1f sprites_now_mib=%.1f heap_now_mib=%.1f rasterized=%zu "
                "evicted=%zu hash=%016llx",
                width, height, mib(budget), frames, mib(cache.stats().peakBytes), mib(mostSprites), peakFrame,
                peakScreen.empty() ? "logo" : peakScreen.c_str(), peakScreenFrame, mib(mostOwn), mostOwnAt,
                mostOwnScreen.empty() ? "logo" : mostOwnScreen.c_str(), mib(mostHeap), mib(cache.bytes()),
                mib(heapInUse()), cache.stats().rasterized, cache.stats().evicted,
                static_cast<unsigned long long>(autoplay.framesHash()));
    if (ll_wasm_heap_reserved)
        std::printf(" heap_peak_in_a_frame_mib=%.1f reserved_mib=%.1f", mib(ll_wasm_heap_most_in_use()),
                    mib(ll_wasm_heap_reserved()));
    std::printf("%s\n", failures.empty() ? "" : " FAILED");
    return failures.empty() ? 0 : 1;
}
