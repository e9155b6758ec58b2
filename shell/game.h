// game.h - the game's composition root: which lesson plays which page.
//
// A new lesson plugs in by adding itself to installLessons (shell/game.cpp) and its folder to
// lessons/CMakeLists.txt; nothing else of the shell names it.
// Depends on: main_class.h.
#pragma once

namespace ll {

class MainClass;

// Hands every page its lesson, in place of the page's stand-in. Call it once, after making the
// MainClass and before registering its operations.
void installLessons(MainClass& app);

}  // namespace ll
