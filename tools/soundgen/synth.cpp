// synth.cpp - oscillators, envelopes, filters, the plucked string and the reverb.
// Depends on: synth.h.
#include "tools/soundgen/synth.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace ll::soundgen {

namespace {
// Sound is computed here as float samples at kRate. pluck() and bell() render whole notes and end
// them with gate(), while the oscillators, filters and reverb work one sample at a time and keep
// state between calls, so each object must be fed a single stream in sample order. Notes can then
// be summed with addAt(), which does not limit the level. fadeEdges() and normalizePeak() finish
// the result before toSound() packs it, since packing does no scaling of its own.
constexpr size_t kTableSize = 4096;
}  // namespace

// Negative times count as zero, so the cast to an unsigned size cannot wrap; 0.5 s gives 22050
// frames.
size_t framesOf(double seconds) { return size_t(std::llround(std::max(0.0, seconds) * kRate)); }

// Twelve notes double the frequency: note 81 gives 880 Hz, note 57 gives 220 Hz.
double noteHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// A state of zero would stay zero forever, which is why the constructor adds 1: seed 0 then still
// yields a sequence. The upper 32 bits of the product are returned.
uint32_t Rng::next() {
    m_state ^= m_state >> 12;
    m_state ^= m_state << 25;
    m_state ^= m_state >> 27;
    return uint32_t((m_state * 0x2545F4914F6CDD1Dull) >> 32);
}

float Rng::noise() { return float(next() / 2147483648.0 - 1.0); }

double Rng::unit() { return next() / 4294967296.0; }

double Phasor::next(double hz) {
    const double now = m_cycles;
    m_cycles += hz / kRate;
    // Wrapping every sample keeps the phase small, so precision does not fade over long sounds;
    // floor also wraps a negative frequency correctly.
    m_cycles -= std::floor(m_cycles);
    return now;
}

float Phasor::sine(double hz) { return float(std::sin(2 * kPi * next(hz))); }

Wavetable::Wavetable(const std::vector<double>& amplitudes) : m_table(kTableSize + 1) {
    // The table holds one entry beyond the cycle, equal to the first up to rounding, so at() can
    // read i + 1 without wrapping.
    for (size_t i = 0; i <= kTableSize; ++i) {
        const double phase = 2 * kPi * double(i) / kTableSize;
        double sum = 0;
        for (size_t n = 0; n < amplitudes.size(); ++n) sum += amplitudes[n] * std::sin(double(n + 1) * phase);
        m_table[i] = float(sum);
    }
}

float Wavetable::at(double phase) const {
    const double position = (phase - std::floor(phase)) * kTableSize;
    // A tiny negative phase can round to a fraction of exactly 1, giving position 4096. The clamp
    // then picks i = 4095 with frac = 1, which reads the extra last entry.
    const size_t i = std::min(size_t(position), kTableSize - 1);
    const float frac = float(position - double(i));
    return m_table[i] + (m_table[i + 1] - m_table[i]) * frac;
}

Svf::Out Svf::step(float in, double hz, double q) {
    // The tangent makes the digital cut-off land on hz. It grows without bound towards Nyquist, so
    // the cut-off is held to at most 19845 Hz.
    const double g = std::tan(kPi * std::clamp(hz, 10.0, 0.45 * kRate) / kRate);
    const double k = 1.0 / q;
    const double a1 = 1.0 / (1.0 + g * (g + k));
    const double a2 = g * a1;
    const double a3 = g * a2;
    const double v3 = in - m_ic2;
    const double v1 = a1 * m_ic1 + a2 * v3;
    const double v2 = m_ic2 + a2 * m_ic1 + a3 * v3;
    // Both integrator states are updated only after v1 (band) and v2 (low) have been solved from
    // the old ones; updating earlier would mix two samples.
    m_ic1 = 2 * v1 - m_ic1;
    m_ic2 = 2 * v2 - m_ic2;
    return {float(v2), float(v1), float(in - k * v1 - v2)};
}

// The coefficient is the share of the remaining gap closed per sample, so a steady input is
// reached with a time constant of 1 / (2 pi hz) seconds and passes at gain 1.
OnePole::OnePole(double hz) : m_a(1.0 - std::exp(-2 * kPi * hz / kRate)) {}

float OnePole::step(float in) {
    m_state += m_a * (in - m_state);
    return float(m_state);
}

double strike(double t, double attack, double decay) {
    if (t < 0) return 0;
    // With an attack of 0 this branch is never taken, so there is no division by zero. Both
    // branches give 1 at t = attack, so the curve has no jump.
    if (t < attack) return 0.5 - 0.5 * std::cos(kPi * t / attack);
    return std::exp(-(t - attack) / decay);
}

double gate(double t, double length, double attack, double release) {
    if (t < 0 || t >= length) return 0;
    double g = 1;
    if (t < attack) g = 0.5 - 0.5 * std::cos(kPi * t / attack);
    const double toEnd = length - t;
    // The release multiplies the attack, so when the two overlap in a short note the gain stays
    // below 1 but remains smooth. With length 1 and release 0.2, t = 0.9 gives 0.5.
    if (toEnd < release) g *= 0.5 - 0.5 * std::cos(kPi * toEnd / release);
    return g;
}

Mono pluck(double hz, double seconds, double brightness, double sustain, Rng& rng) {
    const size_t frames = framesOf(seconds);
    Mono out(frames, 0.0f);
    // The loop's delay is the period; the two-point average in the loop adds half a sample.
    const double delay = double(kRate) / hz - 0.5;
    // One period of softened noise starts the string; after that only the feedback sounds. At 440
    // Hz the delay is 99.73 samples and the burst 100.
    const size_t burst = size_t(std::ceil(delay));
    OnePole soften(200 + 9000 * brightness);
    for (size_t n = 0; n < frames; ++n) {
        double x = n < burst ? soften.step(rng.noise()) : 0.0;
        const double back = double(n) - delay;
        // Waiting for back >= 1 keeps out[i - 1] inside the buffer. The delay must exceed one
        // sample (hz below 29400) so that out[i + 1] is already written.
        if (back >= 1) {
            const size_t i = size_t(back);
            const double frac = back - double(i);
            const double a = out[i] + (out[i + 1] - out[i]) * frac;
            const double b = out[i - 1] + (out[i] - out[i - 1]) * frac;
            // a and b lie one sample apart, and their average damps highs more than lows, so the
            // tone mellows as it rings. A sustain above 1 could make the loop grow.
            x += sustain * 0.5 * (a + b);
        }
        out[n] = float(x);
    }
    const double release = std::min(0.03, seconds / 2);
    for (size_t n = 0; n < frames; ++n) out[n] *= float(gate(timeOf(n), seconds, 0.0, release));
    // How loud the loop rings depends on pitch and colour; a fixed peak makes it an instrument.
    normalizePeak(out, 1.0f);
    return out;
}

Mono bell(double hz, double seconds, double decay, double brightness) {
    struct Partial {
        double ratio;
        double level;
        double decayShare;
    };
    const Partial partials[] = {{1.0, 1.0, 1.0}, {2.0, 0.35, 0.5}, {3.0, 0.12, 0.3}, {4.2, 0.06, 0.2}};
    Mono out(framesOf(seconds), 0.0f);
    // A short release so a bell cut before it has died away does not click.
    const double release = std::min(0.02, seconds / 2);
    for (const Partial& p : partials) {
        // Brightness leaves the fundamental alone. The partials simply add up, so at brightness 1
        // the peak may exceed 1; unlike pluck(), the result is not normalised.
        const double level = p.ratio == 1.0 ? p.level : p.level * brightness;
        // Partials that would alias are left out.
        if (level <= 0 || hz * p.ratio > 0.45 * kRate) continue;
        const double step = 2 * kPi * hz * p.ratio / kRate;
        for (size_t n = 0; n < out.size(); ++n) {
            const double t = timeOf(n);
            out[n] += float(level * std::sin(step * double(n)) * strike(t, 0.002, decay * p.decayShare) *
                            gate(t, seconds, 0.0, release));
        }
    }
    return out;
}

// Size 0 to 1 maps to a feedback of 0.7 to 0.98; it must stay below 1 or the echoes would never
// die away.
Reverb::Reverb(double size, double damping, double wet)
    : m_feedback(float(0.7 + 0.28 * size)), m_damping(float(0.4 * damping)), m_wet(float(wet)) {
    // Mutually prime line lengths (at 44.1 kHz) so the echoes never line up into a tone; the
    // right side is a little longer, which makes the room wide.
    const size_t combs[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    const size_t passes[] = {556, 441, 341, 225};
    constexpr size_t kSpread = 23;
    for (size_t length : combs) {
        m_combsL.push_back({std::vector<float>(length, 0.0f)});
        m_combsR.push_back({std::vector<float>(length + kSpread, 0.0f)});
    }
    for (size_t length : passes) {
        m_passesL.push_back({std::vector<float>(length, 0.0f)});
        m_passesR.push_back({std::vector<float>(length + kSpread, 0.0f)});
    }
}

float Reverb::run(std::vector<Comb>& combs, std::vector<AllPass>& passes, float in) {
    float sum = 0;
    for (Comb& c : combs) {
        const float delayed = c.line[c.at];
        // The low-pass sits inside the feedback loop, so highs lose more on every pass than lows
        // do.
        c.filtered = delayed * (1 - m_damping) + c.filtered * m_damping;
        c.line[c.at] = in + c.filtered * m_feedback;
        c.at = (c.at + 1) % c.line.size();
        // The combs run in parallel and output the old sample, so the first echo comes after 1116
        // samples, about 25 ms.
        sum += delayed;
    }
    // These run in series, each taking the previous one's output, and smear the comb echoes into a
    // denser tail.
    for (AllPass& p : passes) {
        const float delayed = p.line[p.at];
        p.line[p.at] = sum + delayed * 0.5f;
        p.at = (p.at + 1) % p.line.size();
        sum = delayed - sum;
    }
    return sum;
}

void Reverb::step(float& left, float& right) {
    // The combs sum eight copies; scale their input so the room sits at `wet` of the dry.
    const float in = (left + right) * 0.5f * 0.03f;
    // Both sides get the same mono input; only their line lengths differ.
    const float roomL = run(m_combsL, m_passesL, in);
    const float roomR = run(m_combsR, m_passesR, in);
    left += m_wet * roomL;
    right += m_wet * roomR;
}

void addAt(Mono& out, const Mono& source, size_t at, float gain) {
    if (out.size() < at + source.size()) out.resize(at + source.size(), 0.0f);
    for (size_t i = 0; i < source.size(); ++i) out[at + i] += source[i] * gain;
}

void fadeEdges(Mono& sound, double in, double out) {
    const double length = double(sound.size()) / kRate;
    for (size_t n = 0; n < sound.size(); ++n) {
        // Sample centres, so the first and last samples get a gain of (almost) zero.
        sound[n] *= float(gate(timeOf(n), length - 1.0 / kRate, in, out));
    }
    // Rounding can leave the last sample just above zero, so it is set outright; back() needs a
    // non-empty sound.
    if (!sound.empty()) sound.back() = 0.0f;
}

namespace {
float peakOf(const Mono& sound) {
    float peak = 0;
    for (float s : sound) peak = std::max(peak, std::abs(s));
    return peak;
}
void scale(Mono& sound, float by) {
    for (float& s : sound) s *= by;
}
}  // namespace

void normalizePeak(Mono& sound, float peak) {
    const float current = peakOf(sound);
    // The check avoids dividing by zero on silent or empty sound.
    if (current > 0) scale(sound, peak / current);
}

void normalizePeak(Stereo& sound, float peak) {
    // One factor for both channels keeps the stereo balance: peaks of 0.5 and 0.25 with a target
    // of 0.84 become 0.84 and 0.42.
    const float current = std::max(peakOf(sound.left), peakOf(sound.right));
    if (current <= 0) return;
    scale(sound.left, peak / current);
    scale(sound.right, peak / current);
}

SoundData toSound(const Mono& sound) { return {kRate, 1, sound}; }

SoundData toSound(const Stereo& sound) {
    assert(sound.left.size() == sound.right.size() && "toSound: channels of unequal length");
    SoundData out{kRate, 2, {}};
    out.samples.reserve(2 * sound.left.size());
    // Samples are interleaved, frame i at 2i and 2i + 1. The left length drives the loop, so right
    // must be just as long.
    for (size_t i = 0; i < sound.left.size(); ++i) {
        out.samples.push_back(sound.left[i]);
        out.samples.push_back(sound.right[i]);
    }
    return out;
}

}  // namespace ll::soundgen
