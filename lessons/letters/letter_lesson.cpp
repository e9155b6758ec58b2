// letter_lesson.cpp - the letter lesson's page: downfun4, opening and closing, the panel's scripts.
#include "lessons/letters/letter_lesson.h"

#include "engine/core/log.h"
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
}  // namespace

// downfun4's branches, in the order they are tested on every press.
const PressBranch<LetterLesson> LetterLesson::kDownfun4[] = {
    {.target = "nextarrow1", .buttonMode = true, .frames = {1, 7}, .run = &L::nextLetter},    // 1
    {.target = "itemS2", .buttonMode = true, .run = &L::groupButton},                         // 2
    {.target = "nextarrow1", .buttonMode = true, .frames = {8, 14}, .run = &L::nextLetter},   // 3
    {.target = "itemS3", .buttonMode = true, .run = &L::groupButton},                         // 4
    {.target = "nextarrow1", .buttonMode = true, .frames = {15, 20}, .run = &L::nextLetter},  // 5
    {.target = "itemS4", .buttonMode = true, .run = &L::groupButton},                         // 6
    {.target = "nextarrow1", .buttonMode = true, .frames = {21, 25}, .run = &L::nextLetter},  // 7
    {.target = "nextBut7", .buttonMode = true, .run = &L::closeSnake},                        // 8
    {.target = "skipbtn", .buttonMode = true, .run = &L::skip},                               // 9
    {.target = "nextBut8", .buttonMode = true, .run = &L::closeLetters},                      // 10
    {.target = "itemS1", .buttonMode = true, .run = &L::groupButton},                         // 11
    {.target = "itemM", .buttonMode = true, .run = &L::sheetButton, .family = {1, 4}},        // 12: itemM1 .. itemM4
    {.target = "nextarrow", .buttonMode = true, .frames = {1, 3}, .run = &L::nextSheet},      // 13
    {.target = "things7", .buttonMode = true, .run = &L::openWithRow},                        // 14
    {.target = "things8", .buttonMode = true, .run = &L::openWithRow},
    {.run = &L::penDown},                                                                     // 15: any press
    // 16: A, or B .. Z (frame 2 is the taken pen)
    {.target = "iconMc2", .buttonMode = true, .frames = {1, 1}, .run = &L::penButton},
    {.target = "iconMc2", .buttonMode = true, .frames = {3, 27}, .run = &L::penButton},
    {.target = "menuBut4", .run = &L::leaveByMenu},                                           // 17
    {.target = "nextButt4", .run = &L::finishLesson},                                         // 18
};

std::vector<std::string_view> LetterLesson::pressTargets() const { return ll::pressTargets(std::span(kDownfun4)); }

LetterLesson::LetterLesson(MainClass& app)
    : Lesson(app, kPage), m_tracing(app, frame()), m_snake(app, m_tracing), m_letters(app, m_tracing) {}

void LetterLesson::registerOperations(OperationRegistry& ops) {
    m_tracing.registerOperations(ops);
    m_snake.registerOperations(ops);
    m_letters.registerOperations(ops);
}

void LetterLesson::bind(Stage& stage, const Library& library) {
    const ClipDef* panel = placedOnScreen(library, kPage, kPanel);
    if (!panel) {
        logLine("letters: the art has no panelMc4 on \"page4\"; the letter lesson's panel will not be set up");
        return;
    }
    stage.bindFrameScript(*panel, 2, [this](Clip& p) { panelShowsSnake(p); });
    stage.bindFrameScript(*panel, 3, [this](Clip& p) { panelShowsLetters(p); });
}

void LetterLesson::startActivity(int index) { activity(index)->guideStep(); }

void LetterLesson::downfun4(Event& e) { runBranches(std::span(kDownfun4), *this, e.target); }

// -- the panel's frame scripts ----------------------------------------------------------------------

void LetterLesson::panelShowsSnake(Clip& panel) {
    for (const char* name : {"Modelk", "snakeLetter", "nextarrow"})
        if (Clip* c = panel.child(name)) c->setVisible(false);
    app().makeButton(panel.child("nextarrow"));
    for (const char* name : {"itemM2", "itemM3", "itemM4"})
        if (Clip* c = panel.child(name)) c->goToAndStop(2);
}

void LetterLesson::panelShowsLetters(Clip& panel) {
    for (const char* name : {"itemS2", "itemS3", "itemS4"})
        if (Clip* c = panel.child(name)) c->goToAndStop(2);
    for (const char* name : {"letterMc", "nextarrow1", "skipbtn", "Modelk1"})
        if (Clip* c = panel.child(name)) c->setVisible(false);
    app().makeButton(panel.child("nextarrow1"));
    if (Clip* skip = panel.child("skipbtn")) {
        app().makeButton(skip);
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
    frame().closeActivity(page(), index);
    activity(index)->guideLeaves();
}

void LetterLesson::openWithRow(Clip* button) {
    const int index = activityOf(*button);
    openActivity(button);
    activity(index)->zoomRowIn();
}

letters::RowActivity* LetterLesson::activity(int index) {
    if (index == kSnakeActivity) return &m_snake;
    return index == kLetterActivity ? &m_letters : nullptr;
}

void LetterLesson::penDown(Clip*) { m_tracing.press(); }

void LetterLesson::penButton(Clip* button) { m_letters.penPressed(*button); }

}  // namespace ll
