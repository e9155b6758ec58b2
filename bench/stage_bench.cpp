// stage_bench.cpp - the cost of one frame step of the stage on a stress scene: 1,000 clips
// (most of them playing a tweened timeline), 200 running motions, 100 pending timers, and a
// stage move handler that hit-tests a carried piece against 50 targets on every pointer move.
#include "engine/art/library.h"
#include "engine/stage/stage.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace ll {
namespace {

// Each clip gets a layer of its own, because every one of them fills the whole of Root and two
// spans on one layer may not overlap. The clips stand on a grid of 40 columns, 30 apart, with rows
// 28 apart: clip 999 is in column 39 of row 24, at x 1210 and y 712.
std::string stressArt(int clips) {
    std::string layers;
    for (int i = 0; i < clips; ++i) {
        if (i) layers += ",";
        layers += R"({"spans": [{"clip": "Spinner", "name": "s)" + std::to_string(i) + R"(", "x": )" +
                  std::to_string(40 + (i % 40) * 30) + R"(, "y": )" + std::to_string(40 + (i / 40) * 28) + "}]}";
    }
    return R"({
      "graphics": {"dot": {"shapes": [{"circle": [0, 0, 12], "fill": "#ffaa00", "stroke": "#663300", "width": 3}]}},
      "clips": {
        "Spinner": {"frames": 24, "layers": [{"spans": [{"frames": [1, 24], "graphic": "dot", "tween": true,
                      "keys": [{"frame": 12, "rotation": 180, "scale": 1.3, "tween": true}, {"frame": 24, "rotation": 360}]}]}]},
        "Root": {"layers": [)" +
           layers + "]}}}";
}

// Members are destroyed in reverse order, so the stage goes before the registry and the library it
// was built from. The move handler captures `this`, so a scene must stay where it was constructed.
struct StressScene {
    OperationRegistry ops;
    std::optional<Library> library;
    std::unique_ptr<Stage> stage;
    double clock = 0;
    int hits = 0;

    StressScene() {
        auto result = Library::load({{"stress.json", stressArt(1000)}}, ops, nullptr);
        if (!result.ok()) {
            std::fprintf(stderr, "%s\n", result.errors.front().c_str());
            std::abort();
        }
        library = std::move(result.library);
        stage = std::make_unique<Stage>(*library->clip("Root"), ops);
        stage->start();
        stage->advanceTo(0);
        std::vector<Clip*> spinners = stage->root().children();
        for (int i = 0; i < 200; ++i)
            stage->motions().slide(*spinners[size_t(i)], i % 2 ? SlideAxis::X : SlideAxis::Y, 600, 1e6);
        // The clock grows by about 41.7 a frame, so a delay of 1e12 is some 24 billion frames long
        // and the timers stay pending for the whole run.
        for (int i = 0; i < 100; ++i) stage->after(1e12, [] {});
        Clip* carried = spinners.back();
        stage->follow(*carried);
        // Clips 200 to 249: neither the 200 sliding ones nor the carried one, which is the last.
        std::vector<Clip*> targets(spinners.begin() + 200, spinners.begin() + 250);
        stage->addHandler(nullptr, EventType::Move, "moveFun", [this, carried, targets](Event&) {
            for (Clip* t : targets)
                if (carried->hitTest(*t)) ++hits;
        });
    }

    // The pointer moves before the clock does. The remainders keep it within x 100..1099 and y
    // 300..499: step 1150 puts it at (250, 450).
    void frame(int i) {
        stage->pointerMove({float(100 + i % 1000), float(300 + i % 200)});
        clock += 1000.0 / 24;
        stage->advanceTo(clock);
    }
};

void BM_FrameStepStressScene(benchmark::State& state) {
    StressScene scene;
    int i = 0;
    for (auto _ : state) scene.frame(i++);
    state.counters["clips"] = double(scene.stage->liveClipCount());
    state.counters["motions"] = double(scene.stage->motions().running());
    state.counters["timers"] = double(scene.stage->pendingTimers());
    benchmark::DoNotOptimize(scene.hits);
}
BENCHMARK(BM_FrameStepStressScene)->Unit(benchmark::kMicrosecond);

void BM_DrawListStressScene(benchmark::State& state) {
    StressScene scene;
    DrawList list;
    // The stage is not advanced here, so the iterations collect the same unchanged scene into one
    // list.
    for (auto _ : state) {
        scene.stage->collectDrawList(list);
        benchmark::DoNotOptimize(list.items.data());
    }
    state.counters["items"] = double(list.items.size());
}
BENCHMARK(BM_DrawListStressScene)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ll

BENCHMARK_MAIN();
