// voice.cpp - one line at a time, the music ducked under it.
#include "sound/voice.h"

#include "engine/core/log.h"
#include "engine/stage/stage.h"
#include "sound/sound_catalogue.h"

#include <cassert>

namespace ll {

bool Voice::available(const std::string& id) {
    assert(voiceLine(id) && "a line the voice catalogue lacks");
    if (m_pack.line(id)) return true;
    if (m_reportedMissing.insert(id).second) logLine("voice: the voice pack has no line '" + id + "'; not said");
    return false;
}

void Voice::prompt(const std::string& id) {
    m_prompt = id;
    m_waiting.clear();
    start(id, true);
}

void Voice::say(const std::string& id) {
    if (!speaking() || m_playingPrompt) {
        start(id, false);
        return;
    }
    if (m_waiting.size() == kMaxWaiting) m_waiting.pop_front();
    m_waiting.push_back({id, m_stage ? m_stage->now() : 0});
}

bool Voice::sayPromptAgain() {
    if (m_prompt.empty()) return false;
    prompt(std::string(m_prompt));
    return true;
}

void Voice::start(const std::string& id, bool isPrompt) {
    // A line cut off, or one that is never heard, leaves nothing behind to wait for.
    if (speaking()) m_sound.stop(m_playing);
    m_playing = PlaybackId::None;
    ++m_generation;
    if (!m_catalogue.voiceOn() || !available(id)) {
        m_catalogue.setMusicDucked(false);
        return;
    }
    m_playing = m_sound.play(voiceAssetName(id), 1, 1);
    if (m_playing == PlaybackId::None) {
        m_catalogue.setMusicDucked(false);
        return;
    }
    ++m_started;
    m_playingPrompt = isPrompt;
    m_catalogue.setMusicDucked(true);
    if (m_stage) m_stage->after(m_pack.lengthMs(id), [this, generation = m_generation] { lineEnded(generation); });
}

void Voice::lineEnded(uint64_t generation) {
    if (generation != m_generation) return;
    m_playing = PlaybackId::None;
    const double now = m_stage ? m_stage->now() : 0;
    while (!m_waiting.empty() && now - m_waiting.front().since > kMaxWaitMs) m_waiting.pop_front();
    if (!m_waiting.empty()) {
        std::string next = std::move(m_waiting.front().id);
        m_waiting.pop_front();
        start(next, false);
        return;
    }
    m_catalogue.setMusicDucked(false);
}

void Voice::stop() {
    if (speaking()) m_sound.stop(m_playing);
    m_playing = PlaybackId::None;
    ++m_generation;
    m_waiting.clear();
    m_catalogue.setMusicDucked(false);
}

void Voice::screenEntered(const std::string& label) {
    stop();
    m_prompt.clear();
    std::vector<std::string> assets;
    for (const std::string& id : voiceLinesOf(label))
        if (m_pack.line(id)) assets.push_back(voiceAssetName(id));
    if (!assets.empty()) m_sound.prepare(assets);
}

}  // namespace ll
