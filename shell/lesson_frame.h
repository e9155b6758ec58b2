// lesson_frame.h - the frame every lesson page is built on: entry, the intro in which two
// figures come in and the controls appear, opening and closing the two activities, the final
// badge, the one step that leaves a page (by its menu button, its next button, or an advert
// that takes the app elsewhere), and the button enablers.
//
// The four pages differ only in the values of kPages (lesson_pages.h); the work is written once.
// Each page is played by its Lesson (lesson.h), which the game's composition root installs
// before the operations are registered; a page without one is a mistake of the composition root
// (an assertion; in a release build one log line, and the page stays still).
//
// Every page has the show-me hand (show_me_hand.h): it watches what the open activity waits for
// from the page's entry on, and every press on the page takes it away.
//
// An activity that closes takes no more presses: from the press that closes it the panel and
// its pieces take no pointer input (its zoom-out still runs for 0.7 s), until an activity opens
// the panel again.
// Depends on: lesson.h, lesson_pages.h, main_class.h (forward), engine/stage.
#pragma once

#include "engine/art/library.h"
#include "engine/art/operations.h"
#include "shell/lesson.h"
#include "shell/lesson_pages.h"
#include "shell/show_me_hand.h"

#include <array>
#include <memory>

namespace ll {

class MainClass;
class Stage;

class LessonFrame {
public:
    explicit LessonFrame(MainClass& app);
    ~LessonFrame();

    // Hands page `lesson->page()` to `lesson` (before the operations are registered).
    void setLesson(std::unique_ptr<Lesson> lesson);
    Lesson& lessonOf(const LessonPageDef& page);

    void registerOperations(OperationRegistry& ops);
    // Binds the button enablers and the lessons' own scripts, once the art is loaded.
    void bind(Stage& stage, const Library& library);

    // The common entry of a page, run by the root's frame for its label.
    void enter(const LessonPageDef& page);
    void openActivity(const LessonPageDef& page, int index);
    void closeActivity(const LessonPageDef& page, int index);
    void finalBadgeStep(const LessonPageDef& page);
    // The way off a page that every exit shares (MainClass::goToScreen runs it): the page's stage
    // handlers are removed, the drag cursor goes idle and is parked at x 2900, and the system
    // pointer is shown. Whatever was open on the page is made afresh by its next entry.
    void leave(const LessonPageDef& page);
    void leaveByMenu(const LessonPageDef& page);
    void finishLesson(const LessonPageDef& page);
    // What the page waits for the child to do: its open activity's move, or nothing.
    ExpectedMove expectedMove(const LessonPageDef& page);
    ShowMeHand& hand() { return m_hand; }

    // The arrow-trace fields of the tracing lessons, reset by their page's entry.
    int starthit2 = 0, starthit3 = 0, starthit4 = 0;
    bool drawing2 = false, drawing3 = false, drawing4 = false;

private:
    // The art's button enablers, each bound to its holder's clip definition and frame.
    void bindButtonEnablers(Stage& stage, const Library& library);
    void intro(const LessonPageDef& page, int step);
    void removeHandlers(const LessonPageDef& page);

    MainClass& m_app;
    std::array<std::unique_ptr<Lesson>, 4> m_lessons;
    ShowMeHand m_hand;
};

}  // namespace ll
