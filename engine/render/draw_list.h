// draw_list.h - what one frame shows, as a flat list in back-to-front order.
//
// The display tree is turned into a draw list once per drawn frame; compositors (the software
// one for headless screenshots, the GPU one on desktop, the canvas one on the web) draw the
// list and know nothing of clips.
// Depends on: clip/geometry.h, art/graphic.h.
#pragma once

#include "engine/art/graphic.h"
#include "engine/clip/geometry.h"

#include <memory>
#include <string>
#include <vector>

namespace ll {

struct Image;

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

}  // namespace ll
