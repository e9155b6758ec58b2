// draw_walk.h - the walk of the display tree that makes what a frame shows: as a draw list, or
// as the hash of frame after frame made from what changed.
//
// collectDrawItems appends what each visible clip shows, back to front. FramesHash folds each
// frame's list into one value, the value hashDrawList would give frame after frame, without
// making the list: it keeps, for every clip it reached, the ItemsHash of what its subtree drew,
// and a subtree whose drawChanges() count is as it was at the last frame, under a parent drawn
// with the same matrix, alpha and colour, keeps that value in place of a walk of it. Most of a
// frame is as it was a frame ago; the headless autoplay hashes every frame of a whole game.
//
//   FramesHash frames;
//   frames.fold(stage);        // once a frame
//   frames.value();            // two runs that drew alike have the same value
// Depends on: engine/clip, engine/render/draw_list.h.
#pragma once

#include "engine/clip/clip.h"
#include "engine/render/draw_list.h"

#include <cstdint>
#include <vector>

namespace ll {

class Stage;

// Appends what `root` and the clips below it show to `out`, back to front: each visible clip's
// bitmap, then its graphics and children layer by layer, with the matrix, alpha and colour
// transform multiplied down the tree; a clip or graphic faded to nothing is left out.
void collectDrawItems(const Clip& root, DrawList& out);

class FramesHash {
public:
    explicit FramesHash(uint64_t seed = kDrawListHashSeed) : m_value(seed) {}
    FramesHash(const FramesHash&) = delete;
    FramesHash& operator=(const FramesHash&) = delete;

    // Folds what the stage shows now: hashDrawList(list, value()) of the list
    // Stage::collectDrawList makes. A FramesHash serves one stage (the clip ids it keeps are
    // that stage's): make another for another stage.
    void fold(const Stage& stage);
    uint64_t value() const { return m_value; }

    // A clip of the last frame: what its subtree drew then, and how the clip was drawn. The
    // entries are in the walk's order, a subtree's after its clip's up to `endEntry` (a
    // subtree kept whole keeps only its own entry). The matrix, colour and alpha are the
    // clip's own as drawn (multiplied down the tree), when `drawn`.
    struct Entry {
        ClipId id;
        uint64_t changes;
        Matrix world;
        ColorTransform colour;
        float alpha;
        bool drawn;
        uint32_t endEntry;
        ItemsHash items;
    };

private:
    uint64_t m_value;
    std::vector<Entry> m_entries[2];
    int m_last = 0;  // which of the two is the last frame's
    const Stage* m_stage = nullptr;
};

}  // namespace ll
