// parental_gate.h - the grown-ups' check before anything leaves the app (a promoted game's
// page, the store page, a link followed in the privacy page).
//
// The root's child "gate_mc" asks, in words, for three different numbers ("seven, two,
// five") and shows the keys 1 to 9 as numerals. Only the three keys tapped in the order asked
// let the action through; a wrong key or the close button "gate_close" closes the gate and
// nothing leaves the app. A child who cannot read yet passes by chance once in 729 tries, and
// each try needs the gate to be opened again. While the gate is open the screen under it takes
// no input (InputHold).
//
// Pieces of "gate_mc": "word1" .. "word3" (frame n shows the word of the number n, 1..9),
// "key1" .. "key9", "gate_close", and "gate_dots" (frame 1 + how many numbers are right).
// Depends on: engine/stage/stage.h, promotion/input_hold.h.
#pragma once

#include "engine/stage/stage.h"
#include "promotion/input_hold.h"

#include <array>
#include <functional>

namespace ll {

class ParentalGate {
public:
    static constexpr int kAsked = 3;

    ParentalGate(Stage& stage, InputHold& hold) : m_stage(stage), m_hold(hold) {}

    // Opens the gate with three new numbers; `pass` runs once, if a grown-up answers. Asking
    // while the gate is open replaces the action waiting for it. Without "gate_mc" in the art
    // nothing is let through (logged).
    void ask(std::function<void()> pass);
    bool isOpen() const { return m_open; }
    // Closes the gate; nothing is let through.
    void close();
    // The numbers asked now, in order (for tests and the autoplay's grown-up).
    const std::array<int, kAsked>& asked() const { return m_asked; }

private:
    Clip* gate() const { return m_stage.root().child("gate_mc"); }
    void press(int key);

    Stage& m_stage;
    InputHold& m_hold;
    std::function<void()> m_pass;
    bool m_open = false;
    std::array<int, kAsked> m_asked{};
    int m_right = 0;
};

}  // namespace ll
