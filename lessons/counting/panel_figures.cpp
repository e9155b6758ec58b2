// panel_figures.cpp - the two figures of an activity.
#include "lessons/counting/panel_figures.h"

#include "lessons/counting/counting_tables.h"
#include "shell/main_class.h"

namespace ll::counting {

namespace {
// Moves an activity's two figures between a parked x at either side and a resting x given at
// construction. park sets the position at once on the panel it is handed, while comeIn and leave
// find the figures through the app and slide them. A figure that is not found is skipped.
constexpr float kParkX[2] = {kFigureParkLeftX, kFigureParkRightX};
}

Clip* PanelFigures::figure(int i) const { return m_app.piece(std::string(kPanel) + "." + m_names[i]); }

void PanelFigures::park(Clip& panel) const {
    for (int i = 0; i < 2; ++i)
        if (Clip* f = panel.child(m_names[i])) f->setX(kParkX[i]);
}

void PanelFigures::comeIn() const {
    MotionSystem& motions = m_app.stage().motions();
    for (int i = 0; i < 2; ++i)
        if (Clip* f = figure(i)) {
            motions.slide(*f, SlideAxis::X, m_restX[i], 1);
            motions.photo(*f, 1.2);
        }
}

void PanelFigures::leave() const {
    for (int i = 0; i < 2; ++i)
        if (Clip* f = figure(i)) m_app.stage().motions().slide(*f, SlideAxis::X, kParkX[i], 1);
}

}  // namespace ll::counting
