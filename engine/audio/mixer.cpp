// mixer.cpp - playbacks, volume ramps and the limiter.
// Depends on: mixer.h, resample.h, engine/services/log.h.
#include "engine/audio/mixer.h"

#include "engine/audio/resample.h"
#include "engine/services/log.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace ll {
namespace {

float clampVolume(float volume) { return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }

// Per-frame recovery of the limiter's gain: a time constant of 50 ms.
const float kLimiterRelease = float(1.0 - std::exp(-1.0 / (0.05 * Mixer::kRate)));

}  // namespace

void Mixer::Ramp::to(float volume) {
    target = volume;
    left = kRampFrames;
    step = (target - value) / float(kRampFrames);
}

float Mixer::Ramp::next() {
    if (left > 0) {
        // Land on the target exactly, whatever rounding the steps collected.
        value = --left == 0 ? target : value + step;
    }
    return value;
}

Mixer::Mixer() { m_voices.reserve(kMaxPlaybacks); }

bool Mixer::load(std::string_view name, const SoundData& sound) {
    if ((sound.channels != 1 && sound.channels != 2) || sound.rate <= 0 || sound.frames() == 0) {
        logLine("sound: asset '" + std::string(name) + "' is empty or not mono/stereo; not loaded");
        return false;
    }
    // Resampling is slow; it happens before the lock so the audio thread never waits on it.
    const SoundData atRate = resample(sound, kRate);
    auto asset = std::make_unique<Asset>();
    asset->channels = atRate.channels;
    asset->frames = atRate.frames();
    asset->samples.resize(asset->frames * size_t(asset->channels));
    for (size_t i = 0; i < asset->samples.size(); ++i) {
        const float v = std::isnan(atRate.samples[i]) ? 0.0f : std::clamp(atRate.samples[i], -1.0f, 1.0f);
        asset->samples[i] = int16_t(std::clamp(std::lround(v * 32768.0f), -32768L, 32767L));
    }
    return add(name, std::move(asset));
}

bool Mixer::load(std::string_view name, int rate, int channels, std::vector<int16_t> samples) {
    if (rate != kRate) {
        SoundData sound{rate, channels, {}};
        sound.samples.reserve(samples.size());
        for (int16_t v : samples) sound.samples.push_back(float(v) / 32768.0f);
        return load(name, sound);
    }
    if ((channels != 1 && channels != 2) || samples.size() < size_t(channels)) {
        logLine("sound: asset '" + std::string(name) + "' is empty or not mono/stereo; not loaded");
        return false;
    }
    auto asset = std::make_unique<Asset>();
    asset->channels = channels;
    asset->frames = samples.size() / size_t(channels);
    samples.resize(asset->frames * size_t(channels));
    asset->samples = std::move(samples);
    return add(name, std::move(asset));
}

bool Mixer::add(std::string_view name, std::unique_ptr<Asset> asset) {
    std::lock_guard lock(m_mutex);
    m_assets.insert_or_assign(std::string(name), asset.get());
    m_store.push_back(std::move(asset));
    return true;
}

size_t Mixer::assetBytes() const {
    std::lock_guard lock(m_mutex);
    size_t bytes = 0;
    for (const auto& asset : m_store) bytes += asset->samples.size() * sizeof(int16_t);
    return bytes;
}

bool Mixer::has(std::string_view name) const {
    std::lock_guard lock(m_mutex);
    return m_assets.find(name) != m_assets.end();
}

std::vector<std::string> Mixer::assetNames() const {
    std::lock_guard lock(m_mutex);
    std::vector<std::string> names;
    for (const auto& [name, asset] : m_assets) names.push_back(name);
    return names;
}

PlaybackId Mixer::play(std::string_view name, int loops, float volume) {
    assert(loops >= 1 && "Mixer::play: an asset plays at least once");
    std::lock_guard lock(m_mutex);
    auto found = m_assets.find(name);
    if (found == m_assets.end()) {
        logLine("sound: unknown asset '" + std::string(name) + "'");
        return PlaybackId::None;
    }
    makeRoom();
    const float start = clampVolume(volume);
    Voice voice{.id = PlaybackId(m_nextId++),
                .asset = found->second,
                .loopsLeft = std::max(1, loops),
                .gain = {.value = start, .target = start}};
    m_voices.push_back(voice);
    return voice.id;
}

void Mixer::makeRoom() {
    if (m_voices.size() < kMaxPlaybacks) return;
    // Voices are kept in start order, so the first match is the oldest.
    auto victim = std::find_if(m_voices.begin(), m_voices.end(),
                               [](const Voice& v) { return v.loopsLeft == 1; });
    m_voices.erase(victim != m_voices.end() ? victim : m_voices.begin());
}

Mixer::Voice* Mixer::findRunning(PlaybackId id) {
    for (Voice& voice : m_voices)
        if (voice.id == id) return voice.stopping ? nullptr : &voice;
    return nullptr;
}

const Mixer::Voice* Mixer::findRunning(PlaybackId id) const {
    return const_cast<Mixer*>(this)->findRunning(id);
}

void Mixer::setVolume(PlaybackId id, float volume) {
    std::lock_guard lock(m_mutex);
    if (Voice* voice = findRunning(id)) voice->gain.to(clampVolume(volume));
}

void Mixer::stop(PlaybackId id) {
    std::lock_guard lock(m_mutex);
    Voice* voice = findRunning(id);
    if (!voice) return;
    if (!voice->started) {
        m_voices.erase(m_voices.begin() + (voice - m_voices.data()));
        return;
    }
    voice->stopping = true;
    voice->gain.to(0.0f);
}

void Mixer::stopAll() {
    std::lock_guard lock(m_mutex);
    std::erase_if(m_voices, [](const Voice& v) { return !v.started; });
    for (Voice& voice : m_voices) {
        if (voice.stopping) continue;
        voice.stopping = true;
        voice.gain.to(0.0f);
    }
}

void Mixer::setGlobalVolume(float volume) {
    std::lock_guard lock(m_mutex);
    m_global.to(clampVolume(volume));
}

bool Mixer::isPlaying(PlaybackId id) const {
    std::lock_guard lock(m_mutex);
    return findRunning(id) != nullptr;
}

size_t Mixer::playbackCount() const {
    std::lock_guard lock(m_mutex);
    return m_voices.size();
}

bool Mixer::render(Voice& voice, float* out, int frames) {
    voice.started = true;
    const Asset& asset = *voice.asset;
    const size_t channels = size_t(asset.channels);
    const size_t right = channels - 1;  // mono plays the same sample on both sides
    for (int i = 0; i < frames; ++i) {
        const float gain = voice.gain.next();
        const int16_t* frame = asset.samples.data() + voice.position * channels;
        const float scaled = gain * (1.0f / 32768.0f);
        out[2 * i] += float(frame[0]) * scaled;
        out[2 * i + 1] += float(frame[right]) * scaled;
        if (++voice.position == asset.frames) {
            if (--voice.loopsLeft == 0) return false;
            voice.position = 0;
        }
        if (voice.stopping && voice.gain.left == 0) return false;
    }
    return true;
}

void Mixer::mix(float* out, int frames) {
    std::fill(out, out + 2 * size_t(std::max(0, frames)), 0.0f);
    std::lock_guard lock(m_mutex);
    size_t kept = 0;
    for (size_t i = 0; i < m_voices.size(); ++i)
        if (render(m_voices[i], out, frames)) m_voices[kept++] = m_voices[i];
    m_voices.erase(m_voices.begin() + std::ptrdiff_t(kept), m_voices.end());
    for (int i = 0; i < frames; ++i) {
        const float global = m_global.next();
        float& left = out[2 * i];
        float& right = out[2 * i + 1];
        const float peak = std::max(std::abs(left), std::abs(right)) * global;
        // Recover first, then cut: the gain applied below never lets a frame over kLimit.
        if (m_limiterGain < 1.0f) {
            m_limiterGain += (1.0f - m_limiterGain) * kLimiterRelease;
            // Snap home so that quiet output after a loud moment is the exact sum again.
            if (m_limiterGain > 0.9999f) m_limiterGain = 1.0f;
        }
        if (peak * m_limiterGain > kLimit) m_limiterGain = kLimit / peak;
        left *= global * m_limiterGain;
        right *= global * m_limiterGain;
    }
}

}  // namespace ll
