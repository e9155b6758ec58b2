// lesson_menu.cpp - the menu's entry, the icons from the progression flags, and choosing a lesson.
#include "shell/lesson_menu.h"

#include "shell/main_class.h"

namespace ll {

namespace {
// Icon k (1..4) opens this screen; lessons are finished in the icons' order.
constexpr const char* kIconScreens[] = {"page4", "page2", "page3", "page1"};
constexpr int kOpen = 1, kLocked = 2, kFinished = 3;
// A locked icon's shake: x offsets from its place, each reached in kShakeStepSeconds.
constexpr float kShake[] = {14, -12, 8, -4, 0};
constexpr double kShakeStepSeconds = 0.06;

Clip* icon(MainClass& app, int k) { return app.piece("iconMc1.Mc" + std::to_string(k)); }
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
    for (int k = 1; k <= 4; ++k) {
        if (Clip* c = icon(app, k)) m_iconX[size_t(k - 1)] = c->x();
        m_shaking[size_t(k - 1)] = false;
    }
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
        Clip* c = icon(app, k);
        if (!c) continue;
        int frame = k <= finished ? kFinished : k == finished + 1 ? kOpen : kLocked;
        if (allOpen) frame = app.selectNo(k) == 1 ? kFinished : kOpen;
        c->goToAndStop(frame);
        app.makeButton(c);
        c->setMouseEnabled(frame != kLocked);
    }
}

void LessonMenu::downfun10(Event& e) {
    if (!e.target || !e.target->buttonMode()) {
        // A locked icon takes no input: the press went to what lies beneath it.
        for (int k = 2; k <= 4; ++k)
            if (Clip* c = icon(m_app, k); c && c->visible() && c->currentFrame() == kLocked && c->bounds().contains(e.stagePoint))
                lockedTile(k);
        return;
    }
    for (int k = 1; k <= 4; ++k) {
        if (e.target->name() != "Mc" + std::to_string(k)) continue;
        m_app.cue("clicksound");
        m_app.stage().removeHandler(nullptr, EventType::Press, "downfun10");
        m_app.root().goToAndStop(kIconScreens[k - 1]);
        // Said on the lesson's page, which the go-to has just entered, so leaving the menu does
        // not cut it off.
        m_app.voice().say(voiceId(VoiceFamily::Lesson, k));
        return;
    }
}

void LessonMenu::lockedTile(int k) {
    Clip* tile = icon(m_app, k);
    if (!tile) return;
    // The icon to play next: the first that is open.
    for (int next = 1; next <= 4; ++next) {
        Clip* open = icon(m_app, next);
        if (!open || open->currentFrame() != kOpen) continue;
        // And said: "Letters first!" (the last lesson is never the one before another).
        if (next <= voiceFamilySize(VoiceFamily::Locked)) m_app.voice().say(voiceId(VoiceFamily::Locked, next));
        if (Clip* point = m_app.piece("pointsnd")) {
            const Point at = open->localToGlobal({0, 0});
            point->setX(at.x);
            point->setY(at.y);
            point->playFrom(2);
        }
        break;
    }
    // A shake under way goes on to its end; a second press does not stack another.
    if (m_shaking[size_t(k - 1)]) return;
    m_shaking[size_t(k - 1)] = true;
    shake(k, 0);
}

void LessonMenu::shake(int k, size_t step) {
    if (step == std::size(kShake)) {
        m_shaking[size_t(k - 1)] = false;
        return;
    }
    // The icon of a menu left since has died, and its slide ends without a word.
    if (Clip* c = icon(m_app, k))
        m_app.stage().motions().slide(*c, SlideAxis::X, m_iconX[size_t(k - 1)] + kShake[step], kShakeStepSeconds,
                                      Easing::StrongOut, 0, [this, k, step] { shake(k, step + 1); });
}

}  // namespace ll
