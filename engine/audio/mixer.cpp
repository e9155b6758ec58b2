// mixer.cpp - playbacks, volume ramps and the limiter.
// Depends on: mixer.h, resample.h, engine/core/log.h.
#include "engine/audio/mixer.h"

#include "engine/audio/resample.h"
#include "engine/core/log.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>

namespace ll {
namespace {

// The NaN test has to come first: std::clamp compares, every comparison with NaN is false, and the
// NaN would pass through into the sum of all voices.
float clampVolume(float volume) { return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }

// Per-frame recovery of the limiter's gain: a time constant of 50 ms.
const float kLimiterRelease = float(1.0 - std::exp(-1.0 / (0.05 * Mixer::kRate)));

}  // namespace

// The ramp starts from the current value, not the old target, so a change in the middle of a ramp
// bends the line without a jump. Going from 1 to 0 gives a step of -1/128 for 128 frames.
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

Mixer::Mixer() {
    m_voices.reserve(kMaxPlaybacks);
    m_streams.reserve(kMaxPlaybacks);
}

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
        // Full scale is 32768, one more than int16_t can hold on the positive side: 1.0 becomes
        // 32768 and is cut to 32767, while -1.0 fits exactly as -32768 and 0.5 gives 16384.
        asset->samples[i] = int16_t(std::clamp(std::lround(v * 32768.0f), -32768L, 32767L));
    }
    return add(name, std::move(asset));
}

bool Mixer::load(std::string_view name, int rate, int channels, std::vector<int16_t> samples) {
    // Another rate takes the way through float, because the other load() resamples and converts
    // back with the same factor of 32768.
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
    // Cuts off a last incomplete frame, which render() would otherwise never reach: 5 stereo
    // samples make 2 frames, so 4 samples stay.
    samples.resize(asset->frames * size_t(channels));
    asset->samples = std::move(samples);
    return add(name, std::move(asset));
}

bool Mixer::loadStream(std::string_view name, int channels, StreamOpener open) {
    if ((channels != 1 && channels != 2) || !open) {
        logLine("sound: stream '" + std::string(name) + "' is not mono/stereo; not loaded");
        return false;
    }
    auto asset = std::make_unique<Asset>();
    asset->channels = channels;
    // Stays 0 for a stream, whose end is found by its decoder; render() reads neither frames nor
    // samples when the voice has a stream.
    asset->frames = 0;
    asset->open = std::move(open);
    return add(name, std::move(asset));
}

// m_store owns the asset and the map only points to it. Replacing a name therefore redirects later
// plays, while voices already running keep a valid pointer to the old asset.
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
    const Asset* asset = nullptr;
    std::vector<std::unique_ptr<Stream>> finished;
    {
        std::lock_guard lock(m_mutex);
        auto found = m_assets.find(name);
        if (found == m_assets.end()) {
            logLine("sound: unknown asset '" + std::string(name) + "'");
            return PlaybackId::None;
        }
        asset = found->second;  // assets are never freed, so this stays valid unlocked
        for (auto& stream : m_streams)
            if (stream->finished && !stream->busy) finished.push_back(std::move(stream));
        std::erase(m_streams, nullptr);
    }
    // Decoders are closed, and streams opened, outside the lock: the audio thread never waits
    // for either.
    for (const auto& stream : finished)
        if (stream->broken) logLine("sound: the stream of '" + stream->name + "' broke off; it stopped");
    finished.clear();
    std::unique_ptr<Stream> stream;
    if (asset->open) {
        stream = openStream(name, *asset, loops);
        if (!stream) return PlaybackId::None;
    }
    std::lock_guard lock(m_mutex);
    makeRoom();
    const float start = clampVolume(volume);
    Voice voice{.id = PlaybackId(m_nextId++),
                .asset = asset,
                .loopsLeft = std::max(1, loops),
                .gain = {.value = start, .target = start},
                .stream = stream.get()};
    if (stream) m_streams.push_back(std::move(stream));
    m_voices.push_back(voice);
    return voice.id;
}

std::unique_ptr<Mixer::Stream> Mixer::openStream(std::string_view name, const Asset& asset, int loops) {
    auto stream = std::make_unique<Stream>();
    stream->name = std::string(name);
    stream->decoder = asset.open();
    if (!stream->decoder) return nullptr;
    stream->channels = asset.channels;
    stream->passesLeft = std::max(1, loops) - 1;
    for (auto& chunk : stream->chunks) chunk.resize(size_t(kStreamChunkFrames) * size_t(asset.channels));
    // Only enough for the first device buffers is decoded here, on the game thread; the first
    // mix() decodes the rest of the chunk ahead.
    constexpr int kFirstFrames = 4096;
    stream->have[0] = decodeChunk(*stream, stream->chunks[0].data(), kFirstFrames);
    if (stream->have[0] == 0) {
        logLine("sound: the stream of '" + stream->name + "' has no sound in it; not played");
        return nullptr;
    }
    return stream;
}

int Mixer::decodeChunk(Stream& stream, int16_t* out, int frames) {
    const size_t channels = size_t(stream.channels);
    int have = 0;
    while (have < frames && !stream.ended) {
        const int got = stream.decoder->read(out + size_t(have) * channels, frames - have);
        if (got > 0) {
            const int kept = std::min(got, frames - have);
            have += kept;
            stream.passFrames += size_t(kept);
            continue;
        }
        // The end of one pass: the next pass's first frame follows the last one directly. A
        // pass with no frames would never end.
        if (got == 0 && stream.passesLeft > 0 && stream.passFrames > 0 && stream.decoder->rewind()) {
            --stream.passesLeft;
            stream.passFrames = 0;
            continue;
        }
        stream.broken = got < 0 || stream.passesLeft > 0;
        stream.ended = true;
    }
    return have;
}

bool Mixer::nextChunk(Stream& stream) {
    stream.at = 0;
    if (stream.aheadReady) {
        stream.playing ^= 1;
        stream.aheadReady = false;
    } else {
        // Nothing decoded ahead yet: a mix() longer than what was decoded.
        int16_t* chunk = stream.chunks[stream.playing].data();
        stream.have[stream.playing] = decodeChunk(stream, chunk, kStreamChunkFrames);
    }
    return stream.have[stream.playing] > 0;
}

void Mixer::decodeAhead(std::unique_lock<std::mutex>& lock) {
    std::array<Stream*, kMaxPlaybacks> due;
    size_t count = 0;
    for (const Voice& voice : m_voices) {
        Stream* stream = voice.stream;
        if (!stream || stream->aheadReady || stream->ended) continue;
        stream->busy = true;
        due[count++] = stream;
    }
    if (count == 0) return;
    // Only this thread touches a busy stream's chunks and decoder; the game thread may meanwhile
    // end its voice, but frees it only once it is no longer busy.
    lock.unlock();
    for (size_t i = 0; i < count; ++i) {
        Stream& stream = *due[i];
        const int ahead = stream.playing ^ 1;
        stream.have[ahead] = decodeChunk(stream, stream.chunks[ahead].data(), kStreamChunkFrames);
    }
    lock.lock();
    for (size_t i = 0; i < count; ++i) {
        due[i]->aheadReady = true;
        due[i]->busy = false;
    }
}

// A repeating playback that has reached its last pass also has loopsLeft 1 and counts as a
// candidate. The caller holds the mutex.
void Mixer::makeRoom() {
    if (m_voices.size() < kMaxPlaybacks) return;
    // Voices are kept in start order, so the first match is the oldest.
    auto victim = std::find_if(m_voices.begin(), m_voices.end(),
                               [](const Voice& v) { return v.loopsLeft == 1; });
    drop(victim != m_voices.end() ? size_t(victim - m_voices.begin()) : 0);
}

// Erasing shifts the later voices down, which keeps start order but invalidates indices and
// pointers to them.
void Mixer::drop(size_t index) {
    if (m_voices[index].stream) m_voices[index].stream->finished = true;
    m_voices.erase(m_voices.begin() + std::ptrdiff_t(index));
}

// A voice that is fading out counts as gone, so a later setVolume() or stop() cannot restart its
// ramp or bring it back.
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
    // Nothing of this voice has been heard, so it can go without a ramp.
    if (!voice->started) {
        drop(size_t(voice - m_voices.data()));
        return;
    }
    voice->stopping = true;
    voice->gain.to(0.0f);
}

void Mixer::stopAll() {
    std::lock_guard lock(m_mutex);
    // Runs backwards because drop() moves the later voices down; those have been visited already.
    for (size_t i = m_voices.size(); i-- > 0;)
        if (!m_voices[i].started) drop(i);
    for (Voice& voice : m_voices) {
        // A second ramp would begin another 128 frames and delay the end.
        if (voice.stopping) continue;
        voice.stopping = true;
        voice.gain.to(0.0f);
    }
}

void Mixer::setGlobalVolume(float volume) {
    std::lock_guard lock(m_mutex);
    m_global.to(clampVolume(volume));
}

bool Mixer::silenced() const {
    std::lock_guard lock(m_mutex);
    // The value alone is not enough: a ramp up from 0 still has value 0 until its first frame is
    // mixed, but its left is already 128.
    return m_global.value == 0 && m_global.left == 0;
}

bool Mixer::isPlaying(PlaybackId id) const {
    std::lock_guard lock(m_mutex);
    return findRunning(id) != nullptr;
}

size_t Mixer::playbackCount() const {
    std::lock_guard lock(m_mutex);
    return m_voices.size();
}

bool Mixer::skip(Voice& voice, int frames) {
    size_t left = size_t(frames);
    if (Stream* stream = voice.stream) {
        while (left > 0) {
            const size_t n = std::min(left, size_t(stream->have[stream->playing] - stream->at));
            stream->at += int(n);
            left -= n;
            if (stream->at == stream->have[stream->playing] && !nextChunk(*stream)) return false;
        }
        return true;
    }
    while (left > 0) {
        const size_t n = std::min(left, voice.asset->frames - voice.position);
        voice.position += n;
        left -= n;
        if (voice.position == voice.asset->frames) {
            if (--voice.loopsLeft == 0) return false;
            voice.position = 0;
        }
    }
    return true;
}

bool Mixer::render(Voice& voice, float* out, int frames) {
    voice.started = true;
    if (voice.gain.left == 0 && voice.gain.value == 0 && !voice.stopping) return skip(voice, frames);
    const Asset& asset = *voice.asset;
    const size_t channels = size_t(asset.channels);
    const size_t right = channels - 1;  // mono plays the same sample on both sides
    Stream* stream = voice.stream;
    // In runs of frames that come from one stretch of samples at one volume (or within one
    // ramp), so that the loops below have no decisions to make.
    for (int i = 0; i < frames;) {
        const int16_t* from;
        size_t available;
        if (stream) {
            from = stream->chunks[stream->playing].data() + size_t(stream->at) * channels;
            available = size_t(stream->have[stream->playing] - stream->at);
        } else {
            from = asset.samples.data() + voice.position * channels;
            available = asset.frames - voice.position;
        }
        int n = int(std::min(size_t(frames - i), available));
        float* to = out + 2 * size_t(i);
        if (voice.gain.left > 0) {
            n = std::min(n, voice.gain.left);
            for (int k = 0; k < n; ++k) {
                const float scaled = voice.gain.next() * (1.0f / 32768.0f);
                to[2 * k] += float(from[size_t(k) * channels]) * scaled;
                to[2 * k + 1] += float(from[size_t(k) * channels + right]) * scaled;
            }
        } else if (channels == 2) {
            const float scaled = voice.gain.value * (1.0f / 32768.0f);
            for (int k = 0; k < 2 * n; ++k) to[k] += float(from[k]) * scaled;
        } else {
            const float scaled = voice.gain.value * (1.0f / 32768.0f);
            for (int k = 0; k < n; ++k) {
                const float v = float(from[k]) * scaled;
                to[2 * k] += v;
                to[2 * k + 1] += v;
            }
        }
        i += n;
        if (stream) {
            // Moving to the next chunk as soon as this one is used up finds the end of a loop at
            // the same frame as an asset in memory does.
            stream->at += n;
            if (stream->at == stream->have[stream->playing] && !nextChunk(*stream)) return false;
        } else if ((voice.position += size_t(n)) == asset.frames) {
            if (--voice.loopsLeft == 0) return false;
            voice.position = 0;
        }
        if (voice.stopping && voice.gain.left == 0) return false;
    }
    return true;
}

void Mixer::mix(float* out, int frames) {
    frames = std::max(0, frames);
    std::fill(out, out + 2 * size_t(frames), 0.0f);
    std::unique_lock lock(m_mutex);
    // Nothing playing and every gain at rest: the silence written is the output.
    if (m_voices.empty() && m_global.left == 0 && m_limiterGain == 1.0f) return;
    // No sample of the sum is louder than the sum of the voices' gains over this buffer (a
    // ramp stays between where it is and where it goes).
    float loudest = 0;
    size_t kept = 0;
    for (size_t i = 0; i < m_voices.size(); ++i) {
        loudest += std::max(m_voices[i].gain.value, m_voices[i].gain.target);
        if (render(m_voices[i], out, frames))
            m_voices[kept++] = m_voices[i];
        else if (m_voices[i].stream)
            m_voices[i].stream->finished = true;
    }
    m_voices.erase(m_voices.begin() + std::ptrdiff_t(kept), m_voices.end());
    applyGlobalAndLimit(out, frames, loudest);
    decodeAhead(lock);
}

void Mixer::applyGlobalAndLimit(float* out, int frames, float bound) {
    if (m_global.left == 0 && m_limiterGain == 1.0f) {
        // The usual case: no peak over the limit, the global volume at rest. Scaling by a
        // volume keeps the order of magnitudes, so the loudest sample tells for all of them.
        // When the voices' gains already keep the sum under the limit (the music alone), the
        // samples need not be looked at; the margin covers the rounding of the sums.
        const float global = m_global.value;
        bool under = bound * global <= kLimit * 0.99f;
        if (!under) {
            float loudest = 0;
            for (int i = 0; i < 2 * frames; ++i) loudest = std::max(loudest, std::abs(out[i]));
            under = loudest * global <= kLimit;
        }
        if (under) {
            if (global != 1.0f)
                for (int i = 0; i < 2 * frames; ++i) out[i] *= global;
            return;
        }
    }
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
