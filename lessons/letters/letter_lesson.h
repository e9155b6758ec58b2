// letter_lesson.h - the letter lesson on "page4", first in play order: the page's press, release
// and move handlers (downfun4, upfun4, moveFun4), the opening and closing of its two activities,
// the activity panel's frame scripts, and the two activities themselves.
//
// The page's entry, intro, final badge and exits are the lesson page frame's (LessonFrame); this
// lesson plugs into it as the page's Lesson (the game's composition root installs it).
// downfun4 tests its eighteen branches in a fixed order on every press, and no branch stops the
// later ones (the press table kDownfun4 in letter_lesson.cpp). The pen-down test comes before the
// pen button's branch, so the press that takes the pen does not put it down.
// Depends on: shell (Lesson, LessonFrame, MainClass), the activities of this folder.
#pragma once

#include "lessons/letters/letter_activity.h"
#include "lessons/letters/snake_activity.h"
#include "lessons/letters/stroke_tracing.h"
#include "shell/lesson.h"

namespace ll {

class LetterLesson final : public Lesson {
public:
    explicit LetterLesson(MainClass& app);

    void registerOperations(OperationRegistry& ops) override;
    // The panel's frame scripts (frames 2 and 3).
    void bind(Stage& stage, const Library& library) override;
    void resetFields() override { m_tracing.resetCounters(); }
    void press(Event& e) override { downfun4(e); }
    std::vector<std::string_view> pressTargets() const override;
    void release(Event&) override { upfun4(); }
    void move(Event&) override { moveFun4(); }
    void startActivity(int index) override;

    void downfun4(Event& e);
    void upfun4() { m_tracing.release(); }
    void moveFun4() { m_tracing.move(); }

private:
    static const PressBranch<LetterLesson> kDownfun4[];

    // The branches.
    void nextLetter(Clip* arrow);
    void groupButton(Clip* button);
    void closeSnake(Clip*);
    void skip(Clip* button);
    void closeLetters(Clip*);
    void sheetButton(Clip* button);
    void nextSheet(Clip* arrow);
    void openWithRow(Clip* button);
    void penDown(Clip*);
    void penButton(Clip* button);
    // Closing activity `index` (0 snake, 1 letters): the frame's closing and the guide's leaving.
    void close(int index);
    letters::RowActivity* activity(int index) override;
    // The panel's frame scripts.
    void panelShowsSnake(Clip& panel);
    void panelShowsLetters(Clip& panel);

    letters::StrokeTracing m_tracing;
    letters::SnakeActivity m_snake;
    letters::LetterActivity m_letters;
};

}  // namespace ll
