// render_bench.cpp - rasterizer throughput on typical graphics of the game (a gradient button
// with a thick outline and an icon, a cloud of circles, a text label, a letter drawn as strokes),
// and one software composite of a full 1280 x 800 frame of 300 cached sprites.
// Depends on: engine/render (sprite, sprite cache, software compositor, fonts, measure), the
// shape builders of the renderer's tests.
#include "engine/render/font.h"
#include "engine/render/measure.h"
#include "engine/render/software_compositor.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_cache.h"
#include "tests/engine/render/shapes.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

namespace ll {
namespace {

using namespace test;

constexpr Color kInk{0x2b, 0x2b, 0x3a, 255};
constexpr Color kWhite{255, 255, 255, 255};

GraphicDef withBounds(GraphicDef g, const FontSet* fonts) {
    g.bounds = graphicBounds(g, fonts);
    return g;
}

// A round 120-unit button: gradient body, thick dark outline, a white play icon.
GraphicDef button() {
    ShapeDef body = stroked(rectShape(-60, -60, 120, 120, 36), kInk, 10);
    body.fill = linear({0, -60}, {0, 60}, {0xff, 0xb3, 0x47, 255}, {0xf0, 0x6a, 0x1c, 255});
    ShapeDef icon = stroked(filled(pathShape("M-18 -28 L30 0 L-18 28 Z"), kWhite), kWhite, 8);
    return withBounds(graphic({body, icon}, "button"), nullptr);
}

// Seven overlapping puffs with a shadow: about 220 x 110 units.
GraphicDef cloud() {
    std::vector<ShapeDef> shapes = {filled(ellipseShape(0, 40, 100, 18), {0xd6, 0xea, 0xf5, 255})};
    const float puffs[7][3] = {{-80, 20, 30}, {-45, -5, 42}, {0, -20, 52}, {48, -2, 40}, {85, 20, 28}, {-20, 22, 34}, {30, 24, 32}};
    for (const auto& p : puffs) shapes.push_back(filled(circleShape(p[0], p[1], p[2]), kWhite));
    return withBounds(graphic(shapes, "cloud"), nullptr);
}

GraphicDef label(const FontSet* fonts) {
    ShapeDef t = stroked(filled(textShape("Colours", 0, 0, 44, TextAlign::Centre, true), kWhite), kInk, 4);
    return withBounds(graphic({t}, "label"), fonts);
}

// A school-print "a", 100 units high: the bowl as an arc and the stem, as thick strokes.
GraphicDef letter() {
    return withBounds(graphic({stroked(pathShape("M30 -20 A30 30 0 1 0 30 20"), kInk, 16),
                               stroked(pathShape("M30 -34 V40"), kInk, 16)},
                              "letter"),
                      nullptr);
}

// A small five-pointed star, 80 units across.
GraphicDef star() {
    ShapeDef s = pathShape("M0 -40 L11.8 -16.2 L38 -12.4 L19 6.2 L23.5 32.4 L0 20 L-23.5 32.4 L-19 6.2 L-38 -12.4 L-11.8 -16.2 Z");
    return withBounds(graphic({stroked(filled(s, {0xff, 0xd2, 0x3f, 255}), kInk, 5)}, "star"), nullptr);
}

GraphicDef sky() {
    ShapeDef r = rectShape(0, 0, 1280, 800);
    r.fill = linear({0, 0}, {0, 800}, {0x6c, 0xc4, 0xf0, 255}, {0xd4, 0xf0, 0xff, 255});
    return withBounds(graphic({r}, "sky"), nullptr);
}

GraphicDef hills() {
    ShapeDef back = filled(pathShape("M0 800 V520 Q320 380 700 540 T1280 480 V800 Z"), {0x7c, 0xc8, 0x5a, 255});
    ShapeDef front = stroked(filled(pathShape("M0 800 V640 Q400 520 820 650 T1280 610 V800 Z"), {0x4f, 0xae, 0x3c, 255}),
                             {0x3a, 0x8a, 0x2c, 255}, 6);
    return withBounds(graphic({back, front}, "hills"), nullptr);
}

const FontSet* fonts() {
    static const std::optional<FontSet> set = FontSet::load("/usr/share/fonts/truetype/andika");
    return set ? &*set : nullptr;
}

void rasterize(benchmark::State& state, const GraphicDef& g, float share, const FontSet* f) {
    int64_t pixels = 0;
    for (auto _ : state) {
        Sprite s = rasterizeGraphic(g, 1, share, f);
        pixels += int64_t(s.image.width) * s.image.height;
        benchmark::DoNotOptimize(s.image.rgba.data());
    }
    state.counters["sprite_px"] = benchmark::Counter(double(pixels) / double(state.iterations()));
    state.SetItemsProcessed(pixels);
}

void BM_RasterizeButton(benchmark::State& state) { rasterize(state, button(), 1, nullptr); }
void BM_RasterizeCloud(benchmark::State& state) { rasterize(state, cloud(), 1, nullptr); }
void BM_RasterizeLetterStrokes(benchmark::State& state) { rasterize(state, letter(), 0.6f, nullptr); }
void BM_RasterizeTextLabel(benchmark::State& state) {
    if (!fonts()) {
        state.SkipWithError("Andika is not installed");
        return;
    }
    rasterize(state, label(fonts()), 1, fonts());
}
BENCHMARK(BM_RasterizeButton)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RasterizeCloud)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RasterizeLetterStrokes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RasterizeTextLabel)->Unit(benchmark::kMicrosecond);

// A busy screen: the sky and the hills over the whole frame, then 298 sprites scattered over
// it: buttons, clouds, stars, letters and labels; one in ten at partial alpha, one in twenty
// turned (sampled), two flashed by a colour transform. All sprites cached before timing.
void BM_CompositeFrame300Sprites(benchmark::State& state) {
    const FontSet* f = fonts();
    static const GraphicDef kSky = sky(), kHills = hills(), kButton = button(), kCloud = cloud(), kStar = star(),
                            kLetter = letter(), kLabel = label(f);
    const GraphicDef* kinds[] = {&kButton, &kCloud, &kStar, &kLetter, &kLabel};
    DrawList list;
    auto add = [&](const GraphicDef& g, Matrix m) -> DrawItem& {
        DrawItem item;
        item.graphic = &g;
        item.world = m;
        list.items.push_back(item);
        return list.items.back();
    };
    add(kSky, {});
    add(kHills, {});
    uint32_t seed = 12345;
    auto next = [&](int range) {
        seed = seed * 1664525u + 1013904223u;
        return int((seed >> 8) % uint32_t(range));
    };
    for (int i = 0; i < 298; ++i) {
        Matrix m = Matrix::translation(float(40 + next(1200)), float(40 + next(720)));
        if (i % 20 == 7) {
            float a = float(next(628)) / 100;
            m = m * Matrix{std::cos(a), std::sin(a), -std::sin(a), std::cos(a), 0, 0};
        }
        DrawItem& item = add(*kinds[i % 5], m);
        if (i % 10 == 3) item.alpha = 0.6f;
        if (i == 100 || i == 200) item.colour = {1, 1, 1, 1, 180, 180, 180, 0};
    }
    SpriteCache cache;
    Image target = Image::blank(1280, 800);
    composite(list, target, 1, {0, 0}, cache, f);
    composite(list, target, 1, {0, 0}, cache, f);  // settles nothing here, but keeps it fair
    size_t rasterized = cache.stats().rasterized;
    for (auto _ : state) {
        composite(list, target, 1, {0, 0}, cache, f);
        benchmark::DoNotOptimize(target.rgba.data());
    }
    if (cache.stats().rasterized != rasterized) state.SkipWithError("sprites were rasterized while timing");
    state.counters["sprites"] = double(list.items.size());
    state.counters["cache_MB"] = double(cache.bytes()) / (1 << 20);
}
BENCHMARK(BM_CompositeFrame300Sprites)->Unit(benchmark::kMillisecond);

// Turned sprites, as a screen's rotating and waving figures are drawn: a button and a cloud, each
// turned through a range of angles, sampled bilinearly onto the sky, fully opaque (argument 100)
// or at a quarter alpha (25).
void BM_DrawTurnedSprites(benchmark::State& state) {
    static const GraphicDef kButton = button(), kCloud = cloud();
    const float alpha = float(state.range(0)) / 100;
    SpriteCache cache;
    const Sprite* sprites[] = {&cache.get(kButton, 1, 1, nullptr), &cache.get(kCloud, 1, 1, nullptr)};
    Image target = Image::blank(1280, 800);
    uint8_t sky[4];
    premultiply({0x6c, 0xc4, 0xf0, 255}, sky);
    for (size_t i = 0; i < target.rgba.size(); i += 4) std::memcpy(&target.rgba[i], sky, 4);
    int64_t pixels = 0;
    for (auto _ : state) {
        for (int i = 0; i < 24; ++i) {
            const Sprite& s = *sprites[i % 2];
            const float a = 0.05f + 0.25f * float(i);
            const Matrix m = Matrix::translation(float(120 + (i % 6) * 200), float(120 + (i / 6) * 180)) *
                             Matrix{std::cos(a), std::sin(a), -std::sin(a), std::cos(a), 0, 0} *
                             Matrix::translation(-float(s.image.width) / 2, -float(s.image.height) / 2);
            drawImage(target, s.image, m, alpha, {}, {0, 0, 1280, 800}, &s.spans);
            pixels += int64_t(s.image.width) * s.image.height;
        }
        benchmark::DoNotOptimize(target.rgba.data());
    }
    state.SetItemsProcessed(pixels);
}
BENCHMARK(BM_DrawTurnedSprites)->Arg(100)->Arg(25)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ll

BENCHMARK_MAIN();
