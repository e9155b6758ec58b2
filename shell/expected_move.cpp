// expected_move.cpp - the moves an activity can wait for.
#include "shell/expected_move.h"

#include "engine/stage/piece_lookup.h"
#include "engine/stage/stage.h"

#include <string>

namespace ll {

ExpectedMove ExpectedMove::tap(const Clip* piece) {
    if (!pressable(piece)) return {};
    return {Kind::Tap, piece->id()};
}

ExpectedMove ExpectedMove::drag(const Clip* piece, const Clip* place, int carry) {
    if (!piece || !place) return {};
    return {Kind::Drag, piece->id(), place->id(), 0, carry};
}

ExpectedMove ExpectedMove::trace(const Clip* guide) {
    if (!guide || guide->currentFrame() <= 1) return {};
    return {Kind::Trace, guide->id(), ClipId::None, guide->currentFrame()};
}

bool ExpectedMove::sameGoal(const ExpectedMove& other) const {
    if (kind != other.kind) return false;
    switch (kind) {
    case Kind::None: return true;
    case Kind::Tap: return piece == other.piece;
    case Kind::Drag: return place == other.place;
    case Kind::Trace: return piece == other.piece && frame == other.frame;
    }
    return false;
}

bool pressable(const Clip* piece) {
    if (!piece || !piece->buttonMode() || !piece->mouseEnabled() || !settledOnScreen(*piece)) return false;
    for (const Clip* p = piece->parent(); p; p = p->parent())
        if (!p->mouseChildren()) return false;
    return true;
}

std::vector<Point> pathOf(Stage& stage, const ExpectedMove& move) {
    // Where a piece is: the origin of the one that follows the finger (the drag cursor carries
    // its picture there), the middle of any other.
    auto at = [&](ClipId id, Point& out) {
        const Clip* c = stage.resolve(id);
        if (!c) return false;
        if (c == stage.followed()) {
            out = c->localToGlobal({0, 0});
            return true;
        }
        const Rect b = c->bounds();
        if (!b.valid) return false;
        out = b.centre();
        return true;
    };
    std::vector<Point> path;
    Point p;
    switch (move.kind) {
    case ExpectedMove::Kind::None: break;
    case ExpectedMove::Kind::Tap:
        if (at(move.piece, p)) path.push_back(p);
        break;
    case ExpectedMove::Kind::Drag: {
        Point to;
        if (at(move.piece, p) && at(move.place, to)) path = {p, to};
        break;
    }
    case ExpectedMove::Kind::Trace: {
        const Clip* guide = stage.resolve(move.piece);
        if (!guide || guide->currentFrame() != move.frame) break;
        const Clip* start = guide->child("arrowhit1");
        const Clip* end = guide->child("arrowhit4");
        if (!start || !end) break;
        path.push_back(start->localToGlobal({0, 0}));
        for (int i = 1;; ++i) {
            const Clip* way = guide->child("way" + std::to_string(i));
            if (!way) break;
            path.push_back(way->localToGlobal({0, 0}));
        }
        path.push_back(end->localToGlobal({0, 0}));
        break;
    }
    }
    return path;
}

}  // namespace ll
