// screen_frames.cpp - what the window's software compositor does on a screen of the game, frame
// by frame, on the headless clock: the damaged rectangles, how many items each damaged pixel
// draws, and the CPU time the window's compositor takes (placing, matching and drawing). The window is the one the desktop opens
// on a 1280 x 800 display (1177 x 736 pixels, the design area scaled by 0.92).
//
//   screen_frames [--assets DIR] [--screen start|menu|lesson1..lesson4] [--seconds 10] [--frames-shown 0] [--item-costs 1] [--swapped 1]
//                 [--timeline 1] [--frame-costs 1]
//
// --item-costs 1 also prints, for the last frame, the CPU time of drawing each item over its own
// box (alone, repeated), turned ones marked, and the sums of turned and upright items; --swapped 1
// draws with red and blue swapped, as into an X window's surface.
// lessonK is lesson K's first page (the menu's order, every lesson open). quiet_steps counts the
// steps the stage found would change nothing (Stage::quietSteps), which a window sleeps through.
// --timeline 1 prints a character a frame, 96 to a line (4 s): '#' a frame that redrew something,
// '-' a step that was not quiet but redrew nothing (a piece moving by less than a pixel), '.' a
// quiet step; --frame-costs 1 prints each frame that redrew something, its time and pixels.
// Prints one summary line; --frames-shown N also prints the first N frames' items (which of them
// changed) and the rectangles redrawn with the items under each. Not part of ./test.
#include "bench/bench_game.h"
#include "engine/render/font.h"
#include "engine/render/software_compositor.h"
#include "platform/headless/scenario.h"
#include "platform/shared/letterbox.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

using namespace ll;

namespace {
// This thread's CPU time, in ms: steadier than the wall clock on a busy machine.
double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}
}  // namespace

int main(int argc, char** argv) {
    std::string assets = LL_ASSET_DIR, screen = "start";
    double seconds = 10;
    int shown = 0;
    bool itemCosts = false, swapped = false, timeline = false, frameCosts = false;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        if (arg == "--assets") assets = argv[i + 1];
        else if (arg == "--screen") screen = argv[i + 1];
        else if (arg == "--seconds") seconds = std::atof(argv[i + 1]);
        else if (arg == "--frames-shown") shown = std::atoi(argv[i + 1]);
        else if (arg == "--item-costs") itemCosts = std::atoi(argv[i + 1]) != 0;
        else if (arg == "--swapped") swapped = std::atoi(argv[i + 1]) != 0;
        else if (arg == "--timeline") timeline = std::atoi(argv[i + 1]) != 0;
        else if (arg == "--frame-costs") frameCosts = std::atoi(argv[i + 1]) != 0;
    }
    BenchGame bench(assets, {"--all-lessons-open"});
    if (!bench.game) return 1;
    const FontSet* f = bench.fontSet();
    HeadlessPlayer& player = bench.player;
    std::unique_ptr<Game>& game = bench.game;
    Scenario s(player, [](const std::string& m) { std::fprintf(stderr, "%s\n", m.c_str()); });
    s.waitForLabel("startpage", std::chrono::milliseconds(5000));
    s.wait(std::chrono::milliseconds(3000));
    if (screen == "menu" || screen.rfind("lesson", 0) == 0) {
        s.tap("playbut");
        s.wait(std::chrono::milliseconds(2000));
    }
    if (screen.rfind("lesson", 0) == 0) {
        s.tap("Mc" + screen.substr(6));
        s.wait(std::chrono::milliseconds(4000));
    }

    const int w = 1177, h = 736;
    const Letterbox box = Letterbox::fit(w, h);
    Image target = Image::blank(w, h);
    SpriteCache cache(size_t(16) << 20), probeCache(size_t(16) << 20);
    cache.setRedBlueSwapped(swapped);  // as the window keeps its sprites
    IncrementalCompositor compositor;
    PlacedFrame last;
    int frames = 0, drawn = 0, quiet = 0;  // quiet: steps the stage passes without a change
    bool quietBefore = false;
    int64_t area = 0, layered = 0;
    double totalMs = 0, stillMs = 0;  // all frames; of them, those that redrew nothing
    player.onFrame([&] {
        DrawList list;
        game->stage().collectDrawList(list);
        PlacedFrame probe = placeFrame(list, w, h, box.scale, box.offset, probeCache, f);
        const double t1 = cpuMs();
        PixelTarget into(target);
        into.redBlueSwapped = swapped;
        const std::vector<PixelRect>& rects = compositor.draw(list, into, box.scale, box.offset, cache, f);
        const double ms = cpuMs() - t1;
        totalMs += ms;
        if (rects.empty()) stillMs += ms;
        for (const PixelRect& r : rects) {
            area += r.area();
            for (const PlacedItem& item : probe.items) layered += item.box.intersected(r).area();
        }
        if (frames < shown) {
            std::printf("frame %d: %zu items\n", frames + 1, probe.items.size());
            for (size_t i = 0; i < probe.items.size(); ++i) {
                const PlacedItem& it = probe.items[i];
                const Matrix& m = it.imageToTarget;
                std::printf("  item %zu %s at %d,%d %dx%d alpha %.2f matrix %.3f %.3f %.3f %.3f %.2f %.2f%s\n", i,
                            it.graphic ? it.graphic->name.c_str() : "(bitmap)", it.box.x0, it.box.y0,
                            it.box.x1 - it.box.x0, it.box.y1 - it.box.y0, it.alpha, m.a, m.b, m.c, m.d, m.tx, m.ty,
                            i < last.items.size() && last.items[i].sameLook(it) ? "" : " changed");
            }
        }
        if (frames < shown) {
            std::printf("  %zu rectangles redrawn\n", rects.size());
            for (const PixelRect& r : rects) {
                std::printf("  rectangle %d,%d %dx%d over items", r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
                for (size_t i = 0; i < probe.items.size(); ++i)
                    if (!probe.items[i].box.intersected(r).empty()) std::printf(" %zu", i);
                std::printf("\n");
            }
        }
        last = std::move(probe);
        if (timeline) {
            std::putchar(!rects.empty() ? '#' : quietBefore ? '.' : '-');
            if ((frames + 1) % 96 == 0) std::putchar('\n');
        }
        quietBefore = game->stage().quietSteps(1) == 1;  // of the step that makes the next frame
        quiet += quietBefore;
        if (frameCosts && !rects.empty()) {
            int64_t drawnPx = 0;
            for (const PixelRect& r : rects) drawnPx += r.area();
            std::printf("frame %d drawn in %.3f ms: %lld px in %zu rectangles\n", frames + 1, ms,
                        static_cast<long long>(drawnPx), rects.size());
        }
        ++frames;
        drawn += !rects.empty();
    });
    player.run(seconds * 1000);
    if (itemCosts) {
        // Each item of the last frame drawn alone over its box, as a damaged rectangle there
        // draws it (the window's cache: turned sprites where it holds them).
        const PlacedFrame& lastDrawn = compositor.current();
        double turned = 0, upright = 0;
        constexpr int kRepeats = 200;
        for (const PlacedItem& it : lastDrawn.items) {
            PlacedFrame alone = lastDrawn;
            alone.items.assign(1, it);
            int dx = 0, dy = 0;
            const bool whole = placesWholePixels(it.imageToTarget, it.width, it.height, dx, dy);
            const double t0 = cpuMs();
            for (int r = 0; r < kRepeats; ++r) compositeRects(alone, target, std::span<const PixelRect>(&it.box, 1), cache, f);
            const double us = (cpuMs() - t0) * 1000 / kRepeats;
            (whole ? upright : turned) += us;
            std::printf("  cost %-32s %7.1f us over %lld px%s\n", it.graphic ? it.graphic->name.c_str() : "(bitmap)", us,
                        static_cast<long long>(it.box.area()), whole ? "" : it.turned ? " turned, copied" : " turned");
        }
        std::printf("item costs: turned %.1f us, upright %.1f us (each with its box filled first)\n", turned, upright);
    }
    std::printf("screen=%s frames=%d drawn=%d damaged_px_per_frame=%.0f (%.1f %% of the window) items_per_damaged_px=%.2f "
                "draw_ms_per_frame=%.3f draw_ms_per_still_frame=%.3f sprite_cache_kb=%zu sprites=%zu rasterized=%zu "
                "turned_kb=%zu turned_made=%zu evicted=%zu quiet_steps=%d\n",
                screen.c_str(), frames, drawn, double(area) / frames, 100.0 * double(area) / frames / (w * h),
                area ? double(layered) / double(area) : 0.0, totalMs / frames,
                frames > drawn ? stillMs / (frames - drawn) : 0.0, cache.bytes() >> 10, cache.size(), cache.stats().rasterized,
                cache.turnedBytes() >> 10, cache.stats().turned, cache.stats().evicted, quiet);
    return 0;
}
