// background_sound.h - the desktop's sound service: the mixer's, with the sounds read on a
// thread of their own while the game already runs.
//
// The assets ship as Ogg Vorbis ("NAME.ogg", ogg_sound.h), decoded when read into the mixer's
// 16-bit samples, except the long ones (the music): an Ogg file of more than kStreamSeconds is
// kept compressed and decoded as it plays (Mixer::loadStream), a few hundred KB in place of
// megabytes. The music ships at half the mixer's rate, which carries all of it up to 10.5 kHz
// and costs half the decoding, and its rate is doubled as it plays (doubledRateStream). WAV files ("NAME.wav") are read as well.
// The first frame does not wait for the sounds. A call that needs them (play) while they are
// still being read waits until they are all in, so no cue is lost; the start screen's music
// comes long after the reading is done, so in practice nothing waits.
// Depends on: engine/audio (Mixer, MixerSoundService), ogg_sound.h, engine/services/sound.h.
#pragma once

#include "engine/audio/mixer.h"
#include "engine/audio/mixer_sound_service.h"

#include <atomic>
#include <string>
#include <thread>

namespace ll {

class BackgroundSound final : public SoundService {
public:
    // Ogg assets longer than this (in seconds, at Mixer::kRate) are streamed; shorter ones, the
    // effects, are decoded into memory so a cue costs no decoding.
    static constexpr double kStreamSeconds = 10;

    // `mixer` must outlive the service.
    explicit BackgroundSound(Mixer& mixer) : m_mixer(mixer), m_sound(mixer) {}
    ~BackgroundSound() override { finishLoading(); }
    BackgroundSound(const BackgroundSound&) = delete;
    BackgroundSound& operator=(const BackgroundSound&) = delete;

    // Reads every "*.ogg" and "*.wav" file directly in `dir` into the mixer, as the asset named
    // by the file's name without its extension, in name order (WAVs as
    // MixerSoundService::loadFolder reads them). A broken file is skipped with one log line.
    // Returns the number of assets loaded.
    int loadFolder(const std::string& dir);
    // Reads the voice pack in `dir` (its manifest and the files it names); a line whose file is
    // missing or broken is skipped with one log line. Returns the number of lines loaded.
    int loadVoicePack(const std::string& dir);
    // loadFolder(dir), then, with a `voiceDir`, loadVoicePack(voiceDir), on a thread of its own.
    void loadFolderBehind(const std::string& dir, const std::string& voiceDir = {});
    // Waits until the reading started by loadFolderBehind has finished (at once if none runs).
    void finishLoading();
    // When the reading finished, in ms since the process started; -1 before.
    double loadedAtMs() const { return m_loadedAtMs.load(); }

    PlaybackId play(std::string_view asset, int loops, float volume) override;
    void setVolume(PlaybackId id, float volume) override { m_sound.setVolume(id, volume); }
    void stop(PlaybackId id) override { m_sound.stop(id); }
    void stopAll() override { m_sound.stopAll(); }
    void setGlobalVolume(float volume) override { m_sound.setGlobalVolume(volume); }

private:
    // Loads one Ogg file as the asset `name`, streamed or decoded; false after a log line.
    bool loadOgg(const std::string& path, const std::string& name, bool alwaysStream = false);

    Mixer& m_mixer;
    MixerSoundService m_sound;
    std::thread m_loader;
    std::atomic<double> m_loadedAtMs{-1};
};

}  // namespace ll
