// sound.h - the sound service the game plays its assets through.
//
// An asset is named by its art name ("bg1", "btns", ...). Each play starts a playback of its
// own; playbacks overlap freely. A playback is referred to by a handle that goes stale safely:
// stopping a finished or already stopped playback does nothing.
// Implementations: the desktop mixer on an SDL2 audio device, Web Audio, and a recording one
// for headless play and tests.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace ll {

// Zero is the null handle; a backend never hands it out for a real playback.
enum class PlaybackId : uint64_t { None = 0 };

class SoundService {
public:
    virtual ~SoundService() = default;

    // Starts the asset from its beginning. `loops` is how many times it is played in all
    // (1 plays it once; the music uses 1000). `volume` is 0 (silent) .. 1 (as recorded).
    // An unknown asset logs one line and returns PlaybackId::None.
    virtual PlaybackId play(std::string_view asset, int loops, float volume) = 0;
    // Changes the volume of a running playback; a stale handle is ignored.
    virtual void setVolume(PlaybackId id, float volume) = 0;
    // Stops one playback; a stale handle is ignored.
    virtual void stop(PlaybackId id) = 0;
    // Stops every playback, music and effects alike.
    virtual void stopAll() = 0;
    // Scales everything that is heard, 0..1; playbacks go on silently at 0.
    virtual void setGlobalVolume(float volume) = 0;
    // A hint that these assets are about to be played (the spoken lines of the screen just
    // entered): a backend that fetches its assets as they are needed (the web) fetches them now.
    // One that holds them all already does nothing, which is the default.
    virtual void prepare(std::span<const std::string> assets) { (void)assets; }
};

}  // namespace ll
