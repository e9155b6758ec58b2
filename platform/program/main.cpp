// main.cpp - the little-lessons program: the desktop app, or the headless run, of the game or
// of the art viewer. It only chooses; each run reads its own options.
//
//   little-lessons [--assets DIR] [--frames N] [--print-startup] [game arguments...]
//                                          the desktop app (platform/desktop/desktop_main.h)
//   little-lessons --headless ...          (see platform/program/headless_run.h)
//   little-lessons [--headless ...] --art FILE ... [--root CLIP]
//                                          the art viewer in place of the game
//
// Both runs find the built assets in assets/ next to the program (the build folder) or, where the
// program is installed (a package's /usr/games), in share/little-lessons/assets of its prefix,
// unless --assets names another folder. Every argument that a run does not take is handed to
// the game (or the art viewer).
// It is the program's composition root: the one place that names the game's factory (shell/game.h)
// and the art viewer's, and hands the chosen one to the backend.
// Depends on: platform/desktop/desktop_main.h, platform/program/headless_run.h, shell/game.h,
// tools/art_viewer.
#include "platform/desktop/desktop_main.h"
#include "platform/program/headless_run.h"
#include "shell/game.h"
#include "tools/art_viewer/art_viewer.h"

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

// The built assets next to the program, else the installed ones under its prefix.
std::string assetDir(const std::filesystem::path& dir) {
    std::error_code ec;
    if (std::filesystem::is_directory(dir / "assets", ec)) return (dir / "assets").string();
    const std::filesystem::path installed = dir.parent_path() / "share" / "little-lessons" / "assets";
    if (std::filesystem::is_directory(installed, ec)) return installed.string();
    return (dir / "assets").string();
}

// The art viewer when art files are named, the game otherwise.
ll::GameFactory chooseGame(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--art") == 0) return ll::createArtViewer;
    return ll::createGame;
}

}  // namespace

// LeakSanitizer's suppressions for a sanitized build of the program (no other build calls it).
// Debian's libvorbis keeps a few bytes of each Ogg file whose headers are broken, even after
// ov_clear: its own leak, reached only by sound files given with --assets, never fixed on our
// side, and named here so that it does not hide a leak of ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libvorbis\n"; }

int main(int argc, char** argv) {
    const ll::GameFactory makeGame = chooseGame(argc, argv);
    const std::string assets = assetDir(programDir(argv[0]));
    if (argc > 1 && std::strcmp(argv[1], "--headless") == 0) return ll::runHeadless(argc, argv, makeGame, assets);
    // The game's first frame is drawn at build time (assets/first_frame.bmp); a tool starts blank.
    return ll::runDesktop(argc, argv, makeGame, assets, makeGame == ll::createGame);
}
