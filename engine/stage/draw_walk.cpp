// draw_walk.cpp - the walk that turns the display tree into what a frame shows, once for both
// of its forms: the items appended to a list, or their hashes, kept where a subtree is as it
// was.
#include "engine/stage/draw_walk.h"

#include "engine/stage/stage.h"

#include <cassert>
#include <cstring>
#include <type_traits>
#include <utility>

namespace ll {
namespace {

constexpr uint32_t kNone = ~uint32_t(0);

// Where the walk puts the items: next() is the item to fill, done() takes it once filled.
struct ToList {
    DrawList& out;
    DrawItem& next() { return out.items.emplace_back(); }
    void done() {}
};

// The items' hashes, each folded into the ItemsHash of the clip being walked as it is made;
// the entries of the clips reached, and the last frame's to keep from.
struct ToHashes {
    std::vector<FramesHash::Entry>& entries;
    const std::vector<FramesHash::Entry>& last;
    ItemsHash* items;
    DrawItem item;
    DrawItem& next() {
        item.bitmap.reset();
        return item;
    }
    void done() { items->add(hashDrawItem(item)); }
};

// Whether the floats are the same, bit for bit (a word at a time: this is asked of every clip
// drawn, every frame).
template <class T>
bool sameBits(const T& a, const T& b) {
    static_assert(sizeof(T) % 4 == 0);
    uint32_t x[sizeof(T) / 4], y[sizeof(T) / 4];
    std::memcpy(x, &a, sizeof(T));
    std::memcpy(y, &b, sizeof(T));
    uint32_t differ = 0;
    for (size_t i = 0; i < sizeof(T) / 4; ++i) differ |= x[i] ^ y[i];
    return differ == 0;
}

template <class Sink>
void walk(const Clip& c, const Matrix& parentWorld, float parentAlpha, const ColorTransform& parentColour, Sink& sink,
          uint32_t at, bool parentAsBefore);

// What the clip itself shows and its children's walks. `at`: the clip's entry in the last
// frame (kNone for none, and always for a list); `mine`: its entry of this frame.
template <class Sink>
void draw(const Clip& c, const Matrix& parentWorld, float parentAlpha, const ColorTransform& parentColour, Sink& sink,
          uint32_t at, size_t mine) {
    if (!c.visible()) return;
    float alpha = parentAlpha * c.alpha() * c.look().alphaFactor();
    if (alpha <= 0) return;
    Matrix world = parentWorld * c.localMatrix();
    ColorTransform colour = c.look().photo < 1 ? parentColour * c.look().colour() : parentColour;
    // The children's entries of the last frame, in its order (children come and go, but
    // mostly stay in their order): where the next child is looked for.
    uint32_t next = kNone, end = 0;
    bool asBefore = false;
    if constexpr (std::is_same_v<Sink, ToHashes>) {
        FramesHash::Entry& e = sink.entries[mine];
        e.world = world, e.colour = colour, e.alpha = alpha, e.drawn = true;
        if (at != kNone) {
            const FramesHash::Entry& was = sink.last[at];
            next = at + 1, end = was.endEntry;
            asBefore = was.drawn && sameBits(was.world, world) && sameBits(was.alpha, alpha) && sameBits(was.colour, colour);
        }
    }
    if (c.bitmap()) {
        sink.next() = {nullptr, c.sharedBitmap(), world * c.bitmapMatrix(), alpha, colour, 1};
        sink.done();
    }
    c.forEachPiece([&](const Clip::GraphicSlot* g, const Clip* child) {
        if (child) {
            uint32_t found = kNone;
            if constexpr (std::is_same_v<Sink, ToHashes>) {
                for (uint32_t k = next; k < end; k = sink.last[k].endEntry)
                    if (sink.last[k].id == child->id()) {
                        found = k;
                        next = sink.last[k].endEntry;
                        break;
                    }
            }
            walk(*child, world, alpha, colour, sink, found, asBefore);
            return;
        }
        if (!g) return;
        float a = alpha * g->transform.alpha;
        if (a <= 0) return;
        // Made in place: the lists of a whole play-through hold over a million items.
        DrawItem& item = sink.next();
        item.graphic = g->graphic;
        item.world = world * transformMatrix(g->transform);
        item.alpha = a;
        item.colour = colour;
        item.strokeShare = g->transform.draw * c.strokeShare();
        sink.done();
    });
}

// `parentAsBefore`: the parent is drawn as it was at the last frame (same matrix, alpha and
// colour), so a child whose subtree has not changed draws what it drew.
template <class Sink>
void walk(const Clip& c, const Matrix& parentWorld, float parentAlpha, const ColorTransform& parentColour, Sink& sink,
          uint32_t at, bool parentAsBefore) {
    if constexpr (std::is_same_v<Sink, ToList>) {
        draw(c, parentWorld, parentAlpha, parentColour, sink, at, 0);
    } else {
        if (parentAsBefore && at != kNone && sink.last[at].changes == c.drawChanges()) {
            // The subtree as it was. Its own entry is kept, not those below it: should it
            // change, its walk makes them again.
            FramesHash::Entry& kept = sink.entries.emplace_back(sink.last[at]);
            kept.endEntry = uint32_t(sink.entries.size());
            sink.items->add(kept.items);
            return;
        }
        const size_t mine = sink.entries.size();
        FramesHash::Entry& e = sink.entries.emplace_back();
        e.id = c.id(), e.changes = c.drawChanges(), e.drawn = false;
        ItemsHash own;
        ItemsHash* outer = std::exchange(sink.items, &own);
        draw(c, parentWorld, parentAlpha, parentColour, sink, at, mine);
        sink.items = outer;
        FramesHash::Entry& done = sink.entries[mine];
        done.items = own;
        done.endEntry = uint32_t(sink.entries.size());
        outer->add(own);
    }
}

}  // namespace

void collectDrawItems(const Clip& root, DrawList& out) {
    ToList sink{out};
    walk(root, Matrix{}, 1, ColorTransform{}, sink, kNone, false);
}

void FramesHash::fold(const Stage& stage) {
    assert((!m_stage || m_stage == &stage) && "a FramesHash serves one stage");
    m_stage = &stage;
    const int next = 1 - m_last;
    m_entries[next].clear();
    ItemsHash frame;
    ToHashes sink{m_entries[next], m_entries[m_last], &frame, {}};
    const Clip& root = stage.root();
    // The root is drawn from the same matrix, alpha and colour every frame.
    const bool known = !sink.last.empty() && sink.last.front().id == root.id();
    walk(root, Matrix{}, 1, ColorTransform{}, sink, known ? 0 : kNone, true);
    static const Color background = DrawList{}.background;
    m_value = hashDrawFrame(background, frame, m_value);
    m_last = next;
}

}  // namespace ll
