// synth.h - the building blocks of the sound tool: oscillators, envelopes, filters, a plucked
// string, a reverb, and the finishing steps (fades, peak normalising).
//
// Everything is deterministic: randomness comes from Rng with a fixed seed, never from the
// clock, so the same build writes the same bytes every time. All sound here is mono float at
// kRate unless a type says otherwise; times are in seconds, frequencies in Hz.
// Depends on: engine/audio/wav.h (SoundData).
#pragma once

#include "engine/audio/wav.h"

#include <cstdint>
#include <numbers>
#include <vector>

namespace ll::soundgen {

constexpr int kRate = 44100;
constexpr double kPi = std::numbers::pi;

using Mono = std::vector<float>;

// Two channels of equal length.
struct Stereo {
    Mono left;
    Mono right;
};

// Frames in `seconds` (rounded to the nearest frame).
size_t framesOf(double seconds);
// The time of frame `n` in seconds.
inline double timeOf(size_t n) { return double(n) / kRate; }
// The frequency of a MIDI note number (69 is A4 = 440 Hz; fractions are detuning).
double noteHz(double note);

// A small fast generator (xorshift64*) with a fixed seed: the tool's only randomness.
class Rng {
public:
    explicit Rng(uint64_t seed) : m_state(seed * 0x9E3779B97F4A7C15ull + 1) {}
    uint32_t next();
    // Uniform in -1..1.
    float noise();
    // Uniform in 0..1.
    double unit();

private:
    uint64_t m_state;
};

// The running phase of an oscillator whose frequency may change every sample (glides,
// vibrato): next() returns the phase in cycles (0..1) and then advances it by one sample.
class Phasor {
public:
    double next(double hz);
    // sin of the next phase: a sine oscillator.
    float sine(double hz);

private:
    double m_cycles = 0;
};

// One cycle of a waveform made of harmonics, read with linear interpolation. Keeps the
// harmonic content fixed, so use it for notes whose top harmonic stays well below Nyquist.
class Wavetable {
public:
    // `amplitudes[n]` is the amplitude of harmonic n + 1 (sine phase).
    explicit Wavetable(const std::vector<double>& amplitudes);
    // The waveform at `phase` in cycles (any real number; only the fraction counts).
    float at(double phase) const;

private:
    std::vector<float> m_table;
};

// A state-variable filter (the trapezoidal "TPT" form: stable for any cut-off, cheap to sweep
// sample by sample). Low-, band- and high-pass outputs of one state.
class Svf {
public:
    struct Out {
        float low;
        float band;
        float high;
    };
    // Processes one sample with cut-off `hz` (clamped below Nyquist) and resonance `q` (0.5 is
    // gentle, 5 rings).
    Out step(float in, double hz, double q);

private:
    double m_ic1 = 0;
    double m_ic2 = 0;
};

// A one-pole low-pass (6 dB per octave), for softening and smoothing.
class OnePole {
public:
    explicit OnePole(double hz);
    float step(float in);

private:
    double m_a;
    double m_state = 0;
};

// Attack-decay envelope: a raised-cosine rise over `attack` to 1, then an exponential fall
// with time constant `decay`. 0 before t = 0.
double strike(double t, double attack, double decay);
// Attack-sustain-release gate of total `length`: rises over `attack`, holds 1, and falls to 0
// over the last `release` seconds (raised-cosine edges, so no corners).
double gate(double t, double length, double attack, double release);

// A plucked string (Karplus-Strong) `seconds` long at `hz`. `brightness` 0..1 colours the
// pluck, `sustain` 0..1 how long it rings (0.996 rings about a second at 440 Hz); the last
// 30 ms are faded so the note can be cut anywhere. The note peaks at 1.
Mono pluck(double hz, double seconds, double brightness, double sustain, Rng& rng);

// A struck bell or tine `seconds` long at `hz`: a fundamental ringing with time constant
// `decay` and three higher partials (2, 3 and an inharmonic 4.2 times the pitch) that die
// faster; `brightness` 0..1 scales those partials. A 2 ms attack keeps the strike click-free.
Mono bell(double hz, double seconds, double decay, double brightness);

// A small stereo room (eight damped combs and four all-passes a side). `size` 0..1 sets the
// length of the tail, `damping` 0..1 how fast highs die, `wet` the level of the room.
class Reverb {
public:
    Reverb(double size, double damping, double wet);
    // Adds the room's answer to (left, right) in place.
    void step(float& left, float& right);

private:
    struct Comb {
        std::vector<float> line;
        size_t at = 0;
        float filtered = 0;
    };
    struct AllPass {
        std::vector<float> line;
        size_t at = 0;
    };
    float run(std::vector<Comb>& combs, std::vector<AllPass>& passes, float in);

    std::vector<Comb> m_combsL, m_combsR;
    std::vector<AllPass> m_passesL, m_passesR;
    float m_feedback;
    float m_damping;
    float m_wet;
};

// Adds `source * gain` into `out` starting at frame `at`, growing `out` as needed.
void addAt(Mono& out, const Mono& source, size_t at, float gain = 1.0f);
// Raised-cosine fade in over `in` and out over `out` seconds; first and last sample end at 0.
void fadeEdges(Mono& sound, double in, double out);
// Scales so that the largest absolute sample is `peak`. Silence stays silence.
void normalizePeak(Mono& sound, float peak);
void normalizePeak(Stereo& sound, float peak);

// Packs the tool's sounds as 16-bit-ready SoundData at kRate.
SoundData toSound(const Mono& sound);
SoundData toSound(const Stereo& sound);

}  // namespace ll::soundgen
