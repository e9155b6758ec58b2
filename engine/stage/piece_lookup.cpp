// piece_lookup.cpp - piece look-up by name, and the point a press on a piece lands on.
#include "engine/stage/piece_lookup.h"

#include <vector>

namespace ll {

namespace {

// The topmost clip with this name, preferring shown ones: `best` is the topmost found so far,
// which is not shown while the search goes on; true once a shown one is found.
bool search(const Clip& c, std::string_view name, Clip*& best) {
    return c.anyChildTopFirst([&](Clip& kid) {
        if (kid.named(name) && (!best || shownOnScreen(kid))) {
            best = &kid;
            if (shownOnScreen(kid)) return true;
        }
        return search(kid, name, best);
    });
}

bool isWithin(const Clip* c, const Clip& ancestor) {
    for (; c; c = c->parent())
        if (c == &ancestor) return true;
    return false;
}

}  // namespace

Clip* findPiece(Clip& root, std::string_view name) {
    if (const size_t dot = name.find('.'); dot != std::string_view::npos) {
        if (Clip* fromRoot = root.find(name)) return fromRoot;
        Clip* first = findPiece(root, name.substr(0, dot));
        return first ? first->find(name.substr(dot + 1)) : nullptr;
    }
    Clip* best = nullptr;
    search(root, name, best);
    return best;
}

bool shownOnScreen(const Clip& clip) {
    for (const Clip* p = &clip; p; p = p->parent())
        if (!p->visible()) return false;
    return true;
}

bool settledOnScreen(const Clip& clip) {
    for (const Clip* p = &clip; p; p = p->parent()) {
        const TransitionLook& look = p->look();
        if (!p->visible() || look.zoom < 1 || look.fade < 1 || look.photo < 1 || look.fly.x != 0 || look.fly.y != 0)
            return false;
    }
    return true;
}

std::optional<Point> pressPointOn(Stage& stage, const Clip& piece) {
    Rect b = piece.bounds();
    if (!b.valid || !shownOnScreen(piece)) return std::nullopt;
    auto lands = [&](Point p) {
        Clip* t = stage.targetAt(p);
        return t && (isWithin(t, piece) || isWithin(&piece, *t));
    };
    Point centre = b.centre();
    if (lands(centre)) return centre;
    constexpr int kGrid = 7;
    for (int j = 0; j < kGrid; ++j)
        for (int i = 0; i < kGrid; ++i) {
            Point p{b.x0 + (b.x1 - b.x0) * (float(i) + 0.5f) / kGrid, b.y0 + (b.y1 - b.y0) * (float(j) + 0.5f) / kGrid};
            if (lands(p)) return p;
        }
    return std::nullopt;
}

}  // namespace ll
