// exit_panel.cpp - the exit confirmation panel.
#include "shell/exit_panel.h"

#include "shell/main_class.h"

namespace ll {

// The handlers capture this, so the object has to outlive them. A missing button is skipped and
// the other one is still wired.
void ExitSubPanel::construct(Clip& panel) {
    Stage& stage = m_app.stage();
    for (const char* name : {"Yes", "No"}) {
        Clip* button = panel.child(name);
        if (!button) continue;
        button->setButtonMode(true);
        // The first letter decides: "Yes" gives true, "No" gives false. The handler takes the flag
        // by value because it runs long after the loop has ended.
        bool yes = name[0] == 'Y';
        stage.addHandler(button, EventType::Click, yes ? "handleExitYes" : "handleExitNo",
                         [this, yes](Event&) { yes ? handleExitYes() : handleExitNo(); });
    }
}

void ExitSubPanel::handleExitYes() { m_app.services().app.quit(); }
void ExitSubPanel::handleExitNo() { hide(); }

void ExitSubPanel::show() {
    if (Clip* panel = m_app.piece("mcExitAnim")) panel->setVisible(true);
}

void ExitSubPanel::hide() {
    if (Clip* panel = m_app.piece("mcExitAnim")) panel->setVisible(false);
}

}  // namespace ll
