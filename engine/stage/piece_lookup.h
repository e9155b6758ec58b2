// piece_lookup.h - finding a piece on the stage by name, and where a press on it lands.
//
// What a tester or a probe does to touch a piece as a finger would: look it up by the name a
// script gives, then pick a point where the stage's own pointer routing hands a press to it.
// The headless scenarios and the browser tests' probe both use it.
//
//   Clip* mc = findPiece(stage.root(), "Mc1");
//   if (mc) if (auto p = pressPointOn(stage, *mc)) stage.pointerDown(*p);
//
// Depends on: stage.h, engine/clip.
#pragma once

#include "engine/clip/clip.h"
#include "engine/stage/stage.h"

#include <optional>
#include <string_view>

namespace ll {

// The piece named by a dotted path from `root` ("a.b.c"), or by instance name: the topmost
// shown clip of that name (top of the drawing first), else the topmost hidden one. A dotted
// path that does not start at the root may start at a piece found by its name ("boxMc1.b3").
// Null when there is none.
Clip* findPiece(Clip& root, std::string_view name);

// Whether the clip and all its parents are visible.
bool shownOnScreen(const Clip& clip);

// Shown where it belongs: it and every clip above it visible, and no transition still bringing
// it in (a child presses what has arrived).
bool settledOnScreen(const Clip& clip);

// Where a press on `piece` lands on it, in stage units: its middle when the press there goes
// to the piece (or to a clip that encloses it), else the first such point of a 7 x 7 grid over
// its bounds. Nullopt when it has no size, is hidden, or no point of it takes a press.
std::optional<Point> pressPointOn(Stage& stage, const Clip& piece);

}  // namespace ll
