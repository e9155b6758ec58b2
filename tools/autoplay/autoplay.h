// autoplay.h - the built-in player of `little-lessons --headless --autoplay`: it plays the game
// as a child would, through pointer events only, and prints each screen label as it is entered.
//
// The run: the start screen's Play, then the first lesson ("page4", icon Mc1) played through
// twice, once in each activity order (the snake activity first, then the letter activity first),
// each time back to the menu, where Mc2 must then be open; then the second lesson ("page2", icon
// Mc2) likewise (the colour tracing first, then the colour finding first), after which Mc3 must
// be open. With a picture folder, every finished letter, sheet, colour picture and colour family
// is saved there too (letter-A.png .. letter-Z.png, sheet-1.png .. sheet-4.png, colour-1.png ..
// colour-10.png with colour-1-painted.png .. colour-10-painted.png, family-1.png .. family-9.png).
//
//   Autoplay autoplay(player, {shotsDir, fonts});
//   player.onFrame([&] { autoplay.watch(); });   // prints the labels as screens are entered
//   std::vector<std::string> failures = autoplay.run();
// Depends on: platform/headless (player, scenario), engine/render (pictures), the lesson players.
#pragma once

#include "engine/render/sprite_cache.h"
#include "platform/headless/headless_player.h"

#include <cstdio>
#include <string>
#include <vector>

namespace ll {

class FontSet;

struct AutoplayOptions {
    std::string pictureDir;        // empty: no pictures
    const FontSet* fonts = nullptr;
    std::FILE* out = stdout;       // where the screen labels go (null: nowhere)
};

class Autoplay {
public:
    Autoplay(HeadlessPlayer& player, AutoplayOptions options);

    // Plays the whole run; returns what went wrong (empty when all of it came).
    std::vector<std::string> run();
    // Call after every frame step: prints the screen label when it changed.
    void watch();
    // The screen labels entered, in order ("" is the logo).
    const std::vector<std::string>& screens() const { return m_screens; }
    // How many strokes and arrows were traced in all.
    int strokesTraced() const { return m_strokes; }

private:
    void picture(const std::string& name);

    HeadlessPlayer& m_player;
    AutoplayOptions m_options;
    SpriteCache m_sprites;
    std::vector<std::string> m_screens;
    int m_strokes = 0;
};

}  // namespace ll
