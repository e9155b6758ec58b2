// empty_audio.cpp - the floor under the game's sound thread: what SDL2's audio thread costs with
// nothing to mix. Opens the default output device as the game does (44100 Hz stereo float, the
// buffer size given), writes silence in the callback, and after a second to settle measures its
// audio thread for the seconds given, by the scheduler's own count, then prints one line:
//   cpu_thread_percent=P runs_per_s=R frames=N
// (R: the times a second the thread was put on a processor, its wake-ups). Whatever the game's
// sound thread takes above this at the same buffer size is the mixing and the decoding.
// With --sleep-only, no SDL: a thread of its own only sleeps one buffer's time in a loop, which
// is what the waking up alone costs on this machine.
//
//   SDL_AUDIODRIVER=dummy build/release/bench/empty_audio [--sleep-only] [FRAMES] [SECONDS]   (2048, 20)
// Depends on: SDL2, Linux /proc.
#include <SDL.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

std::atomic<long> g_audioThread{0};

void SDLCALL silence(void*, Uint8* stream, int bytes) {
    if (g_audioThread == 0) g_audioThread = long(syscall(SYS_gettid));
    std::memset(stream, 0, size_t(bytes));
}

// The audio thread's running time (ns) and the times it was put on a processor.
bool readRuns(double& ns, double& runs) {
    std::ifstream in("/proc/self/task/" + std::to_string(g_audioThread.load()) + "/schedstat");
    double waited = 0;
    return bool(in >> ns >> waited >> runs);
}

// Prints the audio thread's figures over `seconds` from now.
int measure(int frames, int seconds) {
    double ns0 = 0, runs0 = 0, ns1 = 0, runs1 = 0;
    const auto from = std::chrono::steady_clock::now();
    const bool read0 = readRuns(ns0, runs0);
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    const bool read1 = readRuns(ns1, runs1);
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
    if (!read0 || !read1) {
        std::fprintf(stderr, "empty_audio: the audio thread could not be measured\n");
        return 1;
    }
    std::printf("cpu_thread_percent=%.3f runs_per_s=%.1f frames=%d\n", (ns1 - ns0) / 1e9 / elapsed * 100,
                (runs1 - runs0) / elapsed, frames);
    return 0;
}

// The same measure of a thread that only sleeps one buffer's time in a loop.
int sleepOnly(int frames, int seconds) {
    std::atomic<bool> done{false};
    std::thread sleeper([&] {
        g_audioThread = long(syscall(SYS_gettid));
        while (!done) std::this_thread::sleep_for(std::chrono::microseconds(int64_t(frames) * 1000000 / 44100));
    });
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const int result = measure(frames, seconds);
    done = true;
    sleeper.join();
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    const bool sleepOnlyMode = argc > 1 && std::strcmp(argv[1], "--sleep-only") == 0;
    const int first = sleepOnlyMode ? 2 : 1;
    const int frames = argc > first ? std::atoi(argv[first]) : 2048;
    const int seconds = argc > first + 1 ? std::atoi(argv[first + 1]) : 20;
    if (frames <= 0 || frames > 32768 || seconds <= 0) {
        std::fprintf(stderr, "usage: empty_audio [--sleep-only] [FRAMES] [SECONDS]\n");
        return 2;
    }
    if (sleepOnlyMode) return sleepOnly(frames, seconds);
    if (SDL_Init(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "empty_audio: no audio: %s\n", SDL_GetError());
        return 1;
    }
    SDL_AudioSpec want{};
    SDL_AudioSpec have{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = Uint16(frames);
    want.callback = silence;
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        std::fprintf(stderr, "empty_audio: no device: %s\n", SDL_GetError());
        return 1;
    }
    SDL_PauseAudioDevice(device, 0);
    SDL_Delay(1000);
    const int result = measure(frames, seconds);
    SDL_CloseAudioDevice(device);
    SDL_Quit();
    return result;
}
