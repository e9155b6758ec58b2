// press_table.h - a lesson page's press handler as a table of branches.
//
// Every lesson page has one press handler on the whole screen (downfun1 .. downfun4). It tests
// its branches in a fixed order on every press, and no branch stops the later ones: a press may
// pass the pen-down test and one named branch. Each branch names the pressed piece (or a
// numbered family of pieces), whether it must be in button mode, and the frames it must show;
// the work of each kind of branch is a member function of the lesson, written once. Rows are
// written with designated initializers; what a row leaves out takes the default below.
//
//   const PressBranch<ColourLesson> ColourLesson::kDownfun2[] = {
//       {.target = "nextBut3", .buttonMode = true, .run = &ColourLesson::closeActivity},
//       {.target = "things3", .buttonMode = true, .run = &ColourLesson::openActivity},
//       {.run = &ColourLesson::penDown},                                   // any press
//       {.target = "blue", .buttonMode = true, .run = &ColourLesson::itemFound, .family = {1, 4}},
//       {.target = "menuBut2", .run = &ColourLesson::leaveByMenu},
//   };
//   void press(Event& e) override { runBranches(std::span(kDownfun2), *this, e.target); }
//
// The branches that every page shares (opening and closing an activity, the menu button, the
// final badge's next button) are members of Lesson, so a lesson's table names them directly.
// Depends on: engine/clip.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

namespace ll {

class Clip;

// A range of whole numbers, both ends included; {0, 0} for none.
struct PressRange {
    int from = 0;
    int to = 0;
};

// Whether a press on `pressed` (null: on no piece) passes a branch's test; the fields are
// PressBranch's.
bool pressMatches(const Clip* pressed, const char* target, bool buttonMode, PressRange frames, PressRange family);

// The number that follows `stem` in `name` ("Num12", "Num" -> 12), or 0 when `name` is not
// `stem` followed by a number without leading zeros.
int familyNumber(std::string_view name, std::string_view stem);

// One branch of a press table: when it fires, and what it does with the pressed piece.
template <class Owner>
struct PressBranch {
    // The pressed piece's instance name, or with `family` the stem of a numbered family ("Num"
    // with {1, 55} is "Num1" .. "Num55"). Default null: every press, even one on no piece.
    const char* target = nullptr;
    // The piece must be in button mode. Default false: any piece of that name.
    bool buttonMode = false;
    // The frames it must show. Default {0, 0}: any frame.
    PressRange frames = {};
    // What the branch does (not null).
    void (Owner::*run)(Clip* pressed) = nullptr;
    // The family's numbers. Default {0, 0}: `target` names one piece.
    PressRange family = {};

    bool matches(const Clip* pressed) const { return pressMatches(pressed, target, buttonMode, frames, family); }
};

// The targets `table` names (a family by its stem), in its order; rows for any press name none.
template <class Owner, size_t Extent>
std::vector<std::string_view> pressTargets(std::span<const PressBranch<Owner>, Extent> table) {
    std::vector<std::string_view> out;
    for (const PressBranch<Owner>& b : table)
        if (b.target) out.push_back(b.target);
    return out;
}

// Tests every branch of `table` in its order against the pressed piece and runs each that
// matches. A branch sees what the branches before it did (a frame they changed, a button mode
// they took away), as the page's handler does.
template <class Owner, size_t Extent>
void runBranches(std::span<const PressBranch<Owner>, Extent> table, Owner& owner, Clip* pressed) {
    for (const PressBranch<Owner>& b : table)
        if (b.matches(pressed)) (owner.*b.run)(pressed);
}

}  // namespace ll
