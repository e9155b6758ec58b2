// mixer.h - the software mixer behind the desktop sound service.
//
// The mixer holds a table of loaded assets by name and a set of playbacks. The game thread
// loads assets and starts, changes and stops playbacks; the audio thread calls mix() to pull
// 44100 Hz stereo float frames. Both sides share one mutex: commands hold it for a few
// instructions, mix() for the time it takes to render one buffer (microseconds), and mix()
// never allocates.
//
// Every volume change (a playback's, the global one, a stop) is a short linear ramp of
// kRampFrames frames, so nothing clicks. A limiter after the sum keeps the output within
// kLimit whatever overlaps: a peak above it lowers the gain at once, which then recovers over
// about 50 ms. Below kLimit, with no ramp running, output is the plain sum of the playbacks.
// Assets are kept as 16-bit samples (half the memory of float; the sum is made in float).
//
// A long asset (the music) can instead be streamed: loadStream() keeps only a way to open a
// StreamDecoder, and each playback of it owns one decoder and two chunks of kStreamChunkFrames
// decoded frames, one playing and one decoded ahead. A chunk is decoded in one go (the passes of
// a looping sound follow each other in it without a gap), a few times a second rather than once
// for every device buffer: a decoder woken for a little at a time pays for a cold cache each
// time (see bench/stream_decode_bench.cpp).
// Ownership: a playback's decoder and first chunk are made and filled by play() on the game
// thread before the voice is published; from then on only mix() touches them, on the audio
// thread. mix() decodes the chunk ahead after it has let go of the mutex, so that commands never
// wait for a decoder: the stream is marked busy under the mutex first, and a busy stream is
// never freed. A playback that ends in mix() is only marked finished there; the game thread
// frees it (and logs a broken stream) on its next play(), so the mixer's own part of mix()
// neither frees memory nor logs (a decoder may allocate inside; libvorbisfile remakes its
// decoding state when a loop goes back to the start).
// Nothing is done for a voice that is not heard: one whose volume is 0 (and not ramping) only
// moves on, and with no voice and the volume at rest mix() writes silence and returns.
// Depends on: wav.h (SoundData), resample.h, engine/services/sound.h (PlaybackId),
// engine/core/log.h.
#pragma once

#include "engine/audio/wav.h"
#include "engine/services/sound.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace ll {

// A sound decoded as it plays: 16-bit interleaved frames at Mixer::kRate, of the channel count
// given to Mixer::loadStream. Called from the audio thread once a playback has started.
class StreamDecoder {
public:
    virtual ~StreamDecoder() = default;
    // Decodes up to `frames` frames into `out`; returns the frames written (fewer only at the
    // end of the sound), 0 at its end, a negative number when the stream is broken.
    virtual int read(int16_t* out, int frames) = 0;
    // Goes back to the first frame, sample-exactly; false when it cannot.
    virtual bool rewind() = 0;
};

// Opens a fresh decoder at the first frame of a streamed asset; nullptr (after one log line of
// its own) when it cannot. Called on the game thread, by every play of the asset.
using StreamOpener = std::function<std::unique_ptr<StreamDecoder>()>;

class Mixer {
public:
    // The output format of mix(): interleaved stereo float frames at this rate.
    static constexpr int kRate = 44100;
    static constexpr int kChannels = 2;
    // Length of every volume ramp (about 2.9 ms).
    static constexpr int kRampFrames = 128;
    // The highest absolute sample mix() writes (about -0.9 dBFS).
    static constexpr float kLimit = 0.9f;
    // Playbacks that can run at once. Starting one more drops the oldest playback that plays
    // only once (an effect), or the oldest of all when every one repeats. Far above what the
    // game overlaps; it bounds the work of mix() and keeps it free of allocation.
    static constexpr size_t kMaxPlaybacks = 128;
    // Frames a streamed playback decodes at a time (about 0.37 s; 64 KiB of stereo samples).
    // A mix() of more frames than this decodes the rest while it holds the mutex.
    static constexpr int kStreamChunkFrames = 16384;

    Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // Adds the asset `name`, resampled to kRate when its rate differs. Loading a name again
    // replaces the asset for later plays; running playbacks finish on the old one (its memory
    // is kept until the mixer is destroyed). Refuses (false, one log line) an empty sound or
    // one with other than 1 or 2 channels. Call from the game thread, not from mix().
    bool load(std::string_view name, const SoundData& sound);
    // The same for sound already in 16-bit samples (a decoded compressed file): `samples` are
    // interleaved frames of `channels` channels at `rate` frames per second, kept as they are
    // when the rate is kRate.
    bool load(std::string_view name, int rate, int channels, std::vector<int16_t> samples);
    // Adds the asset `name` as a stream of `channels` (1 or 2) at kRate: every play opens its
    // own decoder with `open`. Replaces an asset of that name as load() does.
    bool loadStream(std::string_view name, int channels, StreamOpener open);
    // Bytes of samples held by every asset ever loaded (streams hold none).
    size_t assetBytes() const;
    // Whether an asset of this name is loaded.
    bool has(std::string_view name) const;
    // The names of the loaded assets, sorted.
    std::vector<std::string> assetNames() const;

    // Starts the asset from its first frame: `loops` plays in all (at least 1; 1000 for the
    // music), at `volume` 0..1 (clamped; NaN counts as 0). The playback starts at its volume
    // with no ramp (assets fade in themselves). An unknown name logs one line and returns
    // PlaybackId::None. Ids are never reused.
    PlaybackId play(std::string_view name, int loops, float volume);
    // Ramps a running playback to `volume` (clamped to 0..1); a stale id is ignored.
    void setVolume(PlaybackId id, float volume);
    // Ramps a running playback down to silence and ends it; a stale id is ignored. A playback
    // that has not been mixed yet ends at once, without a sound.
    void stop(PlaybackId id);
    // Stops every playback, as stop() does.
    void stopAll();
    // Ramps the volume of everything heard to `volume` 0..1 (clamped). Playbacks go on
    // advancing at 0, so turning the volume back up resumes them where they have got to.
    void setGlobalVolume(float volume);
    // Whether the volume of everything heard is 0 and no longer ramping: mix() then gives
    // silence, and the device may stop pulling (playbacks then wait where they are).
    bool silenced() const;

    // Whether `id` is a playback that is running (not finished, not stopped).
    bool isPlaying(PlaybackId id) const;
    // Playbacks still producing sound, including ones ramping down after a stop.
    size_t playbackCount() const;

    // Renders `frames` interleaved stereo frames into `out` (2 * frames floats), replacing its
    // contents, and advances every playback by that much. Called from the audio thread.
    void mix(float* out, int frames);

private:
    // A loaded asset at kRate: interleaved 16-bit samples of 1 or 2 channels, or, when `open`
    // is set, a stream (no samples).
    struct Asset {
        int channels;
        size_t frames;
        std::vector<int16_t> samples;
        StreamOpener open;
    };
    // The decoding state of one streamed playback (see the ownership note above).
    struct Stream {
        std::string name;
        std::unique_ptr<StreamDecoder> decoder;
        int channels = 1;
        std::vector<int16_t> chunks[2];  // kStreamChunkFrames frames each, allocated by play()
        int have[2] = {0, 0};            // frames decoded in each chunk
        int playing = 0;                 // the chunk being played
        bool aheadReady = false;         // the other chunk holds the frames that follow
        int at = 0;                      // next frame of the playing chunk
        int passesLeft = 0;              // passes still to be decoded after the current one
        size_t passFrames = 0;           // frames decoded in the current pass
        bool ended = false;              // the decoder has given its last frame (or broke)
        bool busy = false;               // mix() is decoding it outside the mutex
        bool finished = false;           // its playback has ended; the game thread frees it
        bool broken = false;             // the decoder failed; logged when freed
    };
    // Decodes up to `frames` frames into `out`, from one pass into the next; the frames
    // written (fewer only once the stream has ended).
    static int decodeChunk(Stream& stream, int16_t* out, int frames);
    bool add(std::string_view name, std::unique_ptr<Asset> asset);
    // A volume that moves linearly to its target over kRampFrames frames.
    struct Ramp {
        float value = 1.0f;
        float target = 1.0f;
        float step = 0.0f;
        int left = 0;
        void to(float volume);
        float next();
    };
    struct Voice {
        PlaybackId id;
        const Asset* asset;
        int loopsLeft;        // passes left to play (a streamed voice's stream counts them)
        size_t position = 0;  // next frame of the asset to play
        bool started = false;
        bool stopping = false;
        Ramp gain;
        Stream* stream = nullptr;  // set for a streamed asset; owned by m_streams
    };

    Voice* findRunning(PlaybackId id);
    const Voice* findRunning(PlaybackId id) const;
    void makeRoom();
    // Removes the voice at `index`, marking its stream finished.
    void drop(size_t index);
    // Opens a streamed playback of `loops` passes and decodes its first frames; nullptr when
    // it cannot start.
    std::unique_ptr<Stream> openStream(std::string_view name, const Asset& asset, int loops);
    // Moves a streamed voice to its next chunk, decoding it now unless it was decoded ahead;
    // false when the voice has ended (its last pass is over or the stream broke).
    static bool nextChunk(Stream& stream);
    // Decodes, outside the mutex, the chunk ahead of every streamed voice that has none.
    void decodeAhead(std::unique_lock<std::mutex>& lock);
    // Moves a voice that is not heard on by `frames`; false when it has ended.
    static bool skip(Voice& voice, int frames);
    // Adds one voice to `out`; returns false when the voice has ended.
    bool render(Voice& voice, float* out, int frames);
    // Applies the global volume and the limiter to the sum in `out`, of which no sample is
    // louder than `bound`.
    void applyGlobalAndLimit(float* out, int frames, float bound);

    mutable std::mutex m_mutex;
    std::vector<std::unique_ptr<const Asset>> m_store;  // every asset ever loaded, never freed
    std::map<std::string, const Asset*, std::less<>> m_assets;
    std::vector<Voice> m_voices;  // capacity kMaxPlaybacks, reserved once
    std::vector<std::unique_ptr<Stream>> m_streams;  // of the streamed voices, and finished ones
    uint64_t m_nextId = 1;
    Ramp m_global;
    float m_limiterGain = 1.0f;
};

}  // namespace ll
