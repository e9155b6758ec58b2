// animal_lesson.cpp - the animal lesson's page: downfun3, upfun3, opening and closing, the
// panel's scripts.
#include "lessons/animals/animal_lesson.h"

#include "engine/core/log.h"
#include "lessons/animals/animal_tables.h"
#include "shell/main_class.h"

#include <string_view>

namespace ll {

using namespace animals;

namespace {
// open and close reach the other game as 1 - index, which relies on the page having just these two
// activities, numbered 0 and 1.
constexpr int kAnimalGame = 0;  // the page's first activity (the find game is the second)

using L = AnimalLesson;
}  // namespace

// downfun3's branches, in the order they are tested on every press.
const PressBranch<AnimalLesson> AnimalLesson::kDownfun3[] = {
    {.target = "nextBut5", .buttonMode = true, .run = &L::close},                       // 1
    {.target = "nextBut6", .buttonMode = true, .run = &L::close},                       // 2
    {.target = "things5", .buttonMode = true, .run = &L::open},                         // 3
    {.target = "things6", .buttonMode = true, .run = &L::open},                         // 4
    {.run = &L::penDown},                                                               // 5: any press
    {.target = "bb", .run = &L::pickUp, .family = {1, kPieces}},                        // 6: bb1 .. bb18
    {.target = "NextButM", .buttonMode = true, .frames = {1, 1}, .run = &L::nextTurn},  // 7
    {.target = "NextButM", .buttonMode = true, .frames = {2, 2}, .run = &L::nextTurn},
    {.target = "NextButM", .buttonMode = true, .frames = {3, 3}, .run = &L::nextTurn},
    // 8: turn 1's animal, turns 2 .. 4's, the second tool, the third-step items, the last items
    {.target = "iconMc1", .buttonMode = true, .frames = {1, 1}, .run = &L::tray},
    {.target = "iconMc1", .buttonMode = true, .frames = {12, 12}, .run = &L::tray},
    {.target = "iconMc1", .buttonMode = true, .frames = {13, 13}, .run = &L::tray},
    {.target = "iconMc1", .buttonMode = true, .frames = {14, 14}, .run = &L::tray},
    {.target = "iconMc1", .buttonMode = true, .frames = {3, 3}, .run = &L::tray},
    {.target = "iconMc1", .buttonMode = true, .frames = {4, 4}, .run = &L::tray},
    {.target = "iconMc1", .buttonMode = true, .frames = {5, 5}, .run = &L::tray},
    {.target = "iconMc1", .buttonMode = true, .frames = {6, 6}, .run = &L::tray},
    {.target = "iconMc1", .buttonMode = true, .frames = {7, 7}, .run = &L::tray},
    {.target = "iconMc1", .buttonMode = true, .frames = {8, 8}, .run = &L::tray},
    {.target = "iconMc1", .buttonMode = true, .frames = {9, 9}, .run = &L::tray},
    {.target = "iconMc1", .buttonMode = true, .frames = {10, 10}, .run = &L::tray},
    {.target = "iconMc1", .buttonMode = true, .frames = {11, 11}, .run = &L::tray},
    {.target = "menuBut3", .run = &L::leaveByMenu},                                     // 9
    {.target = "nextButt3", .run = &L::finishLesson},                                   // 10
};

std::vector<std::string_view> AnimalLesson::pressTargets() const { return ll::pressTargets(std::span(kDownfun3)); }

AnimalLesson::AnimalLesson(MainClass& app) : Lesson(app, kPage), m_find(app), m_animals(app, app.lessons()) {}

void AnimalLesson::registerOperations(OperationRegistry& ops) {
    // Both games' stopDrag do the same thing, so one registration serves whichever is open.
    addPageStep(ops, "StopDragMc2", [this] { m_find.stopDrag(); });
    // The open test is written out here because only the animal game's steps get it from
    // registerSteps.
    addPageStep(ops, "funAk2", [this] {
        if (m_find.isOpen()) m_find.funAk2();
    });
    addPageStep(ops, "CountFindMc", [this] { m_find.CountFindMc(); });
    addPageStep(ops, "CountFindMc1", [this] { m_find.CountFindMc1(); });
    m_animals.registerSteps([&](const char* name, std::function<void()> step) { addPageStep(ops, name, std::move(step)); });
}

// Frame 2 of the panel belongs to the find game and frame 3 to the animal game, matching the
// frames their constructors give. Without the panel nothing is bound, the find game's box scripts
// included.
void AnimalLesson::bind(Stage& stage, const Library& library) {
    const ClipDef* panel = placedOnScreen(library, kPage, kPanel);
    if (!panel) {
        logLine("animals: the art has no panelMc3 on \"page3\"; the animal lesson's panel will not be set up");
        return;
    }
    stage.bindFrameScript(*panel, 2, [this](Clip& p) { m_find.panelShows(p); });
    stage.bindFrameScript(*panel, 3, [this](Clip& p) { m_animals.panelShows(p); });
    m_find.bind(stage, library);
}

void AnimalLesson::resetFields() {
    m_find.reset();
    m_animals.reset();
}

Activity* AnimalLesson::activity(int index) {
    if (index == kAnimalGame) return &m_animals;
    return index == 1 - kAnimalGame ? &m_find : nullptr;
}

void AnimalLesson::startActivity(int index) {
    if (index == kAnimalGame) m_animals.funAk1();
    else m_find.funAk2();
}

void AnimalLesson::downfun3(Event& e) { runBranches(std::span(kDownfun3), *this, e.target); }

// The trace hears of the release first, then the item on the cursor is offered to the animal game
// and, if refused, to the find game. Their cursor frames do not overlap: the find game takes 26 to
// 43, so an animal item that missed, say 47, is refused there as well and stays on the cursor.
void AnimalLesson::upfun3() {
    m_animals.release();
    Clip* drag = app().cursor().clip();
    if (!drag) return;
    // Read before either drop, since a successful one puts the cursor away.
    const int frame = drag->currentFrame();
    if (!m_animals.drop(frame)) m_find.drop(frame);
}

void AnimalLesson::open(Clip* button) {
    const int index = activityOf(*button);
    openActivity(button);
    // Keeps the tray out of sight until funAk12 offers the first animal and slides it in.
    if (index == kAnimalGame) m_animals.parkTray();
    // The other game cannot be opened over this one.
    if (Clip* other = piece(page().activities[1 - index].button)) other->setMouseEnabled(false);
}

void AnimalLesson::close(Clip* next) {
    const int index = activityOf(*next);
    closeActivity(next);
    activity(index)->guideLeaves();
    // The other game, if it has not been played, can be opened again.
    Clip* other = piece(page().activities[1 - index].button);
    if (other && other->currentFrame() == 1) other->setMouseEnabled(true);
}

// turnEnd set the button's frame to the finished turn, so the frame serves as the turn number.
void AnimalLesson::nextTurn(Clip* button) { m_animals.nextTurn(button->currentFrame()); }

// The tray's frame tells which item is being taken.
void AnimalLesson::tray(Clip* tray) { m_animals.trayPressed(tray->currentFrame()); }

}  // namespace ll
