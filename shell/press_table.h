// press_table.h - a lesson page's press handler as a table of branches.
//
// Every lesson page has one press handler on the whole screen (downfun1 .. downfun4). It tests
// its branches in a fixed order on every press, and no branch stops the later ones: a press may
// pass the pen-down test and one named branch. Each branch names the pressed piece (or a
// numbered family of pieces), whether it must be in button mode, and the frames it must show;
// the work of each kind of branch is a member function of the lesson, written once.
//
//   const PressBranch<ColourLesson> ColourLesson::kDownfun2[] = {
//       {"nextBut3", true, 0, 0, &ColourLesson::closeActivity},
//       {"things3", true, 0, 0, &ColourLesson::openActivity},
//       {nullptr, false, 0, 0, &ColourLesson::penDown},         // any press
//       {"blue", true, 0, 0, &ColourLesson::itemFound, 1, 4},   // "blue1" .. "blue4"
//       {"menuBut2", false, 0, 0, &ColourLesson::leaveByMenu},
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

namespace ll {

class Clip;

// When a branch fires: the pressed piece's instance name is `target` (or, when `last` > 0, the
// stem of a numbered family: "Num" with 1..55 is "Num1" .. "Num55"); a null `target` matches
// every press, even one on no piece. `buttonMode`: the piece must be in button mode. `fromFrame`
// .. `toFrame` (inclusive): the frames it must show; 0, 0 for any frame.
struct PressRule {
    const char* target;
    bool buttonMode;
    int fromFrame = 0, toFrame = 0;
    int first = 0, last = 0;

    bool matches(const Clip* pressed) const;
};

// The number that follows `stem` in `name` ("Num12", "Num" -> 12), or 0 when `name` is not
// `stem` followed by a number without leading zeros.
int familyNumber(std::string_view name, std::string_view stem);

// One branch: its rule and what it does with the pressed piece (null only for a rule without a
// target). The fields are in the order of a table's columns.
template <class Owner>
struct PressBranch {
    const char* target;
    bool buttonMode;
    int fromFrame, toFrame;
    void (Owner::*run)(Clip* pressed);
    int first = 0, last = 0;

    PressRule rule() const { return {target, buttonMode, fromFrame, toFrame, first, last}; }
};

// Tests every branch of `table` in its order against the pressed piece and runs each that
// matches. A branch sees what the branches before it did (a frame they changed, a button mode
// they took away), as the page's handler does.
template <class Owner, size_t Extent>
void runBranches(std::span<const PressBranch<Owner>, Extent> table, Owner& owner, Clip* pressed) {
    for (const PressBranch<Owner>& b : table)
        if (b.rule().matches(pressed)) (owner.*b.run)(pressed);
}

}  // namespace ll
