// game.h - the game's composition root: which lesson plays which page, and the factory the
// programs hand their backend.
//
// A new lesson plugs in by adding itself to installLessons (shell/game.cpp) and its folder to
// lessons/CMakeLists.txt; nothing else of the shell names it.
// Depends on: main_class.h, expected_move.h, engine/services/game.h.
#pragma once

#include "engine/services/game.h"
#include "shell/expected_move.h"

#include <memory>

namespace ll {

class MainClass;

// Creates the game, or returns null after logging why (its art would not load). A GameFactory.
std::unique_ptr<Game> createGame(const GameSetup& setup);
// The MainClass of a game createGame made (null for any other Game): for tests that look at the
// game's own parts (its one Mobile).
MainClass* mainClassOf(Game& game);
// What a game createGame made waits for the child to do now: the move of the activity open on
// its lesson page; nothing on any other screen, or for any other Game.
ExpectedMove expectedMoveOf(Game& game);

// Hands every page its lesson. Call it once, after making the MainClass and before registering
// its operations.
void installLessons(MainClass& app);

}  // namespace ll
