// colour_lesson.cpp - the colour lesson's page: downfun2, opening and closing, the panel's scripts.
#include "lessons/colours/colour_lesson.h"

#include "engine/services/log.h"
#include "lessons/colours/colour_tables.h"
#include "shell/main_class.h"

#include <string_view>

namespace ll {

using namespace colours;

namespace {
constexpr int kTracingActivity = 0, kFindingActivity = 1;  // the page's activities, as LessonFrame numbers them

using L = ColourLesson;

bool isItem(const Clip& target) { return itemOf(target.name()).family != 0; }

bool matches(const L::Branch& b, const Clip* target) {
    if (!b.target && !b.test) return true;
    if (!target) return false;
    if (b.target && target->name() != b.target) return false;
    if (b.test && !b.test(*target)) return false;
    return !b.buttonMode || target->buttonMode();
}

// The definition of the clip placed under `name` on the root's frame labelled `screen`, or null.
const ClipDef* placedOnRoot(const Library& library, const char* name, const char* screen) {
    const ClipDef* root = library.clip("Main");
    if (!root) return nullptr;
    int frame = root->frameOf(screen);
    for (const Layer& layer : root->layers)
        for (const Placement& p : layer.spans)
            if (p.clip && p.name == name && p.covers(frame)) return p.clip;
    return nullptr;
}
}  // namespace

// downfun2's branches, in the order they are tested on every press.
const ColourLesson::Branch ColourLesson::kBranches[] = {
    {"nextBut3", true, nullptr, &L::closeTracing},   // 1
    {"nextBut4", true, nullptr, &L::closeFinding},   // 2
    {"things3", true, nullptr, &L::openActivity},    // 3
    {"things4", true, nullptr, &L::openActivity},    // 4
    {nullptr, false, nullptr, &L::penDown},          // 5: any press
    {"iconMc", true, nullptr, &L::takeBrush},        // 6
    {nullptr, true, &isItem, &L::itemFound},         // 7: greenMc1 .. pink4
    {"menuBut2", false, nullptr, &L::menu},          // 8
    {"nextButt2", false, nullptr, &L::finish},       // 9
};

ColourLesson::ColourLesson(MainClass& app, LessonFrame& frame)
    : m_app(app), m_frame(frame), m_page(*pageSpec(kPage)), m_tracing(app, frame), m_finding(app) {}

void ColourLesson::registerOperations(OperationRegistry& ops) {
    m_tracing.registerOperations(ops);
    m_finding.registerOperations(ops);
}

void ColourLesson::bind(Stage& stage, const Library& library) {
    const ClipDef* panel = placedOnRoot(library, kPanel, kPage);
    if (!panel) {
        logLine("colours: the art has no panelMc2 on \"page2\"; the colour lesson's panel will not be set up");
        return;
    }
    stage.bindFrameScript(*panel, 2, [](Clip& p) {
        if (Clip* guide = p.child("Modelk")) guide->setVisible(false);
    });
    stage.bindFrameScript(*panel, 3, [](Clip& p) {
        if (Clip* guide = p.child("Modelk1")) guide->setVisible(false);
    });
}

void ColourLesson::startActivity(int index) {
    if (index == kTracingActivity) m_tracing.guideComesIn();
    else m_finding.guideComesIn();
}

void ColourLesson::downfun2(Event& e) {
    for (const Branch& b : kBranches)
        if (matches(b, e.target)) (this->*b.run)(e.target);
}

// -- the branches -------------------------------------------------------------------------------------

void ColourLesson::openActivity(Clip* button) {
    const int index = std::string_view(button->name()) == m_page.activities[kTracingActivity].button ? kTracingActivity
                                                                                                      : kFindingActivity;
    m_frame.openActivity(m_page, index);
    if (index == kTracingActivity) m_tracing.opened();
    else m_finding.opened();
    if (Clip* other = m_app.piece(m_page.activities[1 - index].button)) other->setMouseEnabled(false);
}

void ColourLesson::close(int index) {
    m_frame.closeActivity(m_page, index);
    if (index == kTracingActivity) m_tracing.closed();
    else m_finding.closed();
    // The other activity's button takes presses again if it is still to be played.
    if (Clip* other = m_app.piece(m_page.activities[1 - index].button); other && other->currentFrame() == 1)
        other->setMouseEnabled(true);
}

void ColourLesson::closeTracing(Clip*) { close(kTracingActivity); }

void ColourLesson::closeFinding(Clip*) { close(kFindingActivity); }

void ColourLesson::penDown(Clip*) { m_tracing.press(); }

void ColourLesson::takeBrush(Clip* button) { m_tracing.takeBrush(*button); }

void ColourLesson::itemFound(Clip* item) { m_finding.found(*item); }

void ColourLesson::menu(Clip*) { m_frame.leaveByMenu(m_page); }

void ColourLesson::finish(Clip*) { m_frame.finishLesson(m_page); }

}  // namespace ll
