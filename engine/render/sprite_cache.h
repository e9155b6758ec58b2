// sprite_cache.h - rasterized graphics kept for reuse, keyed by graphic, scale and stroke share,
// within a byte budget (least recently used first out).
//
// Scales are grouped in steps of 1/16 in log2 (about 4.4 %), stroke shares in steps of 1/64,
// so an animation does not rasterize every frame anew. A sprite is rasterized at the exact
// scale first asked for in its step; when its step is then asked twice in a row for one other
// exact scale (a zoom that has come to rest), it is rasterized again at that scale, so still
// pictures get pixel-exact sprites and the compositor its fast path. The share is rasterized
// at its step's value (k / 64).
// A frame's sprites are kept while it and the next frame are drawn: once beginFrame() has been
// called, a sprite asked for since the beginFrame() before the latest is not evicted. So frames
// whose sprites add up to more than the budget go over it, rather than rasterizing each of them
// again on every frame (the least recently used order would evict each one just before the
// frame asks for it again). Two kinds give way then. A zoom's passed step: over the budget, a
// new step of a graphic drops that graphic's sprites at other steps asked for in the frame
// before and not yet in this one, unless one such sprite, so dropped, was asked for again (a
// still copy of the graphic shown beside the zooming one), which then stays as any other. And
// the screen left: the first frame of a screen (beginFrame() with another screen) keeps none
// of the last screen's sprites over the budget, so that the two screens' sprites are never
// held at once.
// Within the budget the cache holds what the screen draws: a sprite of the screen shown (asked
// for since it was entered) stays while some frame of the last kScreenIdleFrames frames asked
// for it, longer than any screen's beat, so that a screen repeating its beat (a flourish, then
// a rest) rasterizes each sprite once in its visit. A sprite last asked for before the screen
// was left goes once kIdleFrames frames have passed without it. One that the screen shown has
// asked for in one run of frames only, never again after a frame without it (a title's zoom,
// its in-between scales, a piece that comes in once and goes), goes after kPassingFrames frames
// without it: a sprite so dropped and made again (a flourish's step the next loop asks for
// anew) then stays as any other, so a screen's loop makes a sprite twice in a visit at most,
// and what a screen passes by once is not held through its 10 s. So the cache is sized to need.
// A turned sprite is a sprite already drawn through the matrix it is placed with (rotation,
// shear, a leftover scale, and where it falls between whole pixels), kept under the same budget;
// drawing it is then a copy by whole pixels. They are made only for a turn that holds while the
// item moves (a letter held at an angle as it bobs), never for one that changes with every step
// (a spinning wheel), however often a frame is placed again.
// Depends on: render/sprite.h, core/graphic.h, core/geometry.h.
#pragma once

#include "engine/core/graphic.h"
#include "engine/render/sprite.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace ll {

class FontSet;

// Owns its sprites; one per backend, no global state. Graphics are identified by address:
// clear() the cache before the graphics it has seen are destroyed or replaced (a reloaded art
// library), since a new graphic at an old address would show the old sprites.
class SpriteCache {
public:
    static constexpr size_t kDefaultBudget = size_t(128) << 20;  // bytes of pixels
    // Frames a sprite of a screen left stays without being asked for: 4 s at the stage's 24
    // frames a second.
    static constexpr uint64_t kIdleFrames = 96;
    // Frames a sprite of the screen shown stays without being asked for: 10 s, longer than the
    // beat of any screen.
    static constexpr uint64_t kScreenIdleFrames = 240;
    // Frames a sprite of the screen shown, asked for in one run of frames only, stays without
    // being asked for again: a second at 24 frames a second.
    static constexpr uint64_t kPassingFrames = 24;

    explicit SpriteCache(size_t byteBudget = kDefaultBudget) : m_budget(byteBudget) {}
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // The sprite of `graphic` at about `scale` (> 0; limited by the graphic's bounds, when
    // they are set, so that the sprite fits kMaxSpriteSide) with `strokeShare` (0..1) of its strokes; read sprite.scale for the scale it has. The
    // reference stays valid until the next get() or clear(). `fonts` draws text (see
    // rasterizeGraphic); a cache must always be used with the same fonts.
    const Sprite& get(const GraphicDef& graphic, float scale, float strokeShare, const FontSet* fonts);

    // The sprite get() with these arguments would give now, if it is cached, else null. Changes
    // nothing: neither the order of eviction nor the settling of scales.
    const Sprite* find(const GraphicDef& graphic, float scale, float strokeShare) const;

    // A new frame of `screen` (a name the caller gives each screen) begins: the sprites asked
    // for only before the frame before may be evicted again, and those that have gone unasked
    // for too long go (see above). A screen other than the last one's leaves that one.
    void beginFrame(std::string_view screen = {});

    // The turned sprite of the sprite get() gives for `graphic`, `scale` and `strokeShare`,
    // drawn through `placed` (a, b, c, d and the fractions of tx, ty), if it is cached; counts as
    // asked for. Else null, with `steady` telling whether the same turn (a, b, c, d) was asked in
    // the frame before (or earlier in this one) at another place: an item that keeps its turn as
    // it moves. Then addTurned() keeps one made for it, its origin being where its top left lies
    // from the whole pixels of the translation (floor(tx), floor(ty)).
    const Sprite* getTurned(const GraphicDef& graphic, float scale, float strokeShare, const Matrix& placed,
                            bool& steady);
    const Sprite& addTurned(const GraphicDef& graphic, float scale, float strokeShare, const Matrix& placed,
                            Sprite turned);
    // Whether a turned sprite of `bytes` more stays within the turned sprites' share of the
    // budget (an eighth): they save drawing time, not rasterizing, so they give way to memory.
    bool roomForTurned(size_t bytes) const { return m_turnedBytes + bytes <= m_budget / 8; }
    size_t turnedBytes() const { return m_turnedBytes; }
    // As getTurned(), changing nothing.
    const Sprite* findTurned(const GraphicDef& graphic, float scale, float strokeShare, const Matrix& placed) const;

    // Whether the sprites hold their pixels with red and blue swapped (b, g, r, a in memory), as
    // the window they are drawn into does, so that drawing them there is a plain copy. Changing
    // it drops every sprite.
    void setRedBlueSwapped(bool swapped);
    bool redBlueSwapped() const { return m_redBlueSwapped; }

    // Drops every sprite.
    void clear();
    // Changes the budget, evicting at once if over it. The sprite asked for last is always
    // kept, even when it alone is over the budget, and so are those of this frame and the one before.
    void setBudget(size_t bytes);
    size_t budget() const { return m_budget; }
    size_t bytes() const { return m_bytes; }
    size_t size() const { return m_entries.size(); }

    struct Stats {
        size_t hits = 0;
        size_t rasterized = 0;  // misses and re-rasterizations at a settled scale
        size_t evicted = 0;  // over the budget or idle (or a zoom's passed step)
        size_t turned = 0;   // turned sprites made
        size_t peakBytes = 0;  // the most bytes of pixels held at once
    };
    const Stats& stats() const { return m_stats; }

    // The step a scale or a share falls in.
    static int scaleStep(float scale);
    static int shareStep(float share);

private:
    struct Key {
        const GraphicDef* graphic;
        int scale;
        int share;
        // A turned sprite's matrix: a, b, c, d and the fractions of tx and ty; all 0 when upright.
        float turn[6] = {0, 0, 0, 0, 0, 0};
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Entry {
        Key key;
        Sprite sprite;
        float lastAsked;  // the exact scale of the latest request
        uint64_t frame;   // m_frame at the latest request
        bool turned = false;
        bool held = false;  // asked for again after a zoom's step dropped it: never dropped so
        bool returned = false;   // asked for again after a frame without it
        bool madeAgain = false;  // made after it went as passed by once: never goes so again
    };
    // Over the budget with `coming` bytes more, drops the sprites of `key`'s graphic and share
    // at other steps asked for in the frame before and not in this one.
    void dropPassedSteps(const Key& key, size_t coming);
    // About the bytes of pixels of `graphic`'s sprite at `scale`, from its bounds (0 without them).
    static size_t expectedBytes(const GraphicDef& graphic, float scale);
    void evictOver(size_t budget);
    void notePeak() { m_stats.peakBytes = std::max(m_stats.peakBytes, m_bytes); }
    void dropLeastRecent();
    std::list<Entry>::iterator drop(std::list<Entry>::iterator it);
    // Marks a new entry made again after it went as passed by once.
    void noteMade(Entry& e);
    // Counts a request of `e` in this frame.
    void noteAsked(Entry& e);
    static float limitedScale(const GraphicDef& graphic, float scale);
    Sprite rasterize(const GraphicDef& graphic, float scale, float share, const FontSet* fonts) const;
    static Key turnedKey(const GraphicDef& graphic, float scale, float strokeShare, const Matrix& placed,
                         bool withFractions);

    size_t m_budget;
    bool m_redBlueSwapped = false;
    size_t m_bytes = 0;
    size_t m_turnedBytes = 0;  // of m_bytes, the turned sprites'
    uint64_t m_frame = 0;  // 0 until the first beginFrame(): then nothing is held for its frame
    std::string m_screen;       // the screen of the latest frame
    uint64_t m_screenFrom = 0;  // its first frame
    std::list<Entry> m_entries;  // most recently used first
    std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> m_index;
    struct TurnAsked {
        uint64_t frame;  // the latest frame the turn was asked in
        float tx, ty;    // and where
    };
    std::unordered_map<Key, TurnAsked, KeyHash> m_turnsAsked;  // by turn (no fractions)
    std::unordered_map<Key, uint64_t, KeyHash> m_passedDropped;  // the frame each was dropped in
    std::unordered_set<Key, KeyHash> m_passingDropped;  // of the screen shown, dropped as passing
    Stats m_stats;
};

}  // namespace ll
