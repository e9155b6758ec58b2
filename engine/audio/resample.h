// resample.h - changing the sample rate of a sound, done once when an asset is loaded.
//
// A windowed-sinc resampler (Blackman window, 16 zero crossings each side, the cut-off lowered
// to the new Nyquist frequency when the rate goes down, so nothing folds back as aliasing).
// It is exact enough for sound effects and music and far too slow for a live audio thread.
// Depends on: wav.h (SoundData).
#pragma once

#include "engine/audio/wav.h"

namespace ll {

// Returns `sound` at `rate` frames per second, same channels. The length scales with the
// rate (rounded to whole frames); what lies before the first and after the last sample counts
// as silence. A sound already at `rate` is returned unchanged. Asserts rate > 0 and a valid
// input rate.
SoundData resample(const SoundData& sound, int rate);

}  // namespace ll
