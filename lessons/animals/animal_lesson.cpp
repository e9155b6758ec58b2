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
constexpr int kAnimalGame = 0;  // the page's first activity (the find game is the second)

using L = AnimalLesson;
}  // namespace

// downfun3's branches, in the order they are tested on every press.
const PressBranch<AnimalLesson> AnimalLesson::kDownfun3[] = {
    {"nextBut5", true, 0, 0, &L::close},            // 1
    {"nextBut6", true, 0, 0, &L::close},            // 2
    {"things5", true, 0, 0, &L::open},              // 3
    {"things6", true, 0, 0, &L::open},              // 4
    {nullptr, false, 0, 0, &L::penDown},            // 5: any press
    {"bb", false, 0, 0, &L::pickUp, 1, kPieces},    // 6: bb1 .. bb18
    {"NextButM", true, 1, 1, &L::nextTurn},         // 7
    {"NextButM", true, 2, 2, &L::nextTurn},
    {"NextButM", true, 3, 3, &L::nextTurn},
    {"iconMc1", true, 1, 1, &L::tray},              // 8: turn 1's animal, turns 2 .. 4's,
    {"iconMc1", true, 12, 12, &L::tray},            //    the second tool, the third-step items,
    {"iconMc1", true, 13, 13, &L::tray},            //    the last items
    {"iconMc1", true, 14, 14, &L::tray},
    {"iconMc1", true, 3, 3, &L::tray},
    {"iconMc1", true, 4, 4, &L::tray},
    {"iconMc1", true, 5, 5, &L::tray},
    {"iconMc1", true, 6, 6, &L::tray},
    {"iconMc1", true, 7, 7, &L::tray},
    {"iconMc1", true, 8, 8, &L::tray},
    {"iconMc1", true, 9, 9, &L::tray},
    {"iconMc1", true, 10, 10, &L::tray},
    {"iconMc1", true, 11, 11, &L::tray},
    {"menuBut3", false, 0, 0, &L::leaveByMenu},     // 9
    {"nextButt3", false, 0, 0, &L::finishLesson},   // 10
};

AnimalLesson::AnimalLesson(MainClass& app) : Lesson(app, kPage), m_find(app), m_animals(app, app.lessons()) {}

void AnimalLesson::registerOperations(OperationRegistry& ops) {
    addPageStep(ops, "StopDragMc2", [this] { m_find.stopDrag(); });
    addPageStep(ops, "funAk2", [this] {
        if (m_find.isOpen()) m_find.funAk2();
    });
    addPageStep(ops, "CountFindMc", [this] { m_find.CountFindMc(); });
    addPageStep(ops, "CountFindMc1", [this] { m_find.CountFindMc1(); });
    m_animals.registerSteps([&](const char* name, std::function<void()> step) { addPageStep(ops, name, std::move(step)); });
}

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

void AnimalLesson::upfun3() {
    m_animals.release();
    Clip* drag = app().cursor().clip();
    if (!drag) return;
    const int frame = drag->currentFrame();
    if (!m_animals.drop(frame)) m_find.drop(frame);
}

void AnimalLesson::open(Clip* button) {
    const int index = activityOf(*button);
    openActivity(button);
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

void AnimalLesson::nextTurn(Clip* button) { m_animals.nextTurn(button->currentFrame()); }

void AnimalLesson::tray(Clip* tray) { m_animals.trayPressed(tray->currentFrame()); }

}  // namespace ll
