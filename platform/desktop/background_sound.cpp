// background_sound.cpp - the reading thread and the wait before a play.
#include "platform/desktop/background_sound.h"

#include "platform/desktop/startup_timeline.h"

namespace ll {

void BackgroundSound::loadFolderBehind(const std::string& dir) {
    finishLoading();
    m_loader = std::thread([this, dir] {
        m_sound.loadFolder(dir);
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
