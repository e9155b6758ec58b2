// closing_screen.h - the closing screen ("finalPage"): a celebration, replay and more games.
// Depends on: main_class.h (forward).
#pragma once

namespace ll {

class MainClass;

class ClosingScreen {
public:
    explicit ClosingScreen(MainClass& app) : m_app(app) {}
    void enter();
    // Replay: back to the start screen, which begins the lessons anew.
    void playbutbtn3();

private:
    MainClass& m_app;
};

}  // namespace ll
