// autoplay.h - the built-in player of `little-lessons --headless --autoplay`: it plays the whole
// game as a child would, through pointer events only, and prints each screen label as it is
// entered.
//
// The run: the start screen's Play; the four lessons in menu order: the letter lesson ("page4",
// icon Mc1) twice, once in each activity order (the snake activity first, then the letter
// activity first), each time back to the menu, where Mc2 must then be open; the colour lesson
// ("page2", icon Mc2) likewise (the colour tracing first, then the colour finding first), after
// which Mc3 must be open; the animal lesson ("page3", icon Mc3) likewise (the find-the-place game
// first, then the animal game first), after which Mc4 must be open; the counting lesson ("page1") twice, the
// counting activity first and then left by its menu button once its final badge shows, the
// matching activity first and then finished by its next button, which leads to the closing
// screen; there the replay, back to the start screen. With a picture folder, every finished
// letter, sheet, colour picture and colour family, every filled target and every match is saved
// there too (letter-A.png .. letter-Z.png, sheet-1.png .. sheet-4.png, colour-1.png ..
// colour-10.png with colour-1-painted.png .. colour-10-painted.png, family-1.png .. family-9.png,
// count-1.png .. count-10.png, match-1.png .. match-14.png), and each full page of the find game's
// viewer and each animal's finished turn (find-page-1.png .. find-page-6.png, animal-1-puppy.png ..
// animal-4-piglet.png), and one picture of the show-me hand in each lesson (hand-page1.png ..
// hand-page4.png): each lesson's first activity waits once, like a stuck child, until the hand
// shows its move.
//
//   Autoplay autoplay(player, {shotsDir, fonts});
//   player.onFrame([&] { autoplay.watch(); });   // prints the labels as screens are entered
//   std::vector<std::string> failures = autoplay.run();
//   autoplay.framesHash();                       // what every frame showed, as one number
// Depends on: platform/headless (player, scenario), engine/render (pictures), the lesson players.
#pragma once

#include "engine/render/draw_list.h"
#include "engine/render/sprite_cache.h"
#include "engine/stage/draw_walk.h"
#include "platform/headless/headless_player.h"

#include <cstdint>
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
    // Call after every frame step: prints the screen label when it changed, and folds what the
    // frame shows into framesHash().
    void watch();
    // The hash of every frame watched (hashDrawList of each, folded in order): two runs of the same
    // build, or of two builds, that played alike give the same value.
    uint64_t framesHash() const { return m_framesHash.value(); }
    // The screen labels entered, in order ("" is the logo).
    const std::vector<std::string>& screens() const { return m_screens; }
    // How many strokes and arrows were traced, items counted and pictures matched, in all.
    int strokesTraced() const { return m_strokes; }
    int arrowsTraced() const { return m_arrows; }  // of the animal game
    int piecesPlaced() const { return m_pieces; }  // of the find-the-place game
    int itemsCounted() const { return m_items; }
    int picturesMatched() const { return m_pictures; }
    // The spoken lines started so far (playbacks of "voice/..." assets), and how many of them
    // were different lines.
    int voiceLinesHeard() const;
    int differentVoiceLinesHeard() const;
    // The ids of the lines heard, each once, in the order first heard.
    std::vector<std::string> voiceLineIds() const;

private:
    void picture(const std::string& name);

    HeadlessPlayer& m_player;
    AutoplayOptions m_options;
    SpriteCache m_sprites;
    FramesHash m_framesHash;
    std::vector<std::string> m_screens;
    int m_strokes = 0;
    int m_arrows = 0;
    int m_pieces = 0;
    int m_items = 0;
    int m_pictures = 0;
};

}  // namespace ll
