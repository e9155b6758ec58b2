// animal_lesson.cpp - the animal lesson's page: downfun3, upfun3, opening and closing, the
// panel's scripts.
#include "lessons/animals/animal_lesson.h"

#include "engine/services/log.h"
#include "lessons/animals/animal_tables.h"
#include "shell/main_class.h"

#include <string_view>

namespace ll {

using namespace animals;

namespace {
constexpr int kAnimalGame = 0, kFindGame = 1;  // the page's activities, as LessonFrame numbers them

using L = AnimalLesson;

bool numberedName(std::string_view name, std::string_view stem) {
    if (name.size() <= stem.size() || name.substr(0, stem.size()) != stem) return false;
    std::string_view digits = name.substr(stem.size());
    if (digits.size() > 2 || digits[0] == '0') return false;
    int n = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return false;
        n = n * 10 + (c - '0');
    }
    return n >= 1 && n <= kPieces;
}

bool matches(const L::Branch& b, const Clip* target) {
    if (!b.target) return true;
    if (!target) return false;
    if (b.numbered ? !numberedName(target->name(), b.target) : target->name() != b.target) return false;
    if (b.buttonMode && !target->buttonMode()) return false;
    return b.frame == 0 || target->currentFrame() == b.frame;
}

// The definition of the clip placed under `name` on the root's frame labelled `screen`, or null.
const ClipDef* placedOnRoot(const Library& library, const char* name, const char* screen) {
    const ClipDef* root = library.clip("Main");
    return root ? placedIn(*root, root->frameOf(screen), name) : nullptr;
}
}  // namespace

// downfun3's branches, in the order they are tested on every press.
const AnimalLesson::Branch AnimalLesson::kBranches[] = {
    {"nextBut5", false, true, 0, &L::closeFind},       // 1
    {"nextBut6", false, true, 0, &L::closeAnimals},    // 2
    {"things5", false, true, 0, &L::openActivity},     // 3
    {"things6", false, true, 0, &L::openActivity},     // 4
    {nullptr, false, false, 0, &L::penDown},           // 5: any press
    {"bb", true, false, 0, &L::pickUp},                // 6: bb1 .. bb18
    {"NextButM", false, true, 1, &L::nextTurn},        // 7
    {"NextButM", false, true, 2, &L::nextTurn},
    {"NextButM", false, true, 3, &L::nextTurn},
    {"iconMc1", false, true, 1, &L::tray},             // 8: turn 1's animal, then turns 2 .. 4's,
    {"iconMc1", false, true, 12, &L::tray},            //    the second tool, the third-step items,
    {"iconMc1", false, true, 13, &L::tray},            //    the last items
    {"iconMc1", false, true, 14, &L::tray},
    {"iconMc1", false, true, 3, &L::tray},
    {"iconMc1", false, true, 4, &L::tray},
    {"iconMc1", false, true, 5, &L::tray},
    {"iconMc1", false, true, 6, &L::tray},
    {"iconMc1", false, true, 7, &L::tray},
    {"iconMc1", false, true, 8, &L::tray},
    {"iconMc1", false, true, 9, &L::tray},
    {"iconMc1", false, true, 10, &L::tray},
    {"iconMc1", false, true, 11, &L::tray},
    {"menuBut3", false, false, 0, &L::menu},           // 9
    {"nextButt3", false, false, 0, &L::finish},        // 10
};

AnimalLesson::AnimalLesson(MainClass& app, LessonFrame& frame)
    : m_app(app), m_frame(frame), m_page(*pageSpec(kPage)), m_find(app), m_animals(app, frame) {}

void AnimalLesson::registerOperations(OperationRegistry& ops) {
    addPageStep(ops, m_app, "StopDragMc2", [this] { stopDrag(m_app); });
    m_find.registerOperations(ops);
    m_animals.registerOperations(ops);
}

void AnimalLesson::bind(Stage& stage, const Library& library) {
    const ClipDef* panel = placedOnRoot(library, kPanel, kPage);
    if (!panel) {
        logLine("animals: the art has no panelMc3 on \"page3\"; the animal lesson's panel will not be set up");
        return;
    }
    stage.bindFrameScript(*panel, 2, [this](Clip& p) { m_find.panelShows(p); });
    stage.bindFrameScript(*panel, 3, [this](Clip& p) { m_animals.panelShows(p); });
    m_find.bind(stage, *panel);
}

void AnimalLesson::resetFields() {
    m_find.reset();
    m_animals.reset();
}

void AnimalLesson::startActivity(int index) {
    if (index == kAnimalGame) m_animals.funAk1();
    else m_find.funAk2();
}

void AnimalLesson::downfun3(Event& e) {
    for (const Branch& b : kBranches)
        if (matches(b, e.target)) (this->*b.run)(e.target);
}

void AnimalLesson::upfun3() {
    m_animals.release();
    Clip* drag = m_app.piece("dragMc");
    if (!drag) return;
    const int frame = drag->currentFrame();
    if (!m_animals.drop(frame)) m_find.drop(frame);
}

void AnimalLesson::openActivity(Clip* button) {
    const int index = std::string_view(button->name()) == m_page.activities[kAnimalGame].button ? kAnimalGame : kFindGame;
    m_frame.openActivity(m_page, index);
    if (index == kAnimalGame) m_animals.parkTray();
    if (Clip* other = m_app.piece(m_page.activities[1 - index].button)) other->setMouseEnabled(false);
}

void AnimalLesson::close(int index, const char* guide) {
    m_frame.closeActivity(m_page, index);
    if (Clip* figure = panelPiece(m_app, guide))
        m_app.stage().motions().slide(*figure, SlideAxis::X, kGuideFigureAwayX, 1);
    Clip* other = m_app.piece(m_page.activities[1 - index].button);
    if (other && other->currentFrame() == 1) other->setMouseEnabled(true);
}

void AnimalLesson::closeFind(Clip*) { close(kFindGame, "Modelk"); }

void AnimalLesson::closeAnimals(Clip*) { close(kAnimalGame, "Modelk1"); }

void AnimalLesson::nextTurn(Clip* button) { m_animals.nextTurn(button->currentFrame()); }

void AnimalLesson::tray(Clip* tray) { m_animals.trayPressed(tray->currentFrame()); }

void AnimalLesson::menu(Clip*) { m_frame.leaveByMenu(m_page); }

void AnimalLesson::finish(Clip*) { m_frame.finishLesson(m_page); }

}  // namespace ll
