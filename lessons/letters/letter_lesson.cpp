// letter_lesson.cpp - the letter lesson's page: downfun4, opening and closing, the panel's scripts.
#include "lessons/letters/letter_lesson.h"

#include "engine/services/log.h"
#include "lessons/letters/letter_tables.h"
#include "shell/main_class.h"

#include <string_view>

namespace ll {

using namespace letters;

namespace {
constexpr int kSnakeActivity = 0, kLetterActivity = 1;  // the page's activities, as LessonFrame numbers them

// The number at the end of a row button's name ("itemS3" -> 3).
int rowNumber(const Clip& button) { return button.name().back() - '0'; }

using L = LetterLesson;

bool matches(const L::Branch& b, const Clip* target) {
    if (!b.target) return true;
    if (!target || target->name() != b.target) return false;
    if (b.buttonMode && !target->buttonMode()) return false;
    return b.fromFrame == 0 || (target->currentFrame() >= b.fromFrame && target->currentFrame() <= b.toFrame);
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

// downfun4's branches, in the order they are tested on every press.
const LetterLesson::Branch LetterLesson::kBranches[] = {
    {"nextarrow1", true, 1, 7, &L::nextLetter},       // 1
    {"itemS2", true, 0, 0, &L::groupButton},          // 2
    {"nextarrow1", true, 8, 14, &L::nextLetter},      // 3
    {"itemS3", true, 0, 0, &L::groupButton},          // 4
    {"nextarrow1", true, 15, 20, &L::nextLetter},     // 5
    {"itemS4", true, 0, 0, &L::groupButton},          // 6
    {"nextarrow1", true, 21, 25, &L::nextLetter},     // 7
    {"nextBut7", true, 0, 0, &L::closeSnake},         // 8
    {"skipbtn", true, 0, 0, &L::skip},                // 9
    {"nextBut8", true, 0, 0, &L::closeLetters},       // 10
    {"itemS1", true, 0, 0, &L::groupButton},          // 11
    {"itemM1", true, 0, 0, &L::sheetButton},          // 12
    {"itemM2", true, 0, 0, &L::sheetButton},
    {"itemM3", true, 0, 0, &L::sheetButton},
    {"itemM4", true, 0, 0, &L::sheetButton},
    {"nextarrow", true, 1, 3, &L::nextSheet},         // 13
    {"things7", true, 0, 0, &L::openActivity},        // 14
    {"things8", true, 0, 0, &L::openActivity},
    {nullptr, false, 0, 0, &L::penDown},              // 15: any press
    {"iconMc2", true, 1, 1, &L::penButton},           // 16: A, or B .. Z (frame 2 is the taken pen)
    {"iconMc2", true, 3, 27, &L::penButton},
    {"menuBut4", false, 0, 0, &L::menu},              // 17
    {"nextButt4", false, 0, 0, &L::finish},           // 18
};

LetterLesson::LetterLesson(MainClass& app, LessonFrame& frame)
    : m_app(app), m_frame(frame), m_page(*pageSpec(kPage)), m_tracing(app, frame), m_snake(app, m_tracing),
      m_letters(app, m_tracing) {}

void LetterLesson::registerOperations(OperationRegistry& ops) {
    m_tracing.registerOperations(ops);
    m_snake.registerOperations(ops);
    m_letters.registerOperations(ops);
}

void LetterLesson::bind(Stage& stage, const Library& library) {
    const ClipDef* panel = placedOnRoot(library, kPanel, kPage);
    if (!panel) {
        logLine("letters: the art has no panelMc4 on \"page4\"; the letter lesson's panel will not be set up");
        return;
    }
    stage.bindFrameScript(*panel, 2, [this](Clip& p) { panelShowsSnake(p); });
    stage.bindFrameScript(*panel, 3, [this](Clip& p) { panelShowsLetters(p); });
}

void LetterLesson::startActivity(int index) { activity(index).guideComesIn(); }

void LetterLesson::downfun4(Event& e) {
    for (const Branch& b : kBranches)
        if (matches(b, e.target)) (this->*b.run)(e.target);
}

// -- the panel's frame scripts ----------------------------------------------------------------------

void LetterLesson::panelShowsSnake(Clip& panel) {
    for (const char* name : {"Modelk", "snakeLetter", "nextarrow"})
        if (Clip* c = panel.child(name)) c->setVisible(false);
    m_app.makeButton(panel.child("nextarrow"));
    for (const char* name : {"itemM2", "itemM3", "itemM4"})
        if (Clip* c = panel.child(name)) c->goToAndStop(2);
}

void LetterLesson::panelShowsLetters(Clip& panel) {
    for (const char* name : {"itemS2", "itemS3", "itemS4"})
        if (Clip* c = panel.child(name)) c->goToAndStop(2);
    for (const char* name : {"letterMc", "nextarrow1", "skipbtn", "Modelk1"})
        if (Clip* c = panel.child(name)) c->setVisible(false);
    m_app.makeButton(panel.child("nextarrow1"));
    if (Clip* skip = panel.child("skipbtn")) {
        m_app.makeButton(skip);
        // The pointer-hiding rule hit-tests the skip button even while it is hidden.
        skip->setX(kSkipParkX);
    }
    if (Clip* pen = panel.child("iconMc2")) pen->setX(kPenButtonParkX);
}

// -- the branches -------------------------------------------------------------------------------------

void LetterLesson::nextLetter(Clip* arrow) { m_letters.nextArrowPressed(arrow->currentFrame()); }

void LetterLesson::groupButton(Clip* button) { m_letters.groupPressed(*button, rowNumber(*button)); }

void LetterLesson::sheetButton(Clip* button) { m_snake.sheetPressed(*button, rowNumber(*button)); }

void LetterLesson::nextSheet(Clip* arrow) { m_snake.nextArrowPressed(arrow->currentFrame()); }

void LetterLesson::closeSnake(Clip*) { close(kSnakeActivity); }

void LetterLesson::closeLetters(Clip*) { close(kLetterActivity); }

void LetterLesson::skip(Clip* button) {
    button->setButtonMode(false);
    // The skip button may be pressed with the pen in hand (the pointer-hiding rule shows the
    // system pointer over it): the pen is put away with the activity.
    m_tracing.putPenAway();
    close(kLetterActivity);
}

void LetterLesson::close(int index) {
    m_frame.closeActivity(m_page, index);
    activity(index).guideLeaves();
}

void LetterLesson::openActivity(Clip* button) {
    const int index = std::string_view(button->name()) == m_page.activities[kSnakeActivity].button ? kSnakeActivity : kLetterActivity;
    m_frame.openActivity(m_page, index);
    activity(index).zoomRowIn();
}

letters::Activity& LetterLesson::activity(int index) {
    return index == kSnakeActivity ? static_cast<letters::Activity&>(m_snake) : m_letters;
}

void LetterLesson::penDown(Clip*) { m_tracing.press(); }

void LetterLesson::penButton(Clip* button) { m_letters.penPressed(*button); }

void LetterLesson::menu(Clip*) { m_frame.leaveByMenu(m_page); }

void LetterLesson::finish(Clip*) { m_frame.finishLesson(m_page); }

}  // namespace ll
