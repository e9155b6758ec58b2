// lesson_menu.h - the lesson menu ("menupage"): four icons that open in play order.
//
// Icons `Mc1` .. `Mc4` open "page4", "page2", "page3", "page1". Frames: 1 open, 2 locked,
// 3 finished (still playable). A locked icon takes no pointer input, so it is never the target
// of a press and shows no hand or hover; a press where it is drawn is still answered (below),
// and the voice names the lesson that comes first ("Letters first!").
// With MainClass::allLessonsOpen no icon is locked.
// Depends on: main_class.h (forward).
#pragma once

#include <array>
#include <cstddef>

namespace ll {

class MainClass;
struct Event;

class LessonMenu {
public:
    explicit LessonMenu(MainClass& app) : m_app(app) {}
    void enter();
    // The menu's press handler on the stage.
    void downfun10(Event& e);
    // The four icons from the progression flags (and the corner's "all open").
    void showIcons();
    // The answer to a press on locked icon `k` (2..4): the icon shakes a little, and the
    // point-sound clip `pointsnd` plays from frame 2 over the icon to play next, its sparkle
    // and `pointsound` showing the child where to go. Everything a locked tile says goes here.
    void lockedTile(int k);

private:
    // Step `step` of icon k's shake, the next step when it ends.
    void shake(int k, size_t step);
    MainClass& m_app;
    std::array<float, 4> m_iconX{};  // each icon's x as the art places it
    std::array<bool, 4> m_shaking{};
};

}  // namespace ll
