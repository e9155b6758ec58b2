// desktop_main.h - the desktop run of the program: `little-lessons [options] [game arguments...]`.
//
//   --assets DIR       the built assets (default: the one the program hands in)
//   --frames N         quit after making N frames (one per frame step, at 24 a second)
//   --print-startup    print the time to the first frame and the peak memory
// Every other argument is handed to the game (or the tool `makeGame` makes).
// Depends on: desktop_host.h, engine/services/game.h.
#pragma once

#include "engine/services/game.h"

#include <string>

namespace ll {

// Reads the desktop options from the command line and runs what `makeGame` makes (the game, or
// a tool such as the art viewer) in the window. `assetDir` is the assets' folder unless
// --assets names another. `firstFrame`: the assets' first_frame.bmp is a picture of what
// `makeGame` shows first (the game's is drawn at build time; a tool starts blank). Returns the
// process exit code (2 for a bad option).
int runDesktop(int argc, char** argv, GameFactory makeGame, const std::string& assetDir, bool firstFrame);

}  // namespace ll
