// background_sound.cpp - the reading thread and the wait before a play.
#include "platform/desktop/background_sound.h"

#include "platform/desktop/startup_timeline.h"

#include "platform/desktop/ogg_sound.h"

#include "engine/audio/resample.h"
#include "engine/audio/voice_pack.h"
#include "engine/audio/wav.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <malloc.h>
#include <optional>
#include <vector>

namespace ll {

int BackgroundSound::loadFolder(const std::string& dir) {
    namespace fs = std::filesystem;
    std::error_code error;
    std::vector<fs::path> oggs;
    for (fs::directory_iterator it(dir, error), end; !error && it != end; it.increment(error))
        if (it->path().extension() == ".ogg" && it->is_regular_file(error)) oggs.push_back(it->path());
    std::sort(oggs.begin(), oggs.end());
    int loaded = m_sound.loadFolder(dir);
    for (const fs::path& path : oggs)
        if (loadOgg(path.string(), path.stem().string())) ++loaded;
    return loaded;
}

bool BackgroundSound::loadOgg(const std::string& path, const std::string& name, bool alwaysStream) {
    std::optional<std::vector<uint8_t>> bytes = readOggBytes(path);
    if (!bytes) return false;
    const std::optional<OggInfo> info = probeOgg(*bytes, path);
    if (!info) return false;
    // A long sound (the music) is streamed at the mixer's rate or at half of it, its rate
    // doubled as it plays; at any other rate it is decoded and resampled once, here.
    const bool halfRate = 2 * info->rate == Mixer::kRate;
    const bool longSound = double(info->frames) > kStreamSeconds * info->rate;
    if (alwaysStream || (longSound && (info->rate == Mixer::kRate || halfRate))) {
        auto shared = std::make_shared<const std::vector<uint8_t>>(std::move(*bytes));
        const int rate = info->rate, channels = info->channels;
        return m_mixer.loadStream(name, channels, [shared, path, rate, channels]() -> std::unique_ptr<StreamDecoder> {
            std::unique_ptr<StreamDecoder> stream = openOggStream(shared, path);
            if (!stream || rate == Mixer::kRate) return stream;
            if (2 * rate == Mixer::kRate) return doubledRateStream(std::move(stream), channels);
            return resampledStream(std::move(stream), channels, rate, Mixer::kRate);
        });
    }
    std::optional<Pcm16> pcm = decodeOgg(*bytes, path);
    return pcm && m_mixer.load(name, pcm->rate, pcm->channels, std::move(pcm->samples));
}

int BackgroundSound::loadVoicePack(const std::string& dir) {
    const VoicePack pack = readVoicePack(dir);
    int loaded = 0;
    for (const auto& [id, line] : pack.lines) {
        const std::string path = dir + "/" + line.file;
        const std::string name = voiceAssetName(id);
        if (std::filesystem::path(line.file).extension() == ".wav") {
            std::optional<SoundData> wav = readWav(path);
            if (wav && m_mixer.load(name, *wav)) ++loaded;
        } else if (loadOgg(path, name, true)) {
            ++loaded;
        }
    }
    return loaded;
}

void BackgroundSound::loadFolderBehind(const std::string& dir, const std::string& voiceDir) {
    finishLoading();
    m_loader = std::thread([this, dir, voiceDir] {
        loadFolder(dir);
        if (!voiceDir.empty()) loadVoicePack(voiceDir);
        // Reading left freed buffers of the size of a decoded track behind (and the art's
        // parse before it); hand them back to the system rather than keep them resident.
        malloc_trim(0);
        m_loadedAtMs = msSinceProcessStart();
    });
}

void BackgroundSound::finishLoading() {
    if (m_loader.joinable()) m_loader.join();
}

PlaybackId BackgroundSound::play(std::string_view asset, int loops, float volume) {
    finishLoading();
    return m_sound.play(asset, loops, volume);
}

}  // namespace ll
