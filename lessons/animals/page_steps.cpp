// page_steps.cpp - the steps the two games of "page3" share.
#include "lessons/animals/page_steps.h"

#include "lessons/animals/animal_tables.h"
#include "shell/main_class.h"

#include <string>

namespace ll::animals {

// Keeps steps of "page3" from acting on a screen or game that is gone: a named step tests the
// label when it is called, not when it is registered, and PageGame::after tests its game's button
// again once the delay has run out.
void addPageStep(OperationRegistry& ops, MainClass& app, const char* name, std::function<void()> step) {
    ops.add(name, [&app, step = std::move(step)] {
        if (app.stage().screenLabel() == kPage) step();
    });
}

void stopDrag(MainClass& app) {
    if (app.stage().screenLabel() == kPage) app.stopCarrying(kCursorParkX);
}

Clip* panelPiece(const MainClass& app, std::string_view path) {
    return app.piece(std::string(kPanel) + "." + std::string(path));
}

// A button that is not on the screen counts as closed, so a waiting step is then dropped.
bool PageGame::isOpen() const {
    Clip* button = m_app.piece(m_button);
    return button && button->currentFrame() == 3;
}

void PageGame::after(double ms, std::function<void()> step) {
    m_app.after(kPage, ms, [this, step = std::move(step)] {
        if (isOpen()) step();
    });
}

// The first match in layer order wins; a placement without a clip is passed over even when its
// name fits.
const ClipDef* placedIn(const ClipDef& clip, int frame, std::string_view name) {
    for (const Layer& layer : clip.layers)
        for (const Placement& p : layer.spans)
            if (p.clip && p.name == name && p.covers(frame)) return p.clip;
    return nullptr;
}

}  // namespace ll::animals
