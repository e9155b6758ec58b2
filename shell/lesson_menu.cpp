// lesson_menu.cpp - the menu's entry, the icons from the progression flags, and choosing a lesson.
#include "shell/lesson_menu.h"

#include "shell/main_class.h"

namespace ll {

namespace {
// Icon k (1..4) opens this screen; lessons are finished in the icons' order.
constexpr const char* kIconScreens[] = {"page4", "page2", "page3", "page1"};
constexpr int kOpen = 1, kLocked = 2, kFinished = 3;
}  // namespace

void LessonMenu::enter() {
    MainClass& app = m_app;
    Stage& stage = app.stage();
    MotionSystem& motions = stage.motions();

    // 1.
    app.root().stop();
    if (Clip* mask = app.piece("maskanim")) mask->playFrom(2);
    app.sound().bg1soundChannel();
    // 2.
    if (Clip* c = app.piece("Modela1")) motions.flyIn(*c, 4, 1);
    if (Clip* c = app.piece("Modela2")) motions.flyIn(*c, 6, 1);
    // 3.
    app.cue("iconsound");
    // 4. and 5.
    showIcons();
    // 6.
    stage.addHandler(nullptr, EventType::Press, "downfun10", [this](Event& e) { downfun10(e); });
    // 7.
    Clip* more = app.piece("moregames2");
    app.addClick(more, "gamesUrl", [&app] { app.gamesUrl(); });
    app.makeButton(more);
    // 8.
    for (const char* name : {"snd_mc", "snd_mc1", "closeBtn"})
        if (Clip* c = app.piece(name)) c->setVisible(false);
    // The parents' button, behind the grown-ups' gate.
    app.parents().wireButton();
}

void LessonMenu::showIcons() {
    MainClass& app = m_app;
    // Each finished lesson opens the next; the icons before it show "finished". With the lessons
    // all open (the parents' corner), every icon is open and shows only its own lesson finished.
    const bool allOpen = app.allLessonsOpen();
    int finished = 0;
    for (int k = 1; k <= 4; ++k)
        if (app.selectNo(k) == 1) finished = k;
    for (int k = 1; k <= 4; ++k) {
        Clip* icon = app.piece("iconMc1.Mc" + std::to_string(k));
        if (!icon) continue;
        int frame = k <= finished ? kFinished : k == finished + 1 ? kOpen : kLocked;
        if (allOpen) frame = app.selectNo(k) == 1 ? kFinished : kOpen;
        icon->goToAndStop(frame);
        app.makeButton(icon);
        icon->setMouseEnabled(frame != kLocked);
    }
}

void LessonMenu::downfun10(Event& e) {
    if (!e.target || !e.target->buttonMode()) return;
    for (int k = 1; k <= 4; ++k) {
        if (e.target->name() != "Mc" + std::to_string(k)) continue;
        m_app.cue("clicksound");
        m_app.stage().removeHandler(nullptr, EventType::Press, "downfun10");
        m_app.root().goToAndStop(kIconScreens[k - 1]);
        return;
    }
}

}  // namespace ll
