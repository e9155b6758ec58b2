// sdl_audio.cpp - opening the SDL2 output device and feeding it from the mixer.
// Depends on: sdl_audio.h, engine/core/log.h, SDL2.
#include "platform/desktop/sdl_audio.h"

#include "engine/core/log.h"

#include <SDL.h>

#if defined(__linux__)
#include <dlfcn.h>
#endif

#include <string>
#include <string_view>

namespace ll {
namespace {

// Frames per callback: 46 ms, about one frame step (24 a second), so that an effect started in
// one step is mixed by the time of the next, while the audio thread wakes 22 times a second
// rather than 43. A power of two: SDL rounds the buffer of most of its drivers (ALSA, the dummy
// one) up to one, and a callback of any other size then goes through a queue of SDL's own,
// copied in and out at every wake-up and holding up to one more buffer of latency.
constexpr int kBufferFrames = 2048;

void SDLCALL pull(void* user, Uint8* stream, int bytes) {
    // SDL hands out a byte buffer aligned for the float format it was asked for.
    float* out = reinterpret_cast<float*>(reinterpret_cast<void*>(stream));
    static_cast<Mixer*>(user)->mix(out, bytes / int(sizeof(float) * Mixer::kChannels));
}

#if defined(__linux__)
// While SDL probes ALSA on a machine without a sound card, libasound prints a dozen lines of
// its own to stderr; our one log line says all of that. This mutes libasound's error printer
// for the probe and restores it after. SDL loads libasound at run time and so do we, so there
// is no link-time dependency (and nothing happens where libasound is absent).
class QuietAlsa {
public:
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    QuietAlsa() {
        m_library = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
        if (!m_library) return;
        m_setHandler = reinterpret_cast<int (*)(Handler)>(dlsym(m_library, "snd_lib_error_set_handler"));
        if (m_setHandler) m_setHandler(&ignore);
    }
    ~QuietAlsa() {
        if (m_setHandler) m_setHandler(nullptr);
        if (m_library) dlclose(m_library);
    }
    QuietAlsa(const QuietAlsa&) = delete;
    QuietAlsa& operator=(const QuietAlsa&) = delete;

private:
    static void ignore(const char*, int, const char*, int, const char*, ...) {}
    void* m_library = nullptr;
    int (*m_setHandler)(Handler) = nullptr;
};
#else
struct QuietAlsa {};
#endif

void logSilent(std::string_view why) {
    logLine("audio: no audio device (" + std::string(why) + "); playing without sound");
}

// Opens the default output device pulling from `mixer`, already playing; 0 when it cannot.
SDL_AudioDeviceID openDevice(Mixer& mixer, SDL_AudioSpec& have) {
    [[maybe_unused]] QuietAlsa quiet;
    SDL_AudioSpec want{};
    want.freq = Mixer::kRate;
    want.format = AUDIO_F32SYS;
    want.channels = Mixer::kChannels;
    want.samples = kBufferFrames;
    want.callback = pull;
    want.userdata = &mixer;
    // No changes allowed: SDL converts our format to whatever the device takes.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device != 0) SDL_PauseAudioDevice(device, 0);
    return device;
}

}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::open(Mixer& mixer) {
    {
        [[maybe_unused]] QuietAlsa quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            logSilent(SDL_GetError());
            return nullptr;
        }
    }
    SDL_AudioSpec have{};
    const SDL_AudioDeviceID device = openDevice(mixer, have);
    if (device == 0) {
        logSilent(SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }

    const char* driver = SDL_GetCurrentAudioDriver();
    const std::string_view name = driver ? driver : "";
    if (name == "dummy" || name == "disk") logSilent("SDL driver '" + std::string(name) + "'");

    return std::unique_ptr<SdlAudio>(new SdlAudio(mixer, device, have.freq, have.samples));
}

void SdlAudio::setPaused(bool paused) {
    if (paused == m_paused) return;
    m_paused = paused;
    // A paused SDL device still wakes its thread for every buffer, to write silence: closing it
    // is what lets that thread end.
    if (paused) {
        if (m_device != 0) SDL_CloseAudioDevice(m_device);
        m_device = 0;
        return;
    }
    SDL_AudioSpec have{};
    m_device = openDevice(m_mixer, have);
    if (m_device == 0) logSilent("the device did not open again: " + std::string(SDL_GetError()));
}

SdlAudio::~SdlAudio() {
    if (m_device != 0) SDL_CloseAudioDevice(m_device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace ll
