// headless_main.h - the headless run of the program: `little-lessons --headless ...`.
//
//   --headless            required first; everything runs on a simulated clock, silently
//   --seconds S           how long to play when no script is given (default 5)
//   --script FILE         plays a scenario script (the language: scenario.cpp); it stops at the
//                         first failing step (exit 1) or when the game ends ("Yes")
//   --data DIR            keeps the device's records in files in DIR, so that a later run finds
//                         them (the privacy consent); by default they live in memory
//   --monkey N            N random events with the invariants of monkey.h; exit 1 if one breaks
//   --seed S              the seed of the game's random source (the gate's numbers, the closing
//                         picture) and of the monkey's events; without it both keep a fixed
//                         seed, so that every run replays the same
//   --autoplay            plays the first lesson through in both activity orders, printing each
//                         screen label entered (tools/autoplay); with --shots, also a picture of
//                         every finished letter and sheet; exit 1 if a step never came
//   --shots DIR           writes DIR/NN-LABEL.png for every screen entered, 1.5 s after its
//                         entry (or when it is left, if sooner)
//   --first-frame FILE    writes the stage's first frame, before any step, to FILE (a 32-bit
//                         BMP at the design size) and ends: what a window shows while the art
//                         loads
//   --assets DIR          the built assets (default: the one the program hands in)
// With LL_DEBUG_ADVERTS=1 in the environment, the screenshots show the stand-in banner's strip.
// Other arguments are handed to the game.
// Depends on: headless_player, scenario, monkey, tools/autoplay, engine/services/game.h.
#pragma once

#include "engine/services/game.h"

#include <string>

namespace ll {

// Runs what `makeGame` makes (the game, or a tool such as the art viewer) headless. `assetDir`
// is the assets' folder unless --assets names another.
int runHeadless(int argc, char** argv, GameFactory makeGame, const std::string& assetDir);

}  // namespace ll
