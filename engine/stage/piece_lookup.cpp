// piece_lookup.cpp - piece look-up by name, and the point a press on a piece lands on.
#include "engine/stage/piece_lookup.h"

#include <vector>

namespace ll {

namespace {

bool isWithin(const Clip* c, const Clip& ancestor) {
    for (; c; c = c->parent())
        if (c == &ancestor) return true;
    return false;
}

// Whether `a` comes before `b` (both below `root`, neither the other) in the order a look-up
// takes: depth first, each clip before the clips below it, children top of the drawing first.
bool lookedAtBefore(const Clip& a, const Clip& b, const Clip& root) {
    std::vector<const Clip*> upA, upB;  // from the clip up to, not including, the root
    for (const Clip* c = &a; c != &root; c = c->parent()) upA.push_back(c);
    for (const Clip* c = &b; c != &root; c = c->parent()) upB.push_back(c);
    size_t i = upA.size(), j = upB.size();
    while (i > 0 && j > 0 && upA[i - 1] == upB[j - 1]) --i, --j;
    if (i == 0) return true;  // a holds b
    if (j == 0) return false;
    const Clip* x = upA[i - 1];
    const Clip* y = upB[j - 1];
    bool xFirst = false;
    x->parent()->anyChildTopFirst([&](const Clip& kid) {
        xFirst = &kid == x;
        return &kid == x || &kid == y;
    });
    return xFirst;
}

// The same by a walk of the whole tree: for the clips that have no name.
bool search(const Clip& c, std::string_view name, Clip*& best) {
    return c.anyChildTopFirst([&](Clip& kid) {
        if (kid.named(name) && (!best || shownOnScreen(kid))) {
            best = &kid;
            if (shownOnScreen(kid)) return true;
        }
        return search(kid, name, best);
    });
}

}  // namespace

Clip* findPiece(Clip& root, std::string_view name) {
    if (const size_t dot = name.find('.'); dot != std::string_view::npos) {
        if (Clip* fromRoot = root.find(name)) return fromRoot;
        Clip* first = findPiece(root, name.substr(0, dot));
        return first ? first->find(name.substr(dot + 1)) : nullptr;
    }
    Clip* best = nullptr;
    if (name.empty()) {
        search(root, name, best);
        return best;
    }
    // The first shown clip of that name in the look-up's order, else the first hidden one,
    // from the live clips of that name that lie below the root.
    const std::vector<Clip*>* named = root.host().clipsNamed(name);
    if (!named) return nullptr;
    bool bestShown = false;
    for (Clip* c : *named) {
        if (c == &root || !isWithin(c->parent(), root)) continue;
        const bool shown = shownOnScreen(*c);
        if (!best || (shown && !bestShown) || (shown == bestShown && lookedAtBefore(*c, *best, root))) {
            best = c;
            bestShown = shown;
        }
    }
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
        // A hit on a descendant counts, and so does one on an ancestor, because a clip with
        // mouseChildren off reports itself for presses on its children.
        return t && (isWithin(t, piece) || isWithin(&piece, *t));
    };
    Point centre = b.centre();
    if (lands(centre)) return centre;
    constexpr int kGrid = 7;
    for (int j = 0; j < kGrid; ++j)
        for (int i = 0; i < kGrid; ++i) {
            // Samples are cell centres, so the edges are never tried: bounds from 0 to 70 give 5,
            // 15 and so on up to 65.
            Point p{b.x0 + (b.x1 - b.x0) * (float(i) + 0.5f) / kGrid, b.y0 + (b.y1 - b.y0) * (float(j) + 0.5f) / kGrid};
            if (lands(p)) return p;
        }
    return std::nullopt;
}

}  // namespace ll
