// music.cpp - the scores and instruments of the two tracks, and the circular loop renderer.
//
// Sections: the loop (circular stereo buffer); instruments; the score types; bg1; bg2.
// Depends on: music.h, synth.h.
#include "tools/soundgen/music.h"

#include <cassert>
#include <cmath>
#include <span>

namespace ll::soundgen {
namespace {

// --- The loop -------------------------------------------------------------------------------

// A stereo buffer of exactly one loop, indexed on a circle: what is added past its end lands
// at its start, as it would when the loop plays again.
class Loop {
public:
    explicit Loop(size_t frames) : m_sound{Mono(frames, 0.0f), Mono(frames, 0.0f)} {}

    // Adds `note` at frame `at`, panned -1 (left) .. 1 (right) at constant power.
    void add(const Mono& note, size_t at, float gain, double pan) {
        const size_t frames = m_sound.left.size();
        assert(note.size() < frames && "Loop::add: a note longer than the loop");
        const float left = gain * float(std::cos((pan + 1) * kPi / 4));
        const float right = gain * float(std::sin((pan + 1) * kPi / 4));
        for (size_t i = 0; i < note.size(); ++i) {
            const size_t n = (at + i) % frames;
            m_sound.left[n] += note[i] * left;
            m_sound.right[n] += note[i] * right;
        }
    }

    // Runs the room over the loop twice and keeps the second pass: by then the room is full
    // of the loop's own end, exactly as when it repeats.
    void addRoom(double size, double damping, double wet) {
        Reverb room(size, damping, wet);
        for (int pass = 0; pass < 2; ++pass) {
            for (size_t n = 0; n < m_sound.left.size(); ++n) {
                float left = m_sound.left[n];
                float right = m_sound.right[n];
                room.step(left, right);
                if (pass == 1) {
                    m_sound.left[n] = left;
                    m_sound.right[n] = right;
                }
            }
        }
    }

    SoundData finish() {
        normalizePeak(m_sound, kMusicPeak);
        return toSound(m_sound);
    }

private:
    Stereo m_sound;
};

// --- Instruments ----------------------------------------------------------------------------

// A music box tine: a long-ringing bell with a soft top.
Mono musicBox(double hz, double seconds) { return bell(hz, seconds, 0.6, 0.45); }

// A marimba bar: a round fundamental and the bar's bright fourth-ish overtone, short-lived.
Mono marimba(double hz, double seconds) {
    Mono out(framesOf(seconds), 0.0f);
    Phasor body;
    Phasor overtone;
    for (size_t n = 0; n < out.size(); ++n) {
        const double t = timeOf(n);
        const double v = body.sine(hz) * strike(t, 0.002, 0.32) +
                         0.3 * overtone.sine(hz * 3.93) * strike(t, 0.001, 0.04);
        out[n] = float(v * gate(t, seconds, 0.0, 0.03));
    }
    return out;
}

// A round bass: sine with a little second and third harmonic, struck and fading over `decay`.
Mono softBass(double hz, double seconds, double decay) {
    Mono out(framesOf(seconds), 0.0f);
    Phasor phase;
    for (size_t n = 0; n < out.size(); ++n) {
        const double t = timeOf(n);
        const double p = 2 * kPi * phase.next(hz);
        const double v = std::sin(p) + 0.25 * std::sin(2 * p) + 0.08 * std::sin(3 * p);
        out[n] = float(v * strike(t, 0.008, decay) * gate(t, seconds, 0.0, 0.06));
    }
    return out;
}

// A pad voice: a mellow wavetable with slow swells at both ends and a slow vibrato.
Mono padVoice(double hz, double seconds, double cents) {
    static const Wavetable mellow({1.0, 0.45, 0.22, 0.1, 0.05});
    const double tuned = hz * std::pow(2.0, cents / 1200);
    Mono out(framesOf(seconds), 0.0f);
    Phasor phase;
    for (size_t n = 0; n < out.size(); ++n) {
        const double t = timeOf(n);
        const double drift = 1 + 0.002 * std::sin(2 * kPi * 0.4 * t + cents);
        out[n] = mellow.at(phase.next(tuned * drift)) * float(gate(t, seconds, 0.35, 0.7));
    }
    return out;
}

// A soft shaker: a short hiss of high noise.
Mono shaker(Rng& rng) {
    Mono out(framesOf(0.09), 0.0f);
    Svf filter;
    for (size_t n = 0; n < out.size(); ++n)
        out[n] = filter.step(rng.noise(), 7000, 0.7).high * float(strike(timeOf(n), 0.004, 0.02));
    return out;
}

// --- Scores ---------------------------------------------------------------------------------

// One melody note: MIDI pitch (0 is a rest) and length in beats.
struct Step {
    int pitch;
    double beats;
};

// One chord of the harmony: its length in beats, the bass root and three pad tones.
struct Chord {
    double beats;
    int bass;
    int tones[3];
};

struct Tempo {
    size_t beatFrames;  // a whole number of samples a beat, so the loop is sample-exact
    size_t frameAt(double beat) const { return size_t(std::llround(beat * double(beatFrames))); }
    double seconds(double beats) const { return beats * double(beatFrames) / kRate; }
};

// Rests (pitch 0) are steps that do not sound; every chord sounds.
bool sounds(const Step& step) { return step.pitch > 0; }
bool sounds(const Chord&) { return true; }

// Calls `play(beat, item)` for each sounding item of a melody or a harmony, whose lengths
// must add up to exactly `loopBeats` (or the loop would not close).
template <class Items, class Play>
void walk(const Items& items, double loopBeats, Play play) {
    double beat = 0;
    for (const auto& item : items) {
        if (sounds(item)) play(beat, item);
        beat += item.beats;
    }
    assert(beat == loopBeats && "a melody or harmony must fill its loop exactly");
    (void)loopBeats;
}

// The pad: each chord's tones held for the chord, two voices a tone, detuned apart and
// spread left and right. The swells overlap the next chord, which makes the pad legato.
void addPad(Loop& loop, const Tempo& tempo, std::span<const Chord> chords, double loopBeats, float gain) {
    walk(chords, loopBeats, [&](double beat, const Chord& chord) {
        for (int tone : chord.tones) {
            const double seconds = tempo.seconds(chord.beats) + 0.6;
            loop.add(padVoice(noteHz(tone), seconds, -6), tempo.frameAt(beat), gain, -0.6);
            loop.add(padVoice(noteHz(tone), seconds, 6), tempo.frameAt(beat), gain, 0.6);
        }
    });
}

// --- bg1: the lullaby -------------------------------------------------------------------------

constexpr Tempo kLullabyTempo{33075};  // 80 beats a minute
constexpr double kLullabyBars = 16;

// F C Dm Bb | F C Bb C | F Dm Bb F | Bb C F C, a bar (three beats) each.
constexpr Chord kF3{3, 41, {60, 65, 69}};
constexpr Chord kC3{3, 48, {60, 64, 67}};
constexpr Chord kDm3{3, 50, {62, 65, 69}};
constexpr Chord kBb3{3, 46, {62, 65, 70}};
constexpr Chord kLullabyChords[] = {kF3, kC3, kDm3, kBb3, kF3, kC3, kBb3, kC3,
                                    kF3, kDm3, kBb3, kF3, kBb3, kC3, kF3, kC3};

constexpr Step kLullabyMelody[] = {
    {72, 2}, {69, 1},           {67, 2}, {64, 1},           {65, 1}, {69, 1}, {74, 1}, {70, 2}, {74, 1},
    {72, 2}, {77, 1},           {76, 1}, {74, 1}, {72, 1},  {74, 2}, {70, 1},          {72, 3},
    {69, 1}, {72, 1}, {77, 1},  {74, 2}, {69, 1},           {70, 1}, {74, 1}, {77, 1}, {77, 2}, {72, 1},
    {74, 2}, {70, 1},           {72, 1}, {67, 1}, {70, 1},  {69, 3},                   {67, 1}, {69, 1}, {70, 1},
};

}  // namespace

SoundData makeLullaby() {
    const Tempo& tempo = kLullabyTempo;
    const double beats = kLullabyBars * 3;
    Loop loop(tempo.frameAt(beats));

    walk(kLullabyMelody, beats, [&](double beat, const Step& step) {
        const Mono tine = musicBox(noteHz(step.pitch), tempo.seconds(step.beats) + 1.5);
        loop.add(tine, tempo.frameAt(beat), 0.5f, -0.15);
        // The echo, one and a half beats later, on the other side.
        loop.add(tine, tempo.frameAt(beat + 1.5), 0.16f, 0.5);
    });

    Rng harpStrings(201);
    walk(kLullabyChords, beats, [&](double beat, const Chord& chord) {
        loop.add(softBass(noteHz(chord.bass), tempo.seconds(2.5), 0.9), tempo.frameAt(beat), 0.36f, 0.0);
        loop.add(softBass(noteHz(chord.bass + 7), tempo.seconds(1), 0.5), tempo.frameAt(beat + 2), 0.2f, 0.0);
        // The harp joins for the second half: a rising figure on the chord, an octave up.
        if (beat >= beats / 2) {
            const int figure[] = {chord.tones[0], chord.tones[1], chord.tones[2], chord.tones[1]};
            for (int i = 0; i < 4; ++i) {
                const Mono string = pluck(noteHz(figure[i] + 12), 1.2, 0.45, 0.996, harpStrings);
                loop.add(string, tempo.frameAt(beat + 1 + 0.5 * i), 0.7f, 0.35);
            }
        }
    });
    addPad(loop, tempo, kLullabyChords, beats, 0.047f);

    loop.addRoom(0.8, 0.5, 0.35);
    return loop.finish();
}

namespace {

// --- bg2: the playground tune -----------------------------------------------------------------

constexpr Tempo kPlaygroundTempo{25200};  // 105 beats a minute
constexpr double kPlaygroundBars = 16;

constexpr Chord kC4{4, 48, {60, 64, 67}};
constexpr Chord kAm4{4, 45, {60, 64, 69}};
constexpr Chord kF4{4, 41, {60, 65, 69}};
constexpr Chord kG4{4, 43, {59, 62, 67}};
constexpr Chord kDm4{4, 50, {62, 65, 69}};
constexpr Chord kF2{2, 41, {60, 65, 69}};
constexpr Chord kG2{2, 43, {59, 62, 67}};
// C Am F G | C Am F-G C | F C Dm G | C Am F G, four beats a bar.
constexpr Chord kPlaygroundChords[] = {kC4, kAm4, kF4, kG4, kC4, kAm4, kF2, kG2, kC4,
                                       kF4, kC4, kDm4, kG4, kC4, kAm4, kF4, kG4};

constexpr Step kPlaygroundMelody[] = {
    {72, 1}, {76, 1}, {74, .5}, {72, .5}, {67, 1},  {69, 1}, {72, 1}, {76, 2},
    {77, 1}, {76, .5}, {74, .5}, {72, 1}, {69, 1},  {71, 1}, {74, 1}, {67, 2},
    {72, 1}, {76, 1}, {79, 1}, {76, 1},             {74, .5}, {72, .5}, {69, 1}, {72, 2},
    {69, 1}, {72, 1}, {71, 1}, {74, 1},             {72, 3}, {0, 1},
    {69, .5}, {72, .5}, {77, 1}, {76, 1}, {74, 1},  {76, 1}, {72, 1}, {67, 2},
    {74, 1}, {77, 1}, {76, .5}, {74, .5}, {72, 1},  {71, 2}, {67, 1}, {74, 1},
    {76, 1}, {79, 1}, {77, .5}, {76, .5}, {74, 1},  {72, 1}, {76, 1}, {69, 2},
    {72, 1}, {77, 1}, {76, 1}, {74, 1},             {71, 1}, {67, 1}, {71, 1}, {74, 1},
};

}  // namespace

SoundData makePlayground() {
    const Tempo& tempo = kPlaygroundTempo;
    const double beats = kPlaygroundBars * 4;
    Loop loop(tempo.frameAt(beats));

    walk(kPlaygroundMelody, beats, [&](double beat, const Step& step) {
        const Mono bar = marimba(noteHz(step.pitch), tempo.seconds(step.beats) + 0.8);
        loop.add(bar, tempo.frameAt(beat), 0.55f, -0.1);
    });

    Rng strings(301);
    walk(kPlaygroundChords, beats, [&](double beat, const Chord& chord) {
        for (double b = 0; b < chord.beats; b += 1) {
            const size_t at = tempo.frameAt(beat + b);
            if (int(b) % 2 == 0) {
                // Root, then fifth: the bass walks on the strong beats.
                const int note = b == 0 ? chord.bass : chord.bass + 7;
                loop.add(softBass(noteHz(note), tempo.seconds(0.9), 0.3), at, 0.42f, 0.0);
            } else {
                // A quick strum on the off-beat, low string first.
                for (int i = 0; i < 3; ++i) {
                    const Mono string = pluck(noteHz(chord.tones[i]), 0.6, 0.6, 0.994, strings);
                    loop.add(string, at + framesOf(0.012 * i), 0.43f, 0.3);
                }
            }
        }
    });
    addPad(loop, tempo, kPlaygroundChords, beats, 0.035f);

    Rng sand(302);
    for (int eighth = 0; eighth < int(beats * 2); ++eighth) {
        // Lighter on the beat, fuller in between: it keeps the tune skipping along.
        const float accent = eighth % 2 == 1 ? 1.0f : 0.55f;
        loop.add(shaker(sand), tempo.frameAt(eighth * 0.5), 0.23f * accent, 0.25);
    }

    loop.addRoom(0.6, 0.5, 0.22);
    return loop.finish();
}

}  // namespace ll::soundgen
