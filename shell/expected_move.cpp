// expected_move.cpp - the moves an activity can wait for.
#include "shell/expected_move.h"

#include "engine/stage/piece_lookup.h"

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

}  // namespace ll
