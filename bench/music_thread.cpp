// music_thread.cpp - the game's own sound path with the music playing and nothing else: the
// sound assets read as the game reads them (BackgroundSound), the SDL device opened as the game
// opens it (SdlAudio), one track played at the game's music volume; after a few seconds to
// settle, SDL's audio thread (which mixes and decodes) is measured by the scheduler's own count
// for the seconds given, and one line is printed:
//   track=NAME cpu_thread_percent=P runs_per_s=R cpu_process_percent=A seconds=S
// (R: the times a second the thread was put on a processor, its wake-ups; A: all the process's
// threads, which counts a thread of the sound library's own, where a driver has one).
// No window and no game: what the thread takes here is the music's whole cost, which the
// program's rest figures (bench/rest_cpu.sh) carry under the load of everything else.
//
//   SDL_AUDIODRIVER=dummy build/release/bench/music_thread [TRACK] [SECONDS] [ASSET_DIR]
//   (bg2, 20, the build's own assets/sounds)
// Depends on: platform/desktop (BackgroundSound, SdlAudio), Linux /proc.
#include "platform/desktop/background_sound.h"
#include "platform/desktop/sdl_audio.h"

#include "engine/audio/mixer.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace {

// The running time (ns) and the times put on a processor of this process's thread whose name
// starts with "SDLAudio", and the running time of all its threads; false when there is no such
// thread.
bool audioThreadRuns(double& ns, double& runs, double& allNs) {
    namespace fs = std::filesystem;
    std::error_code error;
    bool found = false;
    allNs = 0;
    for (const auto& task : fs::directory_iterator("/proc/self/task", error)) {
        std::ifstream stat(task.path() / "schedstat");
        double taskNs = 0, waited = 0, taskRuns = 0;
        if (!(stat >> taskNs >> waited >> taskRuns)) continue;
        allNs += taskNs;
        std::ifstream comm(task.path() / "comm");
        std::string name;
        if (!found && std::getline(comm, name) && name.rfind("SDLAudio", 0) == 0) {
            ns = taskNs;
            runs = taskRuns;
            found = true;
        }
    }
    return found;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string track = argc > 1 ? argv[1] : "bg2";
    const int seconds = argc > 2 ? std::atoi(argv[2]) : 20;
    const std::string dir = argc > 3 ? argv[3] : std::string(LL_SOUNDS_DIR);
    if (seconds <= 0) {
        std::fprintf(stderr, "usage: music_thread [TRACK] [SECONDS] [ASSET_DIR]\n");
        return 2;
    }
    ll::Mixer mixer;
    ll::BackgroundSound sound(mixer);
    if (sound.loadFolder(dir) == 0 || !mixer.has(track)) {
        std::fprintf(stderr, "music_thread: no track '%s' in %s\n", track.c_str(), dir.c_str());
        return 1;
    }
    std::unique_ptr<ll::SdlAudio> audio = ll::SdlAudio::open(mixer);
    if (!audio) return 1;
    // The game's music volume, looping as the game loops it.
    sound.play(track, 1000, 0.4f);
    std::this_thread::sleep_for(std::chrono::seconds(3));
    double ns0 = 0, runs0 = 0, all0 = 0, ns1 = 0, runs1 = 0, all1 = 0;
    const auto from = std::chrono::steady_clock::now();
    const bool read0 = audioThreadRuns(ns0, runs0, all0);
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    const bool read1 = audioThreadRuns(ns1, runs1, all1);
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
    if (!read0 || !read1) {
        std::fprintf(stderr, "music_thread: no SDL audio thread to measure\n");
        return 1;
    }
    std::printf("track=%s cpu_thread_percent=%.3f runs_per_s=%.1f cpu_process_percent=%.3f seconds=%d\n",
                track.c_str(), (ns1 - ns0) / 1e9 / elapsed * 100, (runs1 - runs0) / elapsed,
                (all1 - all0) / 1e9 / elapsed * 100, seconds);
    return 0;
}
