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
// Each item is hashed on its own, and the items' hashes are folded in order into an
// ItemsHash, whose value for a run of items is made from the values of its parts: a walker that
// knows a part of the tree draws what it drew a frame ago (FramesHash) keeps that part's value.
uint64_t hashDrawList(const DrawList& list, uint64_t seed = kDrawListHashSeed);

// The hashes of a run of items, folded in order: value = sum of hash[i] * kItemsBase^(count-1-i)
// (mod 2^64), so that the value of two runs one after the other comes from their own values.
struct ItemsHash {
    static constexpr uint64_t kItemsBase = 0x9e3779b97f4a7c15ull;  // odd: each position a bijection
    uint64_t value = 0;
    uint64_t power = 1;  // kItemsBase^count
    uint64_t count = 0;
    void add(uint64_t itemHash) {
        value = value * kItemsBase + itemHash;
        power *= kItemsBase;
        ++count;
    }
    void add(const ItemsHash& then) {
        value = value * then.power + then.value;
        power *= then.power;
        count += then.count;
    }
};

// The parts of hashDrawList: one item's hash, and a frame's from its background and its items:
// hashDrawList(list, seed) is hashDrawFrame(list.background, the items' ItemsHash, seed).
uint64_t hashDrawItem(const DrawItem& item);
uint64_t hashDrawFrame(Color background, const ItemsHash& items, uint64_t seed);

}  // namespace ll
