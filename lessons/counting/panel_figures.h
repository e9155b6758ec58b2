// panel_figures.h - the two figures of an activity of the counting lesson, children of the
// panel: parked beyond the sides while the panel arrives on the activity's frame, brought in
// to their resting places when the activity starts, cheering on their frame 2, sent away when
// it closes.
// Depends on: main_class.h (forward).
#pragma once

namespace ll {

class Clip;
class MainClass;

namespace counting {

class PanelFigures {
public:
    PanelFigures(MainClass& app, const char* left, const char* right, const float restX[2])
        : m_app(app), m_names{left, right}, m_restX{restX[0], restX[1]} {}

    // The panel's frame script: both figures at their parked x.
    void park(Clip& panel) const;
    // Both slide to their resting x over 1 s, each with a photo transition of 1.2 s.
    void comeIn() const;
    // Both slide out to their parked x over 1 s.
    void leave() const;
    // Figure 0 (left) or 1 (right), a child of the panel; null when not shown.
    Clip* figure(int i) const;

private:
    MainClass& m_app;
    const char* m_names[2];
    float m_restX[2];
};

}  // namespace counting
}  // namespace ll
