// headless_run.h - the headless run of the program: `little-lessons --headless ...`.
//
//   --headless            required first; everything runs on a simulated clock, silently
//   --seconds S           how long to play when no script is given (default 5)
//   --script FILE         plays a scenario script; it stops at the first failing step (exit 1)
//                         or when the game ends ("Yes")
//   --script-help         prints the script language, every step with its usage, and ends
//   --data DIR            keeps the device's records in files in DIR, so that a later run finds
//                         them (the privacy consent); by default they live in memory
//   --monkey N            N random events with the invariants of monkey.h; exit 1 if one breaks
//   --seed S              the seed of the game's random source (the gate's numbers, the closing
//                         picture) and of the monkey's events; without it both keep a fixed
//                         seed, so that every run replays the same
//   --autoplay            plays the whole game through, every lesson in both activity orders,
//                         printing each screen label entered and, at the end, the hash of every
//                         frame (the same in every run and every build); with --shots, also a
//                         picture of every finished letter, sheet, picture and match; exit 1 if
//                         a step never came
//   --shots DIR           writes DIR/NN-LABEL.png for every screen entered, 1.5 s after its
//                         entry (or when it is left, if sooner)
//   --first-frame FILE    writes the stage's first frame, before any step, to FILE (a 32-bit
//                         BMP at the design size) and ends: what a window shows while the art
//                         loads
//   --assets DIR          the built assets (default: the one the program hands in)
// With LL_DEBUG_ADVERTS=1 in the environment, the screenshots show the stand-in banner's strip.
// Other arguments are handed to the game.
// Depends on: platform/headless (player, scenario, screenshots, real loads), platform/players
// (autoplay, monkey), engine/services/game.h.
#pragma once

#include "engine/services/game.h"

#include <string>

namespace ll {

// Runs what `makeGame` makes (the game, or a tool such as the art viewer) headless. `assetDir`
// is the assets' folder unless --assets names another.
int runHeadless(int argc, char** argv, GameFactory makeGame, const std::string& assetDir);

}  // namespace ll
