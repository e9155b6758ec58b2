// lesson_frame.cpp - the common frame of the four lesson pages.
#include "shell/lesson_frame.h"

#include "engine/core/log.h"
#include "shell/activity.h"
#include "shell/main_class.h"

#include <algorithm>
#include <cassert>
#include <set>
#include <tuple>

namespace ll {

namespace {
size_t indexOf(const LessonPageDef& page) { return size_t(&page - kPages.data()); }

// The panel and its pieces take presses again (an activity opens), or no more (one closes).
void panelTakesPresses(Clip& panel, bool takes) {
    panel.setMouseEnabled(takes);
    panel.setMouseChildren(takes);
}
}  // namespace

LessonFrame::LessonFrame(MainClass& app) : m_app(app), m_hand(app) {
    // The hand's first showing of a move says the screen's prompt again.
    m_hand.setPromptAgain([&app] { app.sayPromptAgain(); });
}

LessonFrame::~LessonFrame() = default;

// The index is read before the move, while the pointer still holds the lesson. The previous
// occupant of the slot is destroyed, so this must come before registerOperations, enter or
// openActivity hand out anything that refers to it.
void LessonFrame::setLesson(std::unique_ptr<Lesson> lesson) {
    const size_t i = indexOf(lesson->page());
    m_lessons[i] = std::move(lesson);
}

Lesson& LessonFrame::lessonOf(const LessonPageDef& page) {
    Lesson* lesson = m_lessons[indexOf(page)].get();
    assert(lesson && "every lesson page needs its lesson: see installLessons");
    return *lesson;
}

void LessonFrame::registerOperations(OperationRegistry& ops) {
    for (const LessonPageDef& page : kPages) {
        for (int step = 0; step < 3; ++step)
            m_app.addScreenStep(ops, page.label, page.intro[step], [this, &page, step] { intro(page, step); });
        m_app.addScreenStep(ops, page.label, page.finalStep, [this, &page] { finalBadgeStep(page); });
    }
    for (size_t i = 0; i < kPages.size(); ++i) {
        if (m_lessons[i]) m_lessons[i]->registerOperations(ops);
        else logLine(std::string("lessons: no lesson plays \"") + kPages[i].label + "\"; the page will show nothing");
    }
    assert(std::all_of(m_lessons.begin(), m_lessons.end(), [](const auto& l) { return l != nullptr; }) &&
           "every lesson page needs its lesson: see installLessons");
}

void LessonFrame::bind(Stage& stage, const Library& library) {
    bindButtonEnablers(stage, library);
    for (auto& lesson : m_lessons)
        if (lesson) lesson->bind(stage, library);
}

void LessonFrame::bindButtonEnablers(Stage& stage, const Library& library) {
    std::vector<ButtonEnabler> enablers = pageButtonEnablers();
    for (auto& lesson : m_lessons)
        if (lesson)
            for (const ButtonEnabler& e : lesson->buttonEnablers()) enablers.push_back(e);
    // One script per holder clip, frame and child, however many paths lead to the same clip.
    std::set<std::tuple<const ClipDef*, int, std::string_view>> bound;
    for (const ButtonEnabler& e : enablers) {
        const ClipDef* holder = placedOnScreen(library, e.page, e.holder);
        if (!holder) {
            logLine("lessons: the art has no " + e.holder + " on \"" + e.page + "\"; its " + e.child +
                    " is never made a button");
            continue;
        }
        if (!bound.insert({holder, e.frame, e.child}).second) continue;
        stage.bindFrameScript(*holder, e.frame, [this, child = e.child](Clip& c) { m_app.makeButton(c.child(child)); });
    }
}

// -- entry and intro ------------------------------------------------------------------------------

void LessonFrame::enter(const LessonPageDef& page) {
    // Without its lesson (logged when the operations were registered) the page stays still.
    if (!m_lessons[indexOf(page)]) return;
    MainClass& app = m_app;
    Stage& stage = app.stage();
    Lesson& lesson = lessonOf(page);
    // 1.
    app.root().stop();
    if (Clip* mask = app.piece("maskanim")) mask->playFrom(2);
    app.sound().bg2soundChannel();
    // 2.
    for (const Figure& f : page.figures)
        if (Clip* c = app.piece(f.name)) c->setX(f.parkedX);
    for (const char* name : {page.menuBut, "moregames", page.badge})
        if (Clip* c = app.piece(name)) c->setVisible(false);
    if (std::string_view(page.label) == "page2") starthit2 = 0, drawing2 = false;
    if (std::string_view(page.label) == "page3") starthit3 = 0, drawing3 = false;
    if (std::string_view(page.label) == "page4") starthit4 = 0, drawing4 = false;
    lesson.resetFields();
    app.playLog().lessonEntered(page.lesson);
    // The lesson pages' layout shows the sound toggles (the menu hid them).
    for (const char* name : {"snd_mc", "snd_mc1"})
        if (Clip* c = app.piece(name)) c->setVisible(true);
    // 3.
    app.after(page.label, 300, [this, &page] { intro(page, 0); });
    // 4.
    Lesson* l = &lesson;
    ShowMeHand* hand = &m_hand;
    stage.addHandler(nullptr, EventType::Press, page.press, [l, hand](Event& e) {
        hand->pressed();
        l->press(e);
    });
    stage.addHandler(nullptr, EventType::Release, page.release, [l](Event& e) { l->release(e); });
    if (page.move) stage.addHandler(nullptr, EventType::Move, page.move, [l](Event& e) { l->move(e); });
    if (page.click) stage.addHandler(nullptr, EventType::Click, page.click, [l](Event& e) { l->click(e); });
    // 5.
    app.makeButton(app.piece(page.menuBut));
    Clip* more = app.piece("moregames");
    app.addClick(more, "gamesUrl", [&app] { app.gamesUrl(); });
    app.makeButton(more);
    m_hand.enter(page.label, [this, &page] { return expectedMove(page); });
}

ExpectedMove LessonFrame::expectedMove(const LessonPageDef& page) {
    Lesson& lesson = lessonOf(page);
    for (int i = 0; i < 2; ++i)
        if (Activity* a = lesson.activity(i); a && a->isOpen()) return a->expectedMove();
    return {};
}

void LessonFrame::intro(const LessonPageDef& page, int step) {
    MainClass& app = m_app;
    MotionSystem& motions = app.stage().motions();
    if (step < 2) {
        app.cue("panel2sound");
        const Figure& f = page.figures[step];
        if (Clip* c = app.piece(f.name)) {
            motions.slide(*c, SlideAxis::X, f.restX, 1);
            motions.photo(*c, 1.2);
        }
        app.after(page.label, 500, [this, &page, step] { intro(page, step + 1); });
        return;
    }
    for (const char* name : {"moregames", page.menuBut})
        if (Clip* c = app.piece(name)) motions.zoomIn(*c, 1);
    for (const ActivityDef& a : page.activities) app.makeButton(app.piece(a.button));
}

// -- activities -----------------------------------------------------------------------------------

void LessonFrame::openActivity(const LessonPageDef& page, int index) {
    MainClass& app = m_app;
    MotionSystem& motions = app.stage().motions();
    const ActivityDef& a = page.activities[index];
    app.cue("iconsound");
    if (Clip* button = app.piece(a.button)) {
        button->setMouseEnabled(false);
        button->goToAndStop(3);
    }
    if (Clip* panel = app.piece(page.panel)) {
        panelTakesPresses(*panel, true);
        panel->goToAndStop(a.panelFrame);
        motions.zoomIn(*panel, 0.7);
    }
    for (const Figure& f : page.figures)
        if (Clip* c = app.piece(f.name)) motions.slide(*c, SlideAxis::X, f.awayX, 1);
    Lesson* lesson = &lessonOf(page);
    app.after(page.label, a.firstStepDelayMs, [lesson, index] { lesson->startActivity(index); });
}

void LessonFrame::closeActivity(const LessonPageDef& page, int index) {
    MainClass& app = m_app;
    MotionSystem& motions = app.stage().motions();
    const ActivityDef& a = page.activities[index];
    app.cue(page.closeCue);
    if (Clip* next = app.piece(std::string(page.panel) + "." + a.badge + "." + a.next)) next->setButtonMode(false);
    if (Clip* button = app.piece(a.button)) button->goToAndStop(2);
    if (Clip* panel = app.piece(page.panel)) {
        // The closing panel still shows its pieces for the length of its zoom-out; none of them
        // may be pressed any more.
        panelTakesPresses(*panel, false);
        motions.zoomOut(*panel, 0.7);
    }
    for (const Figure& f : page.figures)
        if (Clip* c = app.piece(f.name)) motions.slide(*c, SlideAxis::X, f.backX, 1);
    app.after(page.label, 600, [this, &page] { finalBadgeStep(page); });
}

void LessonFrame::finalBadgeStep(const LessonPageDef& page) {
    MainClass& app = m_app;
    for (const ActivityDef& a : page.activities) {
        Clip* button = app.piece(a.button);
        if (!button || button->currentFrame() != 2) return;
    }
    app.cue(page.finalCue);
    app.voice().say(voiceId(Praise::YouDidIt));
    if (Clip* star = app.piece("starMc")) star->playFrom(2);
    if (Clip* badge = app.piece(page.badge)) {
        badge->setVisible(true);
        app.stage().motions().zoomIn(*badge, 0.7);
    }
}

// -- leaving --------------------------------------------------------------------------------------

void LessonFrame::removeHandlers(const LessonPageDef& page) {
    Stage& stage = m_app.stage();
    stage.removeHandler(nullptr, EventType::Press, page.press);
    stage.removeHandler(nullptr, EventType::Release, page.release);
    if (page.move) stage.removeHandler(nullptr, EventType::Move, page.move);
    if (page.click) stage.removeHandler(nullptr, EventType::Click, page.click);
}

void LessonFrame::leave(const LessonPageDef& page) {
    removeHandlers(page);
    m_app.cursor().putAway(DragCursor::kExitParkX);
}

void LessonFrame::leaveByMenu(const LessonPageDef&) {
    m_app.cue("clicksound");
    m_app.goToScreen("menupage");
}

void LessonFrame::finishLesson(const LessonPageDef& page) {
    m_app.cue("clicksound");
    m_app.selectNo(page.lesson) = 1;
    m_app.playLog().lessonFinished(page.lesson);
    m_app.level1Played = page.level1Played;
    m_app.goToScreen(page.nextScreen);
}

}  // namespace ll
