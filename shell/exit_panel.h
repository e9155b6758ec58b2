// exit_panel.h - the exit confirmation `mcExitAnim`: "Yes" ends the app, "No" hides the panel.
//
// The panel is placed on the root for the whole run and made with it; its two child buttons
// are found by their names.
// Depends on: main_class.h (forward).
#pragma once

namespace ll {

class Clip;
class MainClass;

class ExitSubPanel {
public:
    explicit ExitSubPanel(MainClass& app) : m_app(app) {}
    // Wires the two buttons of the placed panel.
    void construct(Clip& panel);
    void handleExitYes();
    void handleExitNo();
    void show();
    void hide();

private:
    MainClass& m_app;
};

}  // namespace ll
