// effects.cpp - recipes of the fourteen effects.
//
// Each recipe builds its layers (tones, filtered noise, bells), balancing them by their own
// peaks so the mix does not depend on how loud a filter happens to come out, then finish()
// fades the edges and sets the peak. Seeds are fixed per effect.
// Depends on: effects.h, synth.h.
#include "tools/soundgen/effects.h"

#include <algorithm>
#include <cmath>

namespace ll::soundgen {
namespace {

// Smooth 0..1 ramp over 0..1 (zero slope at both ends).
double smooth(double x) {
    x = std::clamp(x, 0.0, 1.0);
    return x * x * (3 - 2 * x);
}

// Scales a layer to the given peak so layers mix by intent.
Mono level(Mono layer, float peak) {
    normalizePeak(layer, peak);
    return layer;
}

// Fades the edges and sets the peak, `trimDb` below kEffectPeak for the effects that
// sustain (a long tone sounds louder than a tick of the same peak).
SoundData finish(Mono sound, double fadeIn, double fadeOut, double trimDb = 0) {
    fadeEdges(sound, fadeIn, fadeOut);
    normalizePeak(sound, kEffectPeak * float(std::pow(10.0, -trimDb / 20)));
    return toSound(sound);
}

// Noise through a band-pass whose centre follows `centre(t)`, shaped by `envelope(t)`.
template <class Centre, class Envelope>
Mono bandNoise(double seconds, uint64_t seed, double q, Centre centre, Envelope envelope) {
    Rng rng(seed);
    Svf filter;
    Mono out(framesOf(seconds), 0.0f);
    for (size_t n = 0; n < out.size(); ++n) {
        const double t = timeOf(n);
        out[n] = float(filter.step(rng.noise(), centre(t), q).band * envelope(t));
    }
    return out;
}

// A tiny rising "bloop": the sound of an air bubble, from `hz` rising `rise` times in 60 ms.
Mono bloop(double hz, double rise, double decay) {
    Phasor phase;
    Mono out(framesOf(decay * 6), 0.0f);
    for (size_t n = 0; n < out.size(); ++n) {
        const double t = timeOf(n);
        const double f = hz * std::pow(rise, std::min(t, 0.09) / 0.06);
        out[n] = phase.sine(f) * float(strike(t, 0.002, decay));
    }
    return out;
}

}  // namespace

SoundData makeRollTick() {
    Mono tone(framesOf(0.07), 0.0f);
    Phasor phase;
    for (size_t n = 0; n < tone.size(); ++n) {
        const double t = timeOf(n);
        tone[n] = phase.sine(1250 + 300 * std::exp(-t / 0.01)) * float(strike(t, 0.0015, 0.012));
    }
    Mono click = bandNoise(0.07, 11, 0.8, [](double) { return 2500.0; },
                           [](double t) { return strike(t, 0.0005, 0.003); });
    Mono out = level(tone, 1.0f);
    addAt(out, level(click, 0.3f), 0);
    return finish(out, 0.001, 0.02);
}

SoundData makeButtonClick() {
    Mono body(framesOf(0.13), 0.0f);
    Mono tick(body.size(), 0.0f);
    Phasor low;
    Phasor high;
    for (size_t n = 0; n < body.size(); ++n) {
        const double t = timeOf(n);
        body[n] = low.sine(420 + 520 * std::exp(-t / 0.012)) * float(strike(t, 0.001, 0.03));
        tick[n] = high.sine(2300) * float(strike(t, 0.0005, 0.005));
    }
    Mono snap = bandNoise(0.13, 12, 1.5, [](double) { return 3500.0; },
                          [](double t) { return strike(t, 0.0003, 0.0025); });
    Mono out = level(body, 1.0f);
    addAt(out, level(tick, 0.35f), 0);
    addAt(out, level(snap, 0.35f), 0);
    return finish(out, 0.001, 0.03);
}

SoundData makeCorrect() {
    // C5 E5 G5 C6, then a high C to sparkle on top.
    const double notes[] = {72, 76, 79, 84};
    Mono out(framesOf(1.0), 0.0f);
    for (int i = 0; i < 4; ++i) {
        const double at = 0.085 * i;
        const bool last = i == 3;
        addAt(out, bell(noteHz(notes[i]), 1.0 - at, last ? 0.32 : 0.16, 0.8), framesOf(at),
              last ? 1.0f : 0.8f);
    }
    addAt(out, bell(noteHz(96), 0.6, 0.12, 0.3), framesOf(0.3), 0.22f);
    out.resize(framesOf(1.0));
    return finish(out, 0.002, 0.12);
}

SoundData makeOpenShimmer() {
    constexpr double kLength = 1.2;
    Mono out(framesOf(kLength), 0.0f);
    // Grains of a pentatonic scale climbing from C6 to E7, quicker and higher as it opens.
    const double scale[] = {84, 86, 88, 91, 93, 96, 98, 100};
    Rng rng(31);
    for (int i = 0; i < 16; ++i) {
        const double at = 0.04 + 0.62 * std::pow(i / 16.0, 0.8) + 0.02 * rng.unit();
        const size_t index = std::min<size_t>(7, size_t(i / 2) + rng.next() % 2);
        Mono grain(framesOf(std::min(0.5, kLength - at)), 0.0f);
        Phasor phase;
        for (size_t n = 0; n < grain.size(); ++n) {
            const double t = timeOf(n);
            const double tremolo = 0.75 + 0.25 * std::sin(2 * kPi * 13 * t);
            grain[n] = phase.sine(noteHz(scale[index])) * float(strike(t, 0.008, 0.16) * tremolo);
        }
        addAt(out, grain, framesOf(at), 0.3f);
    }
    // A rising glide under the grains: the lid lifting.
    Mono glide(out.size(), 0.0f);
    Phasor phase;
    for (size_t n = 0; n < glide.size(); ++n) {
        const double t = timeOf(n);
        glide[n] = phase.sine(520 * std::pow(3.0, smooth(t / 0.8))) * float(gate(t, 0.95, 0.25, 0.5));
    }
    Mono air = bandNoise(kLength, 32, 0.7, [](double t) { return 5000 + 4000 * t; },
                         [](double t) { return gate(t, 1.1, 0.4, 0.6); });
    addAt(out, level(glide, 0.3f), 0);
    addAt(out, level(air, 0.12f), 0);
    out.resize(framesOf(kLength));
    return finish(out, 0.01, 0.2);
}

SoundData makeBubblePop() {
    Mono out = level(bloop(380, 3.8, 0.028), 1.0f);
    addAt(out, level(bloop(950, 2.4, 0.012), 0.45f), framesOf(0.075));
    out.resize(framesOf(0.17));
    return finish(out, 0.002, 0.03);
}

SoundData makeUhOh() {
    const Wavetable warm({1.0, 0.5, 0.3, 0.15, 0.08, 0.04});
    struct Syllable {
        double at;
        double length;
        double fromHz;
        double toHz;
    };
    // G4, then a slower E4 that sinks towards D#4: the shrug of an "uh-oh", not an alarm. Each
    // syllable dies away as it sounds, so the cue stays quieter than the "correct" chime: a
    // miss is told softly, never louder than the praise.
    const Syllable syllables[] = {{0.0, 0.22, 392, 400}, {0.28, 0.44, 330, 305}};
    Mono out(framesOf(0.76), 0.0f);
    for (const Syllable& s : syllables) {
        Mono voice(framesOf(s.length), 0.0f);
        Phasor phase;
        Svf soften;
        for (size_t n = 0; n < voice.size(); ++n) {
            const double t = timeOf(n);
            const double x = t / s.length;
            const double vibrato = 1 + 0.012 * smooth((t - 0.08) / 0.1) * std::sin(2 * kPi * 5.5 * t);
            const double hz = (s.fromHz + (s.toHz - s.fromHz) * smooth(x)) * vibrato;
            const float raw = warm.at(phase.next(hz));
            const double fading = std::exp(-t / 0.13);
            voice[n] = soften.step(raw, 1400, 0.7).low * float(gate(t, s.length, 0.03, 0.09) * fading);
        }
        addAt(out, voice, framesOf(s.at));
    }
    return finish(out, 0.005, 0.04, 3.0);
}

SoundData makeSwirl() {
    constexpr double kLength = 0.9;
    // The stirring: a band of noise circling up and down, faster as it goes.
    Mono swirl = bandNoise(kLength, 53, 3.5,
                           [](double t) { return 1000 * std::pow(2.0, 1.3 * std::sin(2 * kPi * 2.2 * t * (1 + 0.6 * t))); },
                           [](double t) { return gate(t, kLength, 0.12, 0.3); });
    Mono wobble(swirl.size(), 0.0f);
    Phasor phase;
    for (size_t n = 0; n < wobble.size(); ++n) {
        const double t = timeOf(n);
        wobble[n] = phase.sine(260 + 70 * std::sin(2 * kPi * 5 * t)) * float(gate(t, kLength, 0.15, 0.3));
    }
    Mono out = level(swirl, 1.0f);
    addAt(out, level(wobble, 0.25f), 0);
    // A few bubbles rising in the mix.
    Rng rng(54);
    for (int i = 0; i < 5; ++i) {
        const double at = 0.1 + 0.13 * i + 0.04 * rng.unit();
        addAt(out, level(bloop(500 + 400 * rng.unit(), 2.5, 0.012), 0.3f), framesOf(at));
    }
    out.resize(framesOf(kLength));
    return finish(out, 0.01, 0.08);
}

SoundData makeFanfare() {
    constexpr double kLength = 2.6;
    const Wavetable brass({1.0, 0.5, 0.33, 0.25, 0.2, 0.16, 0.14, 0.12, 0.1, 0.09});
    struct Note {
        double at;
        double length;
        double pitch;
        float gain;
    };
    // Ta-ta-ta-taa, ta-taaa: G4 C5 E5 G5, E5 G5, then the final C major chord.
    const Note notes[] = {
        {0.00, 0.13, 67, 0.8f}, {0.14, 0.13, 72, 0.8f}, {0.28, 0.13, 76, 0.8f}, {0.42, 0.30, 79, 0.9f},
        {0.76, 0.12, 76, 0.8f}, {0.90, 0.18, 79, 0.85f}, {1.10, 1.40, 84, 1.0f}, {1.10, 1.40, 79, 0.6f},
        {1.10, 1.40, 76, 0.6f}, {1.10, 1.40, 72, 0.6f}, {0.00, 0.72, 48, 0.5f}, {1.10, 1.40, 48, 0.7f},
    };
    Mono out(framesOf(kLength), 0.0f);
    for (const Note& note : notes) {
        Mono voice(framesOf(note.length), 0.0f);
        Phasor phase;
        Svf tone;
        const double hz = noteHz(note.pitch);
        for (size_t n = 0; n < voice.size(); ++n) {
            const double t = timeOf(n);
            const double swell = gate(t, note.length, 0.025, std::min(0.5, note.length * 0.4));
            const double vibrato = 1 + 0.006 * smooth((t - 0.25) / 0.2) * std::sin(2 * kPi * 5.5 * t);
            // Brassy: the tone opens as the note swells.
            const double bright = hz * (1.5 + 4.5 * swell * (0.7 + 0.3 * std::exp(-t / 0.1)));
            voice[n] = tone.step(brass.at(phase.next(hz * vibrato)), bright, 0.8).low * float(swell);
        }
        addAt(out, voice, framesOf(note.at), note.gain);
    }
    // A soft drum under the final chord, and sparkles above it.
    Mono drum(framesOf(0.5), 0.0f);
    Phasor drumPhase;
    for (size_t n = 0; n < drum.size(); ++n) {
        const double t = timeOf(n);
        drum[n] = drumPhase.sine(55 + 40 * std::exp(-t / 0.04)) * float(strike(t, 0.003, 0.12));
    }
    addAt(out, level(drum, 0.5f), framesOf(1.1));
    const double sparkles[] = {96, 100, 103, 108};
    for (int i = 0; i < 4; ++i)
        addAt(out, bell(noteHz(sparkles[i]), 0.6, 0.12, 0.4), framesOf(1.2 + 0.09 * i), 0.25f);
    out.resize(framesOf(kLength));
    return finish(out, 0.005, 0.3);
}

SoundData makeWhoosh() {
    constexpr double kLength = 0.46;
    Mono air = bandNoise(kLength, 91, 0.9,
                         [](double t) { return 250 * std::pow(2.0, 3.6 * smooth(t / 0.34)); },
                         [](double t) { return t < 0.42 ? std::pow(std::sin(kPi * t / 0.42), 2) : 0.0; });
    Mono thud(framesOf(0.12), 0.0f);
    Phasor phase;
    for (size_t n = 0; n < thud.size(); ++n)
        thud[n] = phase.sine(150) * float(strike(timeOf(n), 0.004, 0.03));
    Mono out = level(air, 1.0f);
    addAt(out, level(thud, 0.3f), framesOf(0.33));
    out.resize(framesOf(kLength));
    return finish(out, 0.01, 0.04);
}

SoundData makePing() {
    // C7 with a slightly detuned twin: the beat between them makes it shimmer.
    Mono out = bell(noteHz(96), 0.5, 0.14, 1.0);
    addAt(out, bell(noteHz(96.04), 0.5, 0.14, 0.5), 0, 0.5f);
    return finish(out, 0.001, 0.08);
}

SoundData makeSnip() {
    Mono out(framesOf(0.2), 0.0f);
    const double blades[][2] = {{0.0, 6500}, {0.075, 5600}};
    for (int i = 0; i < 2; ++i) {
        const double hz = blades[i][1];
        Mono edge = bandNoise(0.06, 101 + uint64_t(i), 6, [hz](double) { return hz; },
                              [](double t) { return strike(t, 0.0003, 0.006); });
        Mono ring(framesOf(0.06), 0.0f);
        Phasor phase;
        for (size_t n = 0; n < ring.size(); ++n)
            ring[n] = phase.sine(hz * 0.65) * float(strike(timeOf(n), 0.0005, 0.01));
        addAt(out, level(edge, 1.0f), framesOf(blades[i][0]));
        addAt(out, level(ring, 0.3f), framesOf(blades[i][0]));
    }
    out.resize(framesOf(0.2));
    return finish(out, 0.001, 0.03);
}

SoundData makeSparkle() {
    constexpr double kLength = 0.75;
    Mono out(framesOf(kLength), 0.0f);
    // Pings tumbling down a pentatonic scale from E7, each a little softer.
    const double scale[] = {100, 98, 96, 93, 91, 88, 86, 84};
    Rng rng(71);
    for (int i = 0; i < 8; ++i) {
        const double at = 0.05 * i + 0.012 * rng.unit();
        const size_t index = std::min<size_t>(7, size_t(i) + (rng.next() % 3 == 0 ? 1 : 0));
        addAt(out, bell(noteHz(scale[index]), kLength - at, 0.09, 0.5), framesOf(at),
              float(1.0 - 0.06 * i));
    }
    Mono glitter = bandNoise(kLength, 72, 0.7, [](double) { return 8000.0; },
                             [](double t) { return gate(t, 0.6, 0.02, 0.5); });
    normalizePeak(out, 1.0f);
    addAt(out, level(glitter, 0.06f), 0);
    out.resize(framesOf(kLength));
    return finish(out, 0.001, 0.1);
}

SoundData makeMunch() {
    const Wavetable voiceWave({1.0, 0.6, 0.35, 0.2, 0.12, 0.07, 0.04});
    Mono out(framesOf(0.62), 0.0f);
    // Two syllables, the second a little lower: "nom nom".
    const double syllables[][3] = {{0.02, 230, 190}, {0.30, 210, 172}};
    for (int i = 0; i < 2; ++i) {
        constexpr double kLength = 0.22;
        const double fromHz = syllables[i][1];
        const double toHz = syllables[i][2];
        Mono voice(framesOf(kLength), 0.0f);
        Phasor phase;
        Svf mouth;
        for (size_t n = 0; n < voice.size(); ++n) {
            const double t = timeOf(n);
            const double x = t / kLength;
            // The mouth opens from "n" to "o" and closes on "m".
            const double open = std::sin(kPi * std::min(1.0, x * 1.1));
            const float raw = voiceWave.at(phase.next(fromHz + (toHz - fromHz) * x));
            voice[n] = mouth.step(raw, 350 + 1200 * open, 0.9).low * float(gate(t, kLength, 0.015, 0.05));
        }
        addAt(out, level(voice, 1.0f), framesOf(syllables[i][0]));
        // The crunch: three quick bites at the start of each syllable.
        for (int bite = 0; bite < 3; ++bite) {
            Mono crunch = bandNoise(0.05, 81 + uint64_t(3 * i + bite), 1.2, [](double) { return 1800.0; },
                                    [](double t) { return strike(t, 0.001, 0.008); });
            addAt(out, level(crunch, 0.4f), framesOf(syllables[i][0] + 0.01 + 0.035 * bite));
        }
    }
    out.resize(framesOf(0.62));
    return finish(out, 0.003, 0.04, 1.0);
}

SoundData makeDressUp() {
    constexpr double kLength = 0.95;
    const Wavetable soft({1.0, 0.0, 1.0 / 9, 0.0, 1.0 / 25});
    // The wand: a wobbly glide up an octave and a half ...
    Mono wand(framesOf(0.42), 0.0f);
    Phasor phase;
    for (size_t n = 0; n < wand.size(); ++n) {
        const double t = timeOf(n);
        const double vibrato = 1 + 0.03 * std::sin(2 * kPi * 9 * t);
        const double hz = 660 * std::pow(2.0, 1.6 * smooth(t / 0.35)) * vibrato;
        wand[n] = soft.at(phase.next(hz)) * float(gate(t, 0.42, 0.01, 0.08));
    }
    Mono out(framesOf(kLength), 0.0f);
    addAt(out, level(wand, 0.8f), 0);
    // ... then a twinkling trill between C7 and E7.
    for (int i = 0; i < 6; ++i) {
        const double at = 0.38 + 0.06 * i;
        addAt(out, bell(noteHz(i % 2 == 0 ? 96 : 100), kLength - at, 0.1, 0.4), framesOf(at),
              float(0.6 - 0.05 * i));
    }
    out.resize(framesOf(kLength));
    return finish(out, 0.003, 0.12, 1.5);
}

}  // namespace ll::soundgen
