// draw_list.h - what one frame shows, as a flat list in back-to-front order.
//
// The display tree is turned into a draw list once per drawn frame; compositors (the software
// one for headless screenshots, the GPU one on desktop, the canvas one on the web) draw the
// list and know nothing of clips.
// Depends on: core/geometry.h, core/graphic.h.
#pragma once

#include "engine/core/geometry.h"
#include "engine/core/graphic.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace ll {

struct Image;

// Where a run's hash starts, before its first frame is folded in.
inline constexpr uint64_t kDrawListHashSeed = 0xcbf29ce484222325ull;

// One graphic (or one bitmap) placed on the screen.
struct DrawItem {
    const GraphicDef* graphic = nullptr;  // the vector graphic, or null for a bitmap
    // A decoded picture (loaded images); `world` maps its pixels. Shared, so that a list kept
    // after its clip has died still draws.
    std::shared_ptr<const Image> bitmap;
    Matrix world;                         // graphic units -> app units of the design size
    float alpha = 1;                      // 0..1, already multiplied down the tree
    ColorTransform colour;                // combined down the tree
    float strokeShare = 1;                // 0..1: how much of the graphic's strokes is drawn
};

struct DrawList {
    std::vector<DrawItem> items;
    Color background{0x9c, 0xd9, 0xf5, 255};  // fills the bars around the design area
    // The screen shown (the stage's screen label): the sprite cache keeps a screen's sprites
    // while it is shown.
    std::string screen;
    void clear() { items.clear(); }
};

// A 64-bit hash of what the list shows, folded into `seed`: each item's graphic (by name),
// bitmap (size and pixels), matrix, alpha, colour transform and stroke share, bit for bit, and
// the background. Two runs that hash alike drew the same frames; folding every
// frame's list into one value is how a whole playthrough is checked for determinism. The
// addresses of things are never hashed, so the value is the same across builds and runs.
// Each item is hashed on its own and the list hashes the background, the number of items and
// their hashes in order, so that an item's hash can be kept from one frame to the next.
uint64_t hashDrawList(const DrawList& list, uint64_t seed = kDrawListHashSeed);

// The parts of hashDrawList, for a walker that keeps the hashes of the items it knows are as
// they were (FramesHash): one item's hash, and the list's from the background and its items'
// hashes in order. hashDrawList(list, seed) is
// hashDrawItems(list.background, {hashDrawItem(item) for each item}, seed).
uint64_t hashDrawItem(const DrawItem& item);
uint64_t hashDrawItems(Color background, std::span<const uint64_t> itemHashes, uint64_t seed);

}  // namespace ll
