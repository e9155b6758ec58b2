// main.cpp - the little-lessons program: the desktop app, or the headless run.
//
//   little-lessons [--assets DIR] [--frames N] [--print-startup] [game arguments...]
//   little-lessons --headless ...          (see platform/headless/headless_main.h)
//   little-lessons [--headless ...] --art FILE ... [--root CLIP]
//                                          the art viewer in place of the game
//
//   --assets DIR       the built assets (default: assets/ next to the program)
//   --frames N         quit after making N frames (one per frame step, at 24 a second)
//   --print-startup    print the time to the first frame and the peak memory
// Every other argument is handed to the game (or the art viewer).
// Depends on: desktop_host.h, platform/headless/headless_main.h, tools/art_viewer.
#include "engine/services/log.h"
#include "platform/desktop/desktop_host.h"
#include "platform/headless/headless_main.h"
#include "tools/art_viewer/art_viewer.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

// The folder this program lives in, found through /proc (argv[0] may be a bare name on PATH).
std::filesystem::path programDir(const char* argv0) {
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) self = std::filesystem::absolute(argv0, ec);
    return self.parent_path();
}

// The art viewer when art files are named, the game otherwise.
ll::GameFactory chooseGame(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--art") == 0) return ll::createArtViewer;
    return ll::createGame;
}

}  // namespace

int main(int argc, char** argv) {
    const ll::GameFactory makeGame = chooseGame(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "--headless") == 0) return ll::runHeadless(argc, argv, makeGame);

    ll::DesktopOptions options;
    options.makeGame = makeGame;
    options.assetDir = (programDir(argv[0]) / "assets").string();
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--assets" && i + 1 < argc) {
            options.assetDir = argv[++i];
        } else if (arg == "--frames" && i + 1 < argc) {
            char* end = nullptr;
            long n = std::strtol(argv[++i], &end, 10);
            if (*end != '\0' || n <= 0) {
                ll::logLine(std::string("little-lessons: --frames wants a count above 0, not '") + argv[i] + "'");
                return 2;
            }
            options.frames = int(n);
        } else if (arg == "--print-startup") {
            options.printStartup = true;
        } else {
            options.gameArgs.push_back(arg);
        }
    }
    return ll::runDesktop(options);
}
