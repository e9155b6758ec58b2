// sdl_audio.h - the desktop audio device: an SDL2 output stream that pulls from our Mixer.
//
// The device runs SDL's audio thread, which calls Mixer::mix() for 44100 Hz stereo float
// frames; SDL converts them if the hardware wants another format. Without a usable device (a
// server, CI, no sound driver at all, or SDL's "dummy" driver) the game still runs: open()
// logs exactly one line saying so, and sound is silent.
// Depends on: engine/audio/mixer.h, SDL2 (only in sdl_audio.cpp).
#pragma once

#include "engine/audio/mixer.h"

#include <cstdint>
#include <memory>

namespace ll {

class SdlAudio {
public:
    // Starts SDL's audio subsystem and opens the default output device, already playing.
    // Returns nullptr (one log line) when no device can be opened; the mixer then simply is not
    // pulled, and the game plays on silently. With the "dummy" or "disk" driver a device
    // opens and pulls, and one line says that nothing is heard. `mixer` must outlive the
    // returned object. Works whether or not SDL_Init was called before.
    static std::unique_ptr<SdlAudio> open(Mixer& mixer);

    // Closes the device (waiting for a running callback to return) and releases the subsystem.
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Stops or restarts pulling from the mixer. While paused, the device is closed and its
    // thread gone: the mixer is not called, its playbacks wait where they are, and nothing is
    // decoded or mixed. Restarting opens the device again; when that fails, one log line says
    // so and sound stays silent.
    void setPaused(bool paused);
    bool paused() const { return m_paused; }

    // The rate and buffer size SDL granted (frames per second, frames per callback).
    int rate() const { return m_rate; }
    int bufferFrames() const { return m_bufferFrames; }

private:
    SdlAudio(Mixer& mixer, uint32_t device, int rate, int bufferFrames)
        : m_mixer(mixer), m_device(device), m_rate(rate), m_bufferFrames(bufferFrames) {}

    Mixer& m_mixer;
    uint32_t m_device;  // an SDL_AudioDeviceID; 0 while paused
    bool m_paused = false;
    int m_rate;
    int m_bufferFrames;
};

}  // namespace ll
