// page_step.h - a named step of the colour lesson: registered by name (the art's frames and the
// lesson's timers call it) and run only while the screen is "page2".
// Depends on: shell/main_class.h.
#pragma once

#include "engine/art/operations.h"
#include "lessons/colours/colour_tables.h"
#include "shell/main_class.h"

#include <functional>

namespace ll::colours {

inline void addPageStep(OperationRegistry& ops, MainClass& app, const char* name, std::function<void()> step) {
    ops.add(name, [&app, step = std::move(step)] {
        if (app.stage().screenLabel() == kPage) step();
    });
}

// A child of the panel by name or dotted path; null when the panel does not show it.
inline Clip* panelPiece(const MainClass& app, const std::string& name) { return app.piece(std::string(kPanel) + "." + name); }

}  // namespace ll::colours
