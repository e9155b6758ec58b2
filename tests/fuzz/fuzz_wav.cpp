// Fuzz target: the WAV reader of the sound assets.
#include "engine/audio/wav.h"
#include "engine/core/log.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// Decodes the raw input as a WAV and aborts if an accepted sound breaks the rate or length limits;
// input the decoder rejects just returns.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ll::LogCapture quiet;
    std::optional<ll::SoundData> sound = ll::decodeWav({data, size}, "fuzz.wav");
    // A rate or length exactly at its limit passes.
    if (sound && (sound->rate < int(ll::kMinWavRate) || sound->rate > int(ll::kMaxWavRate) ||
                  sound->seconds() > ll::kMaxWavSeconds))
        std::abort();
    return 0;
}
