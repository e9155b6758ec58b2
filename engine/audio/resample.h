// resample.h - changing the sample rate of a sound, done once when an asset is loaded.
//
// A windowed-sinc resampler (Blackman window, 16 zero crossings each side, the cut-off lowered
// to the new Nyquist frequency when the rate goes down, so nothing folds back as aliasing).
// It is exact enough for sound effects and music and far too slow for a live audio thread.
// For a stream there are two cheap ones, fit for the audio thread: resampledStream, linear
// interpolation, for sound that holds nothing near its Nyquist frequency (synthesized speech at
// 16 kHz, the spoken lines), not for music; and doubledRateStream, which doubles the rate with a
// half-band filter (flat to 10 kHz at 22050 Hz in, its images 70 dB down), for music.
// Depends on: wav.h (SoundData), mixer.h (StreamDecoder).
#pragma once

#include "engine/audio/mixer.h"
#include "engine/audio/wav.h"

#include <memory>

namespace ll {

// Returns `sound` at `rate` frames per second, same channels. The length scales with the
// rate (rounded to whole frames); what lies before the first and after the last sample counts
// as silence. A sound already at `rate` is returned unchanged. Asserts rate > 0 and a valid
// input rate.
SoundData resample(const SoundData& sound, int rate);

// A decoder that reads `in` (frames of `channels` channels at `inRate`) and gives its frames at
// `outRate`, linearly interpolated; the sound's end fades into one frame of silence. A broken
// input reads as broken (-1). Allocates only here, never in read(). Asserts positive rates and 1
// or 2 channels.
std::unique_ptr<StreamDecoder> resampledStream(std::unique_ptr<StreamDecoder> in, int channels, int inRate, int outRate);

// A decoder that reads `in` (frames of `channels` channels) and gives twice as many frames, at
// twice its rate: each input frame as it is (to the bit), then the one half-way to the next, from
// the 16 input frames on each side (a Kaiser-windowed sinc). Made for a sound that loops: a
// rewind() once the end has been read goes on from where the end left off, so a loop point
// sounds as the sound played twice over, without a seam; the frames half-way past the end take
// the sound's first frames as what follows (the loop's own continuation). A rewind() at any other
// time starts afresh. The first pass starts from silence before its first frame. A broken input
// reads as broken (-1). Allocates only here, never in read(). Asserts 1 or 2 channels.
std::unique_ptr<StreamDecoder> doubledRateStream(std::unique_ptr<StreamDecoder> in, int channels);

}  // namespace ll
