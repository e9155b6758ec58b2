// mixer_sound_service.h - the sound service of the desktop target, over our Mixer.
//
// The game plays through SoundService; this forwards to a Mixer that an audio device pulls
// from (platform/desktop/sdl_audio.h). With no device the same service works silently.
// Depends on: mixer.h, engine/services/sound.h, engine/core/log.h.
#pragma once

#include "engine/audio/mixer.h"
#include "engine/services/sound.h"

#include <string>

namespace ll {

class MixerSoundService final : public SoundService {
public:
    // `mixer` must outlive the service.
    explicit MixerSoundService(Mixer& mixer) : m_mixer(mixer) {}

    // Loads every "*.wav" file directly in `dir` as the asset named by its file name without
    // the extension ("sounds/bg1.wav" is "bg1"), in name order. A broken file is skipped with
    // the WAV reader's log line; a folder that cannot be listed logs one line. Returns the
    // number of assets loaded.
    int loadFolder(const std::string& dir);

    PlaybackId play(std::string_view asset, int loops, float volume) override;
    void setVolume(PlaybackId id, float volume) override;
    void stop(PlaybackId id) override;
    void stopAll() override;
    void setGlobalVolume(float volume) override;

private:
    Mixer& m_mixer;
};

}  // namespace ll
