// mixer_sound_service.cpp - loading a folder of WAV assets and forwarding playback calls.
// Depends on: mixer_sound_service.h, wav.h, engine/core/log.h, std::filesystem.
#include "engine/audio/mixer_sound_service.h"

#include "engine/audio/wav.h"
#include "engine/core/log.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

namespace ll {

namespace fs = std::filesystem;

// Turns a folder of sounds into named mixer assets and forwards playback calls to the Mixer it was
// given. Loading gathers the paths first, sorts them, then decodes one at a time with readWav and
// hands each result to the mixer under the file's stem. The service keeps no sound data or
// playback state of its own.
int MixerSoundService::loadFolder(const std::string& dir) {
    std::error_code error;
    std::vector<fs::path> files;
    for (fs::directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
        const fs::path& path = it->path();
        // The match is case-sensitive, so "bg1.WAV" is passed over. A failed type query only skips
        // the entry, because the increment that follows sets `error` afresh.
        if (path.extension() == ".wav" && it->is_regular_file(error)) files.push_back(path);
    }
    // A listing that fails midway also drops the files already found, so nothing is loaded from a
    // partial list.
    if (error) {
        logLine("sound: cannot list the folder " + dir + ": " + error.message());
        return 0;
    }
    // Directory order differs between file systems; name order makes loading reproducible.
    std::sort(files.begin(), files.end());
    int loaded = 0;
    for (const fs::path& path : files) {
        std::optional<SoundData> sound = readWav(path.string());
        if (sound && m_mixer.load(path.stem().string(), *sound)) ++loaded;
    }
    return loaded;
}

PlaybackId MixerSoundService::play(std::string_view asset, int loops, float volume) {
    return m_mixer.play(asset, loops, volume);
}

void MixerSoundService::setVolume(PlaybackId id, float volume) { m_mixer.setVolume(id, volume); }

void MixerSoundService::stop(PlaybackId id) { m_mixer.stop(id); }

void MixerSoundService::stopAll() { m_mixer.stopAll(); }

void MixerSoundService::setGlobalVolume(float volume) { m_mixer.setGlobalVolume(volume); }

}  // namespace ll
