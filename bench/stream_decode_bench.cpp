// stream_decode_bench.cpp - what streaming the music costs the audio thread: one callback's
// worth of the mixer (2048 frames, 46 ms of sound) with the music streamed from its Ogg file,
// beside the same track held decoded in memory. A callback comes every 46 ms, so its time over
// 46 ms is the share of a core. (In a loop the decoder's tables stay in the cache; on the audio
// thread, woken 25 times a second, they do not: the program's own run is the figure to trust.)
#include "platform/desktop/ogg_sound.h"

#include "engine/audio/mixer.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace ll {
namespace {

const std::string kTrack = std::string(LL_SOUNDS_DIR) + "/bg1.ogg";

void mixCallbacks(benchmark::State& state, Mixer& mixer) {
    mixer.play("music", 1000, 0.4f);
    constexpr int kCallbackFrames = 2048;
    std::vector<float> out(2 * kCallbackFrames);
    for (auto _ : state) {
        mixer.mix(out.data(), kCallbackFrames);
        benchmark::DoNotOptimize(out.data());
    }
}

void BM_MusicStreamed(benchmark::State& state) {
    auto bytes = std::make_shared<const std::vector<uint8_t>>(readOggBytes(kTrack).value_or(std::vector<uint8_t>{}));
    const std::optional<OggInfo> info = probeOgg(*bytes, kTrack);
    if (!info) return state.SkipWithError("the track cannot be read");
    Mixer mixer;
    mixer.loadStream("music", info->channels, [bytes] { return openOggStream(bytes, kTrack); });
    mixCallbacks(state, mixer);
}
BENCHMARK(BM_MusicStreamed);

void BM_MusicInMemory(benchmark::State& state) {
    std::optional<Pcm16> pcm = readOgg(kTrack);
    if (!pcm) return state.SkipWithError("the track cannot be read");
    Mixer mixer;
    mixer.load("music", pcm->rate, pcm->channels, std::move(pcm->samples));
    mixCallbacks(state, mixer);
}
BENCHMARK(BM_MusicInMemory);

}  // namespace
}  // namespace ll

BENCHMARK_MAIN();
