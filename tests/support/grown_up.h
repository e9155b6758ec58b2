// grown_up.h - a grown-up answering the gate in a scenario: reads the three number words the
// gate shows (each word clip's frame is its number) and taps those keys in order.
#pragma once

#include "engine/stage/stage.h"
#include "platform/headless/scenario.h"

#include <string>

namespace ll::test {

// Returns false (and taps nothing) when the gate is not on the screen.
inline bool answerGate(Scenario& s, Stage& stage) {
    Clip* gate = stage.root().child("gate_mc");
    if (!gate || !gate->visible()) return false;
    for (int i = 1; i <= 3; ++i) {
        Clip* word = gate->child("word" + std::to_string(i));
        if (!word) return false;
        s.tap("gate_mc.key" + std::to_string(word->currentFrame()));
    }
    return true;
}

}  // namespace ll::test
