// game.h - the seam between a backend's main and the game it runs.
//
// A backend (desktop, web, headless) makes its services, loads the fonts, and asks the game to
// create itself; from then on it hands the game's stage its clock and input and draws the
// stage's draw list. The game never sees the backend. The engine names no game: the game
// declares its own factory (createGame, shell/game.h), a tool such as the art viewer has one of
// its own, and the program's composition root (its main) hands the backend the one it runs.
// Depends on: services/platform_services.h, stage/stage.h.
#pragma once

#include "engine/services/platform_services.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ll {

class FontSet;
class Stage;

struct GameSetup {
    Services& services;
    // The folder of the built assets: art/ (the art library), fonts/, sounds/, voice/ (the voice pack).
    std::string assetDir;
    // The fonts for text bounds; null when none could be loaded (text is then estimated).
    const FontSet* fonts = nullptr;
    // Command-line arguments meant for the game (after the backend took its own).
    std::vector<std::string> args;
    // Runs `work` and returns when it is done: the game hands it the slow part of its loading
    // (reading the art), which touches no service, no stage and nothing of the backend, so the
    // backend may run it on a thread of its own while it shows a picture of the first frame.
    // Null: the game runs the work itself, in place.
    std::function<void(const std::function<void()>& work)> loadBehind = nullptr;
    // The folder of the voice pack; empty: assetDir/voice.
    std::string voiceDir = {};
};

class Game {
public:
    virtual ~Game() = default;
    // The stage to drive. Valid for as long as the game lives.
    virtual Stage& stage() = 0;
};

// What a backend runs: the game's factory, or a tool's: makes what it runs, or returns null
// after logging why (its art would not load).
using GameFactory = std::unique_ptr<Game> (*)(const GameSetup& setup);

}  // namespace ll
