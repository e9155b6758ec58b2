// sound_catalogue.cpp - cues, tracks and toggles.
#include "sound/sound_catalogue.h"

#include "engine/stage/stage.h"
#include "sound/voice.h"

#include <cassert>

namespace ll {
namespace {

// Each cue's operation name and the asset it plays.
struct CueEntry {
    const char* cue;
    const char* asset;
};
// Two cues may share one asset: "rollsound" and "rollsound1" both play "btn". The names must be
// unique, since cue() stops at the first match.
constexpr CueEntry kCues[] = {
    {"clicksound", "btns"},     {"rollsound", "btn"},        {"rollsound1", "btn"},     {"iconsound", "introsud"},
    {"panel2sound", "panel2"},  {"dressupsound", "dreeupsud1"}, {"cutsound", "cut"},    {"correctsound", "correct"},
    {"wrongsound", "wrong"},    {"effectsound", "effect2"},  {"bubblesound", "bubble"}, {"mixsound", "mix"},
    {"eatsound", "eat"},        {"pointsound", "point"},     {"finalsound", "finalsnd"},
};

// Without a stage, as before attach(), the setting counts as on. The toggle is looked up by name
// on the root at each call, so a new screen's clip is read as soon as it is there.
bool onFrameOne(Stage* stage, const char* toggle) {
    if (!stage) return true;
    Clip* c = stage->root().child(toggle);
    // Where a screen has no toggle, its setting is the one it starts with: on.
    return !c || c->currentFrame() == 1;
}

}  // namespace

void SoundCatalogue::registerOperations(OperationRegistry& ops) {
    // The captured pointer leads to a string literal, so it outlives the loop. Going through cue()
    // makes a registered operation read the effects toggle when it runs.
    for (const CueEntry& c : kCues) ops.add(c.cue, [this, name = c.cue] { cue(name); });
    ops.add("bg1soundChannel", [this] { bg1soundChannel(); });
    ops.add("bg2soundChannel", [this] { bg2soundChannel(); });
}

bool SoundCatalogue::musicOn() const { return onFrameOne(m_stage, "snd_mc"); }
bool SoundCatalogue::effectsOn() const { return onFrameOne(m_stage, "snd_mc1"); }

// With effects off a known name returns silently. The assert is reached by names absent from the
// table, and in a build with NDEBUG they do nothing.
void SoundCatalogue::cue(std::string_view name) {
    for (const CueEntry& c : kCues) {
        if (name != c.cue) continue;
        if (effectsOn()) m_sound.play(c.asset, 1, 1);
        return;
    }
    assert(!"unknown cue");
}

void SoundCatalogue::startTrack(const char* asset) {
    m_sound.stop(m_bgChannel);
    m_bgChannel = PlaybackId::None;
    if (!musicOn()) return;
    m_bgChannel = m_sound.play(asset, kMusicRepeats, musicVolume());
}

float SoundCatalogue::musicVolume() const { return m_ducked ? volumeAdjust * Voice::kDuckedMusic : volumeAdjust; }

void SoundCatalogue::setMusicDucked(bool ducked) {
    if (ducked == m_ducked) return;
    m_ducked = ducked;
    if (m_bgChannel != PlaybackId::None) m_sound.setVolume(m_bgChannel, musicVolume());
}

void SoundCatalogue::setVoiceEnabled(bool on) {
    m_voiceEnabled = on;
    if (!on && m_voiceSilenced) m_voiceSilenced();
}

void SoundCatalogue::bg1soundChannel() { startTrack("bg1"); }
void SoundCatalogue::bg2soundChannel() { startTrack("bg2"); }

void SoundCatalogue::music(Event& e) {
    if (!e.target || e.target->name() != "snd1_mc") return;
    const bool was = musicOn();
    setMusic(!was);
    if (musicOn() != was && m_toggled) m_toggled();
}

void SoundCatalogue::setMusic(bool on) {
    Clip* toggle = m_stage ? m_stage->root().child("snd_mc") : nullptr;
    if (!toggle || on == (toggle->currentFrame() == 1)) return;
    if (!on) {
        m_sound.stop(m_bgChannel);
        m_bgChannel = PlaybackId::None;
        toggle->goToAndStop(2);
        return;
    }
    const std::string& screen = m_stage->screenLabel();
    const bool titleTrack = screen == "startpage" || screen == "menupage" || screen == "finalPage";
    const bool lessonTrack = screen == "page1" || screen == "page2" || screen == "page3" || screen == "page4";
    if (!titleTrack && !lessonTrack) return;
    // The toggle goes on first, so that the track start reads the new setting.
    toggle->goToAndStop(1);
    startTrack(titleTrack ? "bg1" : "bg2");
}

void SoundCatalogue::musicFun1(Event& e) {
    if (!e.target || e.target->name() != "snd1_mc1") return;
    setEffects(!effectsOn());
    if (m_toggled) m_toggled();
}

void SoundCatalogue::setEffects(bool on) {
    if (Clip* toggle = m_stage ? m_stage->root().child("snd_mc1") : nullptr) toggle->goToAndStop(on ? 1 : 2);
    // Effects off silences the voice as well: the line being said stops.
    if (!effectsOn() && m_voiceSilenced) m_voiceSilenced();
}

}  // namespace ll
