// sound_catalogue.h - the app's two music tracks, its fifteen effect cues and the two toggles.
//
// Every cue is an operation without arguments named after what it plays (`clicksound`,
// `dressupsound`, ...), registered by name so that screens and the art's frames can call it.
// The frame a toggle clip shows is the setting itself: `snd_mc` (music) and `snd_mc1` (effects),
// frame 1 on, frame 2 off; every cue and every track start reads it at the moment it plays.
//  - A cue plays its asset once, at full volume, in a playback of its own, if effects are on.
//  - A track start stops the music playback and, if music is on, starts the track with 1000
//    repeats at volume 0.4 as the new music playback.
//  - `music` and `musicFun1` are the toggles' press handlers on the root.
// The spoken lines (voice.h) are heard while the effects are on and the voice setting, a switch
// of its own that only the grown-ups' settings change, is on as well; while a line is said the
// music is ducked.
// Depends on: engine/stage, engine/services/sound.h, engine/art/operations.h.
#pragma once

#include "engine/art/operations.h"
#include "engine/services/sound.h"
#include "engine/stage/event.h"

#include <functional>
#include <string>

namespace ll {

class Stage;

class SoundCatalogue {
public:
    // The volume of the music playback.
    static constexpr float volumeAdjust = 0.4f;
    static constexpr int kMusicRepeats = 1000;

    explicit SoundCatalogue(SoundService& sound) : m_sound(sound) {}
    void attach(Stage& stage) { m_stage = &stage; }

    // Registers the cues and the two music starts as operations.
    void registerOperations(OperationRegistry& ops);

    // The sound objects are made anew on every entry of the start screen: here, forgetting the
    // music playback (which the entry has just stopped with everything else).
    void makeSoundObjects() { m_bgChannel = PlaybackId::None; }

    // Plays a cue by its operation name ("clicksound"); unknown names assert.
    void cue(std::string_view name);
    void bg1soundChannel();
    void bg2soundChannel();
    void stopAll() { m_sound.stopAll(); }
    void setGlobalVolume(float v) { m_sound.setGlobalVolume(v); }

    // The toggles' press handlers, registered on the root. After a press has changed a toggle,
    // the listener of onToggled hears of it.
    void music(Event& e);
    void musicFun1(Event& e);
    void onToggled(std::function<void()> listener) { m_toggled = std::move(listener); }
    // Switches the music or the effects as their toggle would (music on starts the screen's
    // track), without telling the listener: for a setting changed elsewhere.
    void setMusic(bool on);
    void setEffects(bool on);

    bool musicOn() const;
    bool effectsOn() const;

    // The voice setting (on from the start): the spoken lines are heard only while it and the
    // effects are on. Switching it off stops the line being said.
    void setVoiceEnabled(bool on);
    bool voiceEnabled() const { return m_voiceEnabled; }
    bool voiceOn() const { return m_voiceEnabled && effectsOn(); }
    // Called when the voice falls silent by a setting (the effects toggle or the voice setting
    // switched off): the voice stops its line.
    void onVoiceSilenced(std::function<void()> silenced) { m_voiceSilenced = std::move(silenced); }
    // The music under a spoken line: ducked to Voice::kDuckedMusic of volumeAdjust, the music
    // playback's volume changed at once (and a track that starts meanwhile starts ducked).
    void setMusicDucked(bool ducked);
    bool musicDucked() const { return m_ducked; }
    float musicVolume() const;
    PlaybackId bgChannel() const { return m_bgChannel; }

private:
    void startTrack(const char* asset);

    SoundService& m_sound;
    Stage* m_stage = nullptr;
    PlaybackId m_bgChannel = PlaybackId::None;
    bool m_voiceEnabled = true;
    bool m_ducked = false;
    std::function<void()> m_voiceSilenced;
    std::function<void()> m_toggled;
};

}  // namespace ll
