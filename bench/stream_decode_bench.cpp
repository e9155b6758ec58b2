// stream_decode_bench.cpp - what streaming the music costs the audio thread: one callback's
// worth of the mixer (2048 frames, 46 ms of sound) with the music streamed from its Ogg file
// (at half the mixer's rate, as it ships, its rate doubled as it plays), beside the same track
// held decoded in memory. A callback comes every 46 ms, so its time over 46 ms is the share of a
// core. (In a loop the decoder's tables stay in the cache; on the audio thread, woken 22 times a
// second, they do not: the program's own run, bench/music_thread, is the figure to trust.)
//   build/release/bench/stream_decode_bench [--benchmark_filter=...]
//   LL_BENCH_SOUNDS=DIR ...   (the tracks of another build's assets)
#include "platform/desktop/ogg_sound.h"

#include "engine/audio/mixer.h"
#include "engine/audio/resample.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace ll {
namespace {

std::string track(const char* name) {
    const char* dir = std::getenv("LL_BENCH_SOUNDS");
    return std::string(dir ? dir : LL_SOUNDS_DIR) + "/" + name + ".ogg";
}

void mixCallbacks(benchmark::State& state, Mixer& mixer) {
    mixer.play("music", 1000, 0.4f);
    constexpr int kCallbackFrames = 2048;
    std::vector<float> out(2 * kCallbackFrames);
    for (auto _ : state) {
        mixer.mix(out.data(), kCallbackFrames);
        benchmark::DoNotOptimize(out.data());
    }
}

void BM_MusicStreamed(benchmark::State& state, const char* name) {
    const std::string path = track(name);
    auto bytes = std::make_shared<const std::vector<uint8_t>>(readOggBytes(path).value_or(std::vector<uint8_t>{}));
    const std::optional<OggInfo> info = probeOgg(*bytes, path);
    if (!info || (info->rate != Mixer::kRate && 2 * info->rate != Mixer::kRate))
        return state.SkipWithError("the track cannot be read");
    Mixer mixer;
    const int channels = info->channels;
    const bool doubled = info->rate != Mixer::kRate;
    mixer.loadStream("music", channels, [bytes, path, channels, doubled]() -> std::unique_ptr<StreamDecoder> {
        std::unique_ptr<StreamDecoder> stream = openOggStream(bytes, path);
        return stream && doubled ? doubledRateStream(std::move(stream), channels) : std::move(stream);
    });
    mixCallbacks(state, mixer);
}
BENCHMARK_CAPTURE(BM_MusicStreamed, bg1, "bg1");
BENCHMARK_CAPTURE(BM_MusicStreamed, bg2, "bg2");

void BM_MusicInMemory(benchmark::State& state) {
    std::optional<Pcm16> pcm = readOgg(track("bg1"));
    if (!pcm) return state.SkipWithError("the track cannot be read");
    Mixer mixer;
    mixer.load("music", pcm->rate, pcm->channels, std::move(pcm->samples));
    mixCallbacks(state, mixer);
}
BENCHMARK(BM_MusicInMemory);

}  // namespace
}  // namespace ll

BENCHMARK_MAIN();
