// counting_lesson.cpp - the counting lesson's page: downfun1, upfun1, the panel's scripts.
#include "lessons/counting/counting_lesson.h"

#include "engine/core/log.h"
#include "lessons/counting/counting_tables.h"
#include "shell/main_class.h"

namespace ll {

using namespace counting;

namespace {
// Routes the page's input to two activities that share one drag cursor. A press picks a row of the
// table, and its handler either opens or closes an activity, picks something up or leaves the
// page. The pick-up stores what is carried as the cursor's frame, and the release decodes that
// frame to choose the activity that judges the drop. Both activities end their drags through
// StopDragMc, handed to them at construction.
constexpr int kCountingActivity = 0, kMatchingActivity = 1;  // the page's activities, as the frame numbers them

using L = CountingLesson;
}  // namespace

// downfun1's rows, in the order they are tested on every press.
const PressBranch<CountingLesson> CountingLesson::kDownfun1[] = {
    {.target = "nextBut1", .buttonMode = true, .run = &L::closeMatching},
    {.target = "nextBut2", .buttonMode = true, .run = &L::closeCounting},
    {.target = "things1", .buttonMode = true, .run = &L::openActivity},
    {.target = "things2", .buttonMode = true, .run = &L::openActivity},
    {.target = "a", .run = &L::pickUpPicture, .family = {1, kPictures}},                  // a1 .. a14
    {.target = "Num", .buttonMode = true, .run = &L::pickUpItem, .family = {1, kItems}},  // Num1 .. Num55
    {.target = "menuBut1", .run = &L::leaveByMenu},
    {.target = "nextButt1", .run = &L::finishLesson},
};

std::vector<std::string_view> CountingLesson::pressTargets() const { return ll::pressTargets(std::span(kDownfun1)); }

CountingLesson::CountingLesson(MainClass& app)
    : Lesson(app, kPage), m_matching(app, [this] { StopDragMc(); }), m_counting(app, [this] { StopDragMc(); }) {}

void CountingLesson::registerOperations(OperationRegistry& ops) {
    addPageStep(ops, "StopDragMc", [this] { StopDragMc(); });
    m_matching.registerOperations(ops);
    m_counting.registerOperations(ops);
}

// The scripts are attached to the panel's definition, and each frame number must match the one in
// its activity's layout: 2 for matching, 3 for counting. Without the panel the lesson logs the
// problem and binds nothing.
void CountingLesson::bind(Stage& stage, const Library& library) {
    const ClipDef* panel = placedOnScreen(library, kPage, kPanel);
    if (!panel) {
        logLine("counting: the art has no panelMc1 on \"page1\"; the counting lesson's panel will not be set up");
        return;
    }
    stage.bindFrameScript(*panel, 2, [this](Clip& p) { m_matching.panelArrives(p); });
    stage.bindFrameScript(*panel, 3, [this](Clip& p) { m_counting.panelArrives(p); });
}

Activity* CountingLesson::activity(int index) {
    if (index == kCountingActivity) return &m_counting;
    return index == kMatchingActivity ? &m_matching : nullptr;
}

// An index other than the two known ones is ignored.
void CountingLesson::startActivity(int index) {
    if (index == kCountingActivity) m_counting.funA1();
    else if (index == kMatchingActivity) m_matching.funAq1();
}

void CountingLesson::downfun1(Event& e) { runBranches(std::span(kDownfun1), *this, e.target); }

// The two frame ranges do not overlap, so the order of the tests does not change the result. Frame
// 16 is no picture and gives number 3, while the idle frame 1 gives 0 in both lookups and the
// release does nothing.
void CountingLesson::upfun1() {
    Clip* drag = app().cursor().clip();
    if (!drag) return;
    const int frame = drag->currentFrame();
    if (int m = pictureOfCursorFrame(frame)) m_matching.drop(m);
    else if (int n = numberOfCursorFrame(frame)) m_counting.drop(n);
}

void CountingLesson::StopDragMc() {
    // The cursor belongs to the whole application, so a call that arrives while another screen is
    // up must leave it alone.
    if (app().stage().screenLabel() != kPage) return;
    app().cursor().putAway(kDragParkX);
}

// -- the branches -------------------------------------------------------------------------------------

void CountingLesson::closeMatching(Clip* next) {
    closeActivity(next);
    m_matching.closing();
}

void CountingLesson::closeCounting(Clip* next) {
    closeActivity(next);
    m_counting.closing();
}

void CountingLesson::pickUpPicture(Clip* picture) { m_matching.pickUp(*picture, familyNumber(picture->name(), "a")); }

// The item's number comes from its own name: Num37 reaches pickUp as 37, which belongs to number
// 9.
void CountingLesson::pickUpItem(Clip* item) { m_counting.pickUp(*item, familyNumber(item->name(), "Num")); }

}  // namespace ll
