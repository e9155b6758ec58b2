// lesson_frame.cpp - the common frame of the four lesson pages.
#include "shell/lesson_frame.h"

#include "shell/main_class.h"

#include <algorithm>

namespace ll {

// The values of the four pages. The activities' end badges and first-step delays are the
// lessons' own; what stands here is what the frame needs to open and close them.
const std::array<LessonPageSpec, 4> kPages = {{
    {"page1",
     {{"Model1", -700, 196, -500, 196}, {"Model2", 1500, 1056, 1500, 1056}},
     {{"things1", 3, "wellpanel", "nextBut2", 500}, {"things2", 2, "drmMk1", "nextBut1", 500}},
     "panelMc1", "finaldrm1", "nextButt1", "menuBut1",
     {"funAA1", "funAA2", "funAA3"}, "FinalFun", "bubblesound", "panel2sound",
     4, 1, "finalPage",
     "downfun1", "upfun1", nullptr, nullptr},
    {"page2",
     {{"Model11", -700, 196, -200, 162}, {"Model22", 1500, 1056, 1500, 1060}},
     {{"things3", 2, "drmMS1", "nextBut3", 700}, {"things4", 3, "drmMS2", "nextBut4", 700}},
     "panelMc2", "finaldrm2", "nextButt2", "menuBut2",
     {"funKK1", "funKK2", "funKK3"}, "FinalFun1", "bubblesound", "iconsound",
     2, 0, "menupage",
     "downfun2", "upfun2", "moveFun2", nullptr},
    {"page3",
     {{"Model111", -500, 161, -500, 161}, {"Model222", 1500, 1151, 1500, 1104}},
     {{"things5", 3, "drmMSr2", "nextBut6", 300}, {"things6", 2, "drmMS2", "nextBut5", 700}},
     "panelMc3", "finaldrm3", "nextButt3", "menuBut3",
     {"funLL1", "funLL2", "funLL3"}, "FinalFun2", "cutsound", "dressupsound",
     3, 0, "menupage",
     "downfun3", "upfun3", "moveFun3", "selectclick"},
    {"page4",
     {{"Model13", -1000, 161, -500, 161}, {"Model23", 1600, 1185, 1500, 1104}},
     {{"things7", 2, "drmMS2", "nextBut7", 500}, {"things8", 3, "drmMS21", "nextBut8", 700}},
     "panelMc4", "finaldrm4", "nextButt4", "menuBut4",
     {"funRR1", "funRR2", "funRR3"}, "FinalFun3", "bubblesound", "iconsound",
     1, 0, "menupage",
     "downfun4", "upfun4", "moveFun4", nullptr},
}};

const LessonPageSpec* pageSpec(std::string_view label) {
    for (const LessonPageSpec& p : kPages)
        if (label == p.label) return &p;
    return nullptr;
}

namespace {
// The button enablers: a holder of a child with this name makes it a button each time the
// holder arrives at this frame of its own.
struct Enabler {
    const char* child;
    int frame;
};
constexpr Enabler kEnablers[] = {
    {"nextBut1", 2}, {"nextBut2", 1}, {"nextBut3", 2}, {"nextBut4", 2},  {"nextBut5", 2},  {"nextBut6", 2},
    {"nextBut7", 2}, {"nextBut8", 2}, {"nextButt1", 1}, {"nextButt2", 1}, {"nextButt3", 1}, {"nextButt4", 1},
};

// What a page shows until its lesson brings the activity: the end badge, so that the activity
// can be closed and the page played through.
class StandInLesson final : public Lesson {
public:
    StandInLesson(LessonFrame& frame, MainClass& app, const LessonPageSpec& page) : m_frame(frame), m_app(app), m_page(page) {}
    void press(Event& e) override { m_frame.frameBranches(m_page, e); }
    void startActivity(int index) override {
        const ActivitySpec& a = m_page.activities[index];
        Clip* badge = m_app.piece(std::string(m_page.panel) + "." + a.badge);
        if (!badge) return;
        badge->goToAndStop(2);
        // Whatever frame the badge's own enabler waits for, its next button is live now.
        m_app.makeButton(badge->child(a.next));
    }

private:
    LessonFrame& m_frame;
    MainClass& m_app;
    const LessonPageSpec& m_page;
};
}  // namespace

LessonFrame::LessonFrame(MainClass& app) : m_app(app) {
    for (size_t i = 0; i < kPages.size(); ++i) m_lessons[i] = std::make_unique<StandInLesson>(*this, app, kPages[i]);
}

LessonFrame::~LessonFrame() = default;

void LessonFrame::setLesson(const char* label, std::unique_ptr<Lesson> lesson) {
    for (size_t i = 0; i < kPages.size(); ++i)
        if (std::string_view(kPages[i].label) == label) m_lessons[i] = std::move(lesson);
}

Lesson* LessonFrame::lessonOf(const LessonPageSpec& page) { return m_lessons[size_t(&page - kPages.data())].get(); }

void LessonFrame::registerOperations(OperationRegistry& ops) {
    for (const LessonPageSpec& page : kPages) {
        for (int step = 0; step < 3; ++step) ops.add(page.intro[step], [this, &page, step] { intro(page, step); });
        ops.add(page.finalStep, [this, &page] { finalBadgeStep(page); });
    }
    for (auto& lesson : m_lessons) lesson->registerOperations(ops);
}

void LessonFrame::bind(Stage& stage, const Library& library) {
    bindButtonEnablers(stage, library);
    for (auto& lesson : m_lessons) lesson->bind(stage, library);
}

void LessonFrame::bindButtonEnablers(Stage& stage, const Library& library) {
    for (const auto& [name, def] : library.clips())
        for (const Layer& layer : def->layers)
            for (const Placement& p : layer.spans)
                for (const Enabler& e : kEnablers)
                    if (p.clip && p.name == e.child)
                        stage.bindFrameScript(*def, e.frame, [this, child = e.child](Clip& holder) {
                            m_app.makeButton(holder.child(child));
                        });
}

// -- entry and intro ------------------------------------------------------------------------------

void LessonFrame::enter(const LessonPageSpec& page) {
    MainClass& app = m_app;
    Stage& stage = app.stage();
    Lesson* lesson = lessonOf(page);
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
    lesson->resetFields();
    // The lesson pages' layout shows the sound toggles (the menu hid them).
    for (const char* name : {"snd_mc", "snd_mc1"})
        if (Clip* c = app.piece(name)) c->setVisible(true);
    // 3.
    app.after(page.label, 300, [this, &page] { intro(page, 0); });
    // 4.
    stage.addHandler(nullptr, EventType::Press, page.press, [lesson](Event& e) { lesson->press(e); });
    stage.addHandler(nullptr, EventType::Release, page.release, [lesson](Event& e) { lesson->release(e); });
    if (page.move) stage.addHandler(nullptr, EventType::Move, page.move, [lesson](Event& e) { lesson->move(e); });
    if (page.click) stage.addHandler(nullptr, EventType::Click, page.click, [lesson](Event& e) { lesson->click(e); });
    // 5.
    app.makeButton(app.piece(page.menuBut));
    Clip* more = app.piece("moregames");
    app.addClick(more, "gamesUrl", [&app] { app.gamesUrl(); });
    app.makeButton(more);
}

void LessonFrame::intro(const LessonPageSpec& page, int step) {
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
    for (const ActivitySpec& a : page.activities) app.makeButton(app.piece(a.button));
}

// -- activities -----------------------------------------------------------------------------------

void LessonFrame::frameBranches(const LessonPageSpec& page, Event& e) {
    if (!e.target) return;
    const std::string& name = e.target->name();
    for (int i = 0; i < 2; ++i) {
        const ActivitySpec& a = page.activities[i];
        if (name == a.next && e.target->buttonMode()) closeActivity(page, i);
    }
    for (int i = 0; i < 2; ++i)
        if (name == page.activities[i].button && e.target->buttonMode()) openActivity(page, i);
    if (name == page.menuBut) leaveByMenu(page);
    if (name == page.nextButt) finishLesson(page);
}

void LessonFrame::openActivity(const LessonPageSpec& page, int index) {
    MainClass& app = m_app;
    MotionSystem& motions = app.stage().motions();
    const ActivitySpec& a = page.activities[index];
    app.cue("iconsound");
    if (Clip* button = app.piece(a.button)) {
        button->setMouseEnabled(false);
        button->goToAndStop(3);
    }
    if (Clip* panel = app.piece(page.panel)) {
        panel->goToAndStop(a.panelFrame);
        motions.zoomIn(*panel, 0.7);
    }
    for (const Figure& f : page.figures)
        if (Clip* c = app.piece(f.name)) motions.slide(*c, SlideAxis::X, f.awayX, 1);
    Lesson* lesson = lessonOf(page);
    app.after(page.label, a.firstStepDelayMs, [lesson, index] { lesson->startActivity(index); });
}

void LessonFrame::closeActivity(const LessonPageSpec& page, int index) {
    MainClass& app = m_app;
    MotionSystem& motions = app.stage().motions();
    const ActivitySpec& a = page.activities[index];
    app.cue(page.closeCue);
    if (Clip* next = app.piece(std::string(page.panel) + "." + a.badge + "." + a.next)) next->setButtonMode(false);
    if (Clip* button = app.piece(a.button)) button->goToAndStop(2);
    if (Clip* panel = app.piece(page.panel)) motions.zoomOut(*panel, 0.7);
    for (const Figure& f : page.figures)
        if (Clip* c = app.piece(f.name)) motions.slide(*c, SlideAxis::X, f.backX, 1);
    app.after(page.label, 600, [this, &page] { finalBadgeStep(page); });
}

void LessonFrame::finalBadgeStep(const LessonPageSpec& page) {
    MainClass& app = m_app;
    for (const ActivitySpec& a : page.activities) {
        Clip* button = app.piece(a.button);
        if (!button || button->currentFrame() != 2) return;
    }
    app.cue(page.finalCue);
    if (Clip* star = app.piece("starMc")) star->playFrom(2);
    if (Clip* badge = app.piece(page.badge)) {
        badge->setVisible(true);
        app.stage().motions().zoomIn(*badge, 0.7);
    }
}

// -- leaving --------------------------------------------------------------------------------------

void LessonFrame::removeHandlers(const LessonPageSpec& page) {
    Stage& stage = m_app.stage();
    stage.removeHandler(nullptr, EventType::Press, page.press);
    stage.removeHandler(nullptr, EventType::Release, page.release);
    if (page.move) stage.removeHandler(nullptr, EventType::Move, page.move);
    if (page.click) stage.removeHandler(nullptr, EventType::Click, page.click);
}

void LessonFrame::leaveByMenu(const LessonPageSpec& page) {
    m_app.cue("clicksound");
    m_app.stopCarrying(2900);
    removeHandlers(page);
    m_app.root().goToAndStop("menupage");
}

void LessonFrame::finishLesson(const LessonPageSpec& page) {
    m_app.cue("clicksound");
    m_app.selectNo(page.lesson) = 1;
    removeHandlers(page);
    m_app.level1Played = page.level1Played;
    m_app.root().goToAndStop(page.nextScreen);
}

// -- the arrow-trace recogniser ---------------------------------------------------------------------

bool ArrowTrace::cursorTracing() const {
    Clip* drag = m_app.piece("dragMc");
    return drag && std::find(m_frames.begin(), m_frames.end(), drag->currentFrame()) != m_frames.end();
}

void ArrowTrace::press() {
    if (m_progress != 3 && cursorTracing()) m_penDown = true;
}

void ArrowTrace::release() {
    if (cursorTracing()) m_progress = 0;
}

void ArrowTrace::move(const std::function<void(int arrowFrame)>& complete) {
    if (m_progress == 3 || !cursorTracing()) return;
    Clip* hit = m_app.piece("dragMc.hitMc");
    Clip* arrow = m_app.piece(m_arrow);
    if (!hit || !arrow) return;
    Clip* start = arrow->child("arrowhit1");
    Clip* end = arrow->child("arrowhit4");
    if (m_penDown && start && hit->hitTest(*start) && m_progress == 0) m_progress = 1;
    if (end && hit->hitTest(*end) && m_progress == 1) {
        m_progress = 2;
    } else if (end && hit->hitTest(*end) && m_progress == 2) {
        m_progress = 3;
        complete(arrow->currentFrame());
        m_penDown = false;
    }
}

void ArrowTrace::resetAfterTrace() {
    if (Clip* arrow = m_app.piece(m_arrow)) arrow->goToAndStop(1);
    m_progress = 0;
    m_penDown = false;
}

}  // namespace ll
