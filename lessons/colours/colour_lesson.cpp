// colour_lesson.cpp - the colour lesson's page: downfun2, opening and closing, the panel's scripts.
#include "lessons/colours/colour_lesson.h"

#include "engine/core/log.h"
#include "lessons/colours/colour_tables.h"
#include "shell/lesson_frame.h"
#include "shell/main_class.h"

namespace ll {

using namespace colours;

namespace {
// Connects the page's presses, releases and moves to two activities, tracing and finding, which
// hold the play state themselves. A press runs through the branch table, whose handlers either
// open or close an activity or pass the clip on to the one it belongs to. Opening and closing come
// in pairs: open takes the input from the other activity's button, and close gives it back if that
// button is still on frame 1. The panel's frame scripts hide each guide as its frame arrives.
constexpr int kTracingActivity = 0;  // the page's activities, as LessonFrame numbers them

using L = ColourLesson;
}  // namespace

// downfun2's branches, in the order they are tested on every press.
const PressBranch<ColourLesson> ColourLesson::kDownfun2[] = {
    {.target = "nextBut3", .buttonMode = true, .run = &L::close},    // 1
    {.target = "nextBut4", .buttonMode = true, .run = &L::close},    // 2
    {.target = "things3", .buttonMode = true, .run = &L::open},      // 3
    {.target = "things4", .buttonMode = true, .run = &L::open},      // 4
    {.run = &L::penDown},                                            // 5: any press
    {.target = "iconMc", .buttonMode = true, .run = &L::takeBrush},  // 6
    // 7: an item of a family (the family table's order)
    {.target = "greenMc", .buttonMode = true, .run = &L::itemFound, .family = {1, 4}},
    {.target = "violet", .buttonMode = true, .run = &L::itemFound, .family = {1, 4}},
    {.target = "blue", .buttonMode = true, .run = &L::itemFound, .family = {1, 4}},
    {.target = "orange", .buttonMode = true, .run = &L::itemFound, .family = {1, 4}},
    {.target = "brown", .buttonMode = true, .run = &L::itemFound, .family = {1, 4}},
    {.target = "yellow", .buttonMode = true, .run = &L::itemFound, .family = {1, 4}},
    {.target = "red", .buttonMode = true, .run = &L::itemFound, .family = {1, 4}},
    {.target = "orangee", .buttonMode = true, .run = &L::itemFound, .family = {1, 4}},
    {.target = "pink", .buttonMode = true, .run = &L::itemFound, .family = {1, 4}},
    {.target = "menuBut2", .run = &L::leaveByMenu},                  // 8
    {.target = "nextButt2", .run = &L::finishLesson},                // 9
    {.run = &L::wrongItem},                                          // an item of another family: a small shake
};

std::vector<std::string_view> ColourLesson::pressTargets() const { return ll::pressTargets(std::span(kDownfun2)); }

ColourLesson::ColourLesson(MainClass& app) : Lesson(app, kPage), m_tracing(app, frame()), m_finding(app) {}

void ColourLesson::registerOperations(OperationRegistry& ops) {
    m_tracing.registerOperations(ops);
    m_finding.registerOperations(ops);
}

void ColourLesson::bind(Stage& stage, const Library& library) {
    // The scripts are bound to the panel's definition, looked up by page and instance name.
    // Without it the lesson logs the lack and goes on with neither script, so the guides are not
    // hidden on arrival.
    const ClipDef* panel = placedOnScreen(library, kPage, kPanel);
    if (!panel) {
        logLine("colours: the art has no panelMc2 on \"page2\"; the colour lesson's panel will not be set up");
        return;
    }
    // Frame 2 is the tracing activity's panel frame and frame 3 the finding activity's, as in
    // their layouts; each has its own guide clip, so each script looks up a different name.
    stage.bindFrameScript(*panel, 2, [](Clip& p) {
        if (Clip* guide = p.child("Modelk")) guide->setVisible(false);
    });
    stage.bindFrameScript(*panel, 3, [](Clip& p) {
        if (Clip* guide = p.child("Modelk1")) guide->setVisible(false);
    });
}

Activity* ColourLesson::activity(int index) {
    if (index == kTracingActivity) return &m_tracing;
    return index == 1 ? &m_finding : nullptr;
}

void ColourLesson::wrongItem(Clip* pressed) { m_finding.wrongTap(pressed); }

void ColourLesson::startActivity(int index) {
    if (index == kTracingActivity) m_tracing.start();
    else m_finding.start();
}

void ColourLesson::downfun2(Event& e) { runBranches(std::span(kDownfun2), *this, e.target); }

// -- the branches -------------------------------------------------------------------------------------

void ColourLesson::open(Clip* button) {
    const int index = activityOf(*button);
    openActivity(button);
    // Must follow openActivity: the activity parks and hides pieces of the panel, and they can be
    // found only once the panel stands on that activity's frame.
    if (index == kTracingActivity) m_tracing.opened();
    else m_finding.opened();
    // 1 - index turns 0 into 1 and 1 into 0, so this holds for exactly two activities; a third
    // would need a loop here and in close.
    if (Clip* other = piece(page().activities[1 - index].button)) other->setMouseEnabled(false);
}

void ColourLesson::close(Clip* next) {
    const int index = activityOf(*next);
    closeActivity(next);
    (index == kTracingActivity ? static_cast<Activity&>(m_tracing) : m_finding).guideLeaves();
    // The other activity's button takes presses again if it is still to be played.
    if (Clip* other = piece(page().activities[1 - index].button); other && other->currentFrame() == 1)
        other->setMouseEnabled(true);
}

void ColourLesson::penDown(Clip*) { m_tracing.press(); }

void ColourLesson::takeBrush(Clip* button) { m_tracing.takeBrush(*button); }

void ColourLesson::itemFound(Clip* item) { m_finding.found(*item); }

}  // namespace ll
