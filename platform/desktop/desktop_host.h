// desktop_host.h - the desktop run of the program: one SDL2 window showing the game, its input,
// its sound, its services and the frame loop that drives it.
//
// The window opens at 1280 x 800 (smaller when the display is), resizable and high-DPI aware;
// the design area is fitted into it and centred (platform/shared/letterbox.h) and drawn by the
// GPU compositor with vsync. The loop hands the one frame function of every host
// (platform/shared/frame_loop.h) real time; a frame is made after every frame step, after
// input, and a few times a second in any case (so also at frame rate 0, when input still
// arrives); a frame that shows just what the screen shows is not drawn again. In between it
// sleeps in SDL's event wait, so it never spins.
// Focus loss and minimising deactivate the stage, their return activates it. Closing the
// window ends the app; so does App::quit, after the current frame. No key ends it by itself
// (key_map.h): every key goes to the game.
// Services: records in files under $XDG_DATA_HOME/little-lessons (else
// $HOME/.local/share/little-lessons, else ./little-lessons-data); the system browser; the web view and
// adverts stand-ins (browser.h, platform/shared/stand_in_adverts.h); sound from assets/sounds
// through the mixer and SDL's audio device, silent without one; loads with libcurl on a worker thread (collected
// by the frame loop before each advance) and XML with pugixml. With LL_DEBUG_ADVERTS=1 in the
// environment, F9 injects the next advert event.
// Depends on: SDL2, every part of platform/desktop, engine/audio, engine/services (game.h).
#pragma once

#include "engine/services/game.h"

#include <string>
#include <vector>

namespace ll {

struct DesktopOptions {
    // The built assets: fonts/, sounds/, art/.
    std::string assetDir;
    // Arguments meant for the game (GameSetup::args).
    std::vector<std::string> gameArgs;
    // When above 0, the app quits after making this many frames (see above; benchmarks, smoke
    // tests). At 24 frame steps a second, 48 frames take about 2 s.
    int frames = 0;
    // Prints, on stdout, the time from process start to the first frame presented and the peak
    // resident memory so far.
    bool printStartup = false;
    // A picture of the first frame (BMP), shown as soon as the window opens, while the art
    // loads (first_frame.h); empty or missing: the window stays blank until the first frame.
    std::string firstFrame;
    // What the window runs: the game, or a tool such as the art viewer (never null).
    GameFactory makeGame = nullptr;
};

// Runs the desktop app until it ends. Returns the process exit code: 0 after a normal end, 1
// when the window, the renderer or the game could not be made (one log line says why).
int runDesktop(const DesktopOptions& options);

}  // namespace ll
