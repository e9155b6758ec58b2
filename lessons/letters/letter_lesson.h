// letter_lesson.h - the letter lesson on "page4", first in play order: the page's press, release
// and move handlers (downfun4, upfun4, moveFun4), the opening and closing of its two activities,
// the activity panel's frame scripts, and the two activities themselves.
//
// The page's entry, intro, final badge and exits are the lesson page frame's (LessonFrame); this
// lesson plugs into it as the page's Lesson:
//   m_lessons.setLesson("page4", std::make_unique<LetterLesson>(app, m_lessons));
// downfun4 tests its eighteen branches in a fixed order on every press, and no branch stops the
// later ones (kBranches in letter_lesson.cpp). The pen-down test comes before the pen button's
// branch, so the press that takes the pen does not put it down.
// Depends on: shell (LessonFrame, MainClass), the activities of this folder.
#pragma once

#include "lessons/letters/letter_activity.h"
#include "lessons/letters/snake_activity.h"
#include "lessons/letters/stroke_tracing.h"
#include "shell/lesson_frame.h"

namespace ll {

class LetterLesson final : public Lesson {
public:
    LetterLesson(MainClass& app, LessonFrame& frame);

    void registerOperations(OperationRegistry& ops) override;
    // The panel's frame scripts (frames 2 and 3).
    void bind(Stage& stage, const Library& library) override;
    void resetFields() override { m_tracing.resetCounters(); }
    void press(Event& e) override { downfun4(e); }
    void release(Event&) override { upfun4(); }
    void move(Event&) override { moveFun4(); }
    void startActivity(int index) override;

    void downfun4(Event& e);
    void upfun4() { m_tracing.release(); }
    void moveFun4() { m_tracing.move(); }

    // One branch of downfun4: the target's instance name (null: any press), whether it must be
    // in button mode, the range of frames it must show (0, 0: any), and what the branch does.
    struct Branch {
        const char* target;
        bool buttonMode;
        int fromFrame, toFrame;
        void (LetterLesson::*run)(Clip* target);
    };

private:
    static const Branch kBranches[];

    // The branches.
    void nextLetter(Clip* arrow);
    void groupButton(Clip* button);
    void closeSnake(Clip*);
    void skip(Clip* button);
    void closeLetters(Clip*);
    void sheetButton(Clip* button);
    void nextSheet(Clip* arrow);
    void openActivity(Clip* button);
    void penDown(Clip*);
    void penButton(Clip* button);
    void menu(Clip*);
    void finish(Clip*);
    // Closing activity `index` (0 snake, 1 letters): the frame's closing and the guide's leaving.
    void close(int index);
    letters::Activity& activity(int index);
    // The panel's frame scripts.
    void panelShowsSnake(Clip& panel);
    void panelShowsLetters(Clip& panel);

    MainClass& m_app;
    LessonFrame& m_frame;
    const LessonPageSpec& m_page;
    letters::StrokeTracing m_tracing;
    letters::SnakeActivity m_snake;
    letters::LetterActivity m_letters;
};

}  // namespace ll
