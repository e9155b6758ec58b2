// page_steps.h - what the two games of "page3" share: steps guarded by the page's label and by
// their activity being open, the end of a drag (StopDragMc2), and the panel's pieces.
// Depends on: shell/main_class.h.
#pragma once

#include "engine/art/operations.h"

#include <functional>
#include <string_view>

namespace ll {

class Clip;
class ClipDef;
class Library;
class MainClass;

namespace animals {

// Registers a named step of the page: it runs only while the screen is "page3".
void addPageStep(OperationRegistry& ops, MainClass& app, const char* name, std::function<void()> step);
// StopDragMc2: only on "page3", the drag cursor goes idle (frame 1, not following), the system
// pointer is shown and the cursor is parked at x 2800.
void stopDrag(MainClass& app);
// A child of the panel by name or dotted path ("ic2.tin2.a1"); null when not shown.
Clip* panelPiece(const MainClass& app, std::string_view path);

// One game of the page: its activity button tells whether it is open (frame 3).
class PageGame {
public:
    PageGame(MainClass& app, const char* activityButton) : m_app(app), m_button(activityButton) {}
    bool isOpen() const;
    // Runs `step` after `ms` if the page is still shown and the game still open.
    void after(double ms, std::function<void()> step);

protected:
    MainClass& m_app;

private:
    const char* m_button;
};

// The definition of the clip placed under `name` on frame `frame` of `clip`, or null.
const ClipDef* placedIn(const ClipDef& clip, int frame, std::string_view name);

}  // namespace animals
}  // namespace ll
