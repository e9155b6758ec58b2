// snake_pen.h - a lesson page with its pen in the child's hand: the letter lesson's snake
// activity, its first sheet opened, until its first stroke is armed and the drag cursor follows
// the finger.
#pragma once

#include "tests/shell/game_fixture.h"

namespace ll::test {

// From the logo to page4 with the snake pen armed; returns the drag cursor, or null (with a
// failure) when the pen did not come.
inline Clip* armSnakePen(GameFixture& g) {
    using namespace std::chrono_literals;
    g.toMenu();
    g.openLesson("Mc1");
    g.s.tap("things7");
    g.s.wait(1500ms);
    g.s.tap("itemM1");
    g.s.wait(1200ms);
    Clip* pen = g.s.piece("dragMc");
    EXPECT_TRUE(pen && g.stage().followed() == pen) << "the snake pen is armed";
    return pen && g.stage().followed() == pen ? pen : nullptr;
}

}  // namespace ll::test
