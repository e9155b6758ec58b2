// voice.h - the player of the game's spoken lines (voice_catalogue.h) from a voice pack.
//
// A line is played through the sound service as the asset voiceAssetName(id), like a cue, so the
// backends need nothing of their own but to load the pack. What a good voice does, here in one
// place:
//  - One line at a time. A prompt (what the child is asked to do) is said at once, cutting off
//    whatever was being said and dropping what waited. Any other line (a name, a count, praise)
//    answers what the child just did: it cuts a prompt short (the child has done what it asked),
//    and waits for any other line to end; at most kMaxWaiting wait, a newer one pushing the
//    oldest waiting one out, and one that waited longer than kMaxWaitMs is stale and dropped.
//  - Nothing waits for the voice: saying a line only starts a playback; the game's steps go on.
//  - The music ducks under speech (to kDuckedMusic of its volume) and comes back once the last
//    line has ended.
//  - Leaving a screen stops its line and forgets what waited (screenEntered).
//  - The voice is heard only while the effects toggle is on and the voice setting is on
//    (SoundCatalogue::voiceOn); switching either off stops the line being said.
//  - A line the pack lacks is skipped with one log line (once per line), never an error.
// How long a line lasts comes from the pack's manifest; time is the stage's.
// Depends on: sound/sound_catalogue.h, sound/voice_catalogue.h, engine/audio/voice_pack.h,
// engine/stage (timers).
#pragma once

#include "engine/audio/voice_pack.h"
#include "engine/services/sound.h"
#include "sound/voice_catalogue.h"

#include <cstdint>
#include <deque>
#include <set>
#include <string>

namespace ll {

class SoundCatalogue;
class Stage;

class Voice {
public:
    // The music's volume while a line is said, as a share of its own.
    static constexpr float kDuckedMusic = 0.35f;
    // A line that waits longer than this for the one before it is stale and dropped.
    static constexpr double kMaxWaitMs = 2500;
    // How many lines may wait for the one being said.
    static constexpr size_t kMaxWaiting = 2;

    Voice(SoundService& sound, SoundCatalogue& catalogue) : m_sound(sound), m_catalogue(catalogue) {}
    void attach(Stage& stage) { m_stage = &stage; }
    // The lines there are to say. Without a pack the game is silent where it would speak.
    void setPack(VoicePack pack) { m_pack = std::move(pack); }
    const VoicePack& pack() const { return m_pack; }

    // Says a prompt now (see above) and keeps it as the prompt of this screen.
    void prompt(const std::string& id);
    // Says a line once the line being said has ended, or now.
    void say(const std::string& id);
    // Says the prompt of this screen again, as a prompt: the "show me" help asks for it. False
    // (and silence) when this screen has asked for nothing yet.
    bool sayPromptAgain();
    // The prompt sayPromptAgain would say, "" when none.
    const std::string& currentPrompt() const { return m_prompt; }

    // Stops the line being said and drops the one waiting; the music comes back.
    void stop();
    // Every entry of a screen: stops its line, forgets the prompt, and hints the sound service
    // to have this screen's lines ready (the web fetches them now).
    void screenEntered(const std::string& label);

    // Whether a line is being said now.
    bool speaking() const { return m_playing != PlaybackId::None; }
    // How many lines have started since the game began (the autoplay reports it).
    int linesStarted() const { return m_started; }

private:
    void start(const std::string& id, bool isPrompt);
    void lineEnded(uint64_t generation);
    bool available(const std::string& id);

    SoundService& m_sound;
    SoundCatalogue& m_catalogue;
    Stage* m_stage = nullptr;
    VoicePack m_pack;
    PlaybackId m_playing = PlaybackId::None;
    bool m_playingPrompt = false;
    uint64_t m_generation = 0;  // grows with every start and stop: a stale end does nothing
    struct Waiting {
        std::string id;
        double since;  // stage time
    };
    std::deque<Waiting> m_waiting;  // the lines that wait for the one being said, oldest first
    std::string m_prompt;
    std::set<std::string, std::less<>> m_reportedMissing;
    int m_started = 0;
};

}  // namespace ll
