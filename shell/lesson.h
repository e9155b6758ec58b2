// lesson.h - what a lesson is to the page it plays on. Read this header to plug a lesson in.
//
// The lesson page frame (LessonFrame) does what every page does from the page's values
// (lesson_pages.h): the entry, the intro, opening and closing the two activities, the final badge
// and the ways off the page. A lesson is a Lesson for one page label; it brings the page's press,
// release, move and click handlers, its fields, its named steps and the first step of each
// activity. The game's composition root (shell/game.cpp, installLessons) hands each lesson to the
// frame:
//
//   app.lessons().setLesson(std::make_unique<ColourLesson>(app));   // plays "page2"
//
// before the operations are registered and the art is loaded. Every page needs its lesson.
//
// A lesson's press handler is a press table (press_table.h) whose rows may name the branches
// every page shares, below: openActivity, closeActivity, leaveByMenu, finishLesson.
//
// The label guard: every named step the art calls (addPageStep) and every timed step (after)
// runs only while the screen is still the lesson's page, and a timed step only in the visit of
// the page it was made in (leaving and coming straight back does not wake the old visit's steps).
//
// What a lesson shares with the others lives in shell/ too: the drag cursor (drag_cursor.h,
// MainClass::cursor), the arrow-trace recogniser (arrow_trace.h, with the progress and pen-down
// fields starthit2 .. drawing4 of LessonFrame), the activity base (activity.h). Every way off the
// page (the branches below, an advert event through MainClass::goToScreen) puts the drag cursor
// away and shows the system pointer. One lesson never includes another.
//
// A lesson's folder lessons/NAME/ builds a library ll_lesson_NAME on ll_shell and adds it to
// ll_lessons (see lessons/letters/CMakeLists.txt); the letter lesson is the example to follow:
//
//   class ColourLesson final : public Lesson {
//   public:
//       explicit ColourLesson(MainClass& app) : Lesson(app, "page2") {}
//       void press(Event& e) override { runBranches(std::span(kDownfun2), *this, e.target); }
//       void startActivity(int index) override;   // funBk1 / funBk2
//       ...
//   };
// Depends on: lesson_pages.h, press_table.h, main_class.h (forward), engine/art, engine/stage.
#pragma once

#include "engine/art/library.h"
#include "engine/art/operations.h"
#include "engine/stage/event.h"
#include "shell/lesson_pages.h"
#include "shell/press_table.h"

#include <functional>
#include <span>
#include <string_view>

namespace ll {

class Activity;
class Clip;
class LessonFrame;
class MainClass;
class Stage;

class Lesson {
public:
    // A lesson for the page labelled `label` ("page1" .. "page4").
    Lesson(MainClass& app, const char* label);
    virtual ~Lesson() = default;
    Lesson(const Lesson&) = delete;
    Lesson& operator=(const Lesson&) = delete;

    const LessonPageDef& page() const { return m_page; }

    // -- what a lesson brings (the frame calls these) ------------------------------------------
    // Its named operations (timed steps, the cues and steps its art calls), before the art loads.
    virtual void registerOperations(OperationRegistry&) {}
    // Game scripts bound to its clips (panel frame scripts), once the art is loaded.
    virtual void bind(Stage&, const Library&) {}
    // The button enablers of its own holders, beyond the end badges and the final badge.
    virtual std::span<const ButtonEnabler> buttonEnablers() const { return {}; }
    // The page's entry: its fields back to their entry values.
    virtual void resetFields() {}
    // The page's stage handlers (downfunN, upfunN, moveFunN, the click handler): registered by
    // the entry, removed by every way off the page.
    virtual void press(Event& e) = 0;
    // The pieces its press table names (pressTargets of the table), in the table's order: the
    // page's own buttons (its activities' buttons and next buttons, its menu button, its final
    // next button) must be among them, which a test checks against the page's description.
    virtual std::vector<std::string_view> pressTargets() const = 0;
    virtual void release(Event&) {}
    virtual void move(Event&) {}
    virtual void click(Event&) {}
    // The first step of activity `index` (0 or 1, the order of the page's activities), run the
    // activity's delay after its button was pressed, while the page is shown.
    virtual void startActivity(int index) = 0;
    // Activity `index` (0 or 1), for what it waits for (the show-me hand); null: the page says
    // nothing of it.
    virtual Activity* activity(int /*index*/) { return nullptr; }

    // -- the branches every page shares, for press tables --------------------------------------
    // The activity button `button` was pressed: its activity opens.
    void openActivity(Clip* button);
    // The next button `next` of an activity's end badge was pressed: that activity closes.
    void closeActivity(Clip* next);
    // The menu button: back to the menu.
    void leaveByMenu(Clip*);
    // The final badge's next button: the lesson is finished.
    void finishLesson(Clip*);

protected:
    MainClass& app() const { return m_app; }
    LessonFrame& frame() const;
    // The activity (0, 1) whose button or end-badge next button `pressed` is; -1 for neither.
    int activityOf(const Clip& pressed) const;
    // Registers a named step that runs only while the page is shown.
    void addPageStep(OperationRegistry& ops, const char* name, std::function<void()> step);
    // After `ms`, runs `step` if this visit of the page is still shown.
    void after(double ms, std::function<void()> step);
    // A piece by instance name or dotted path from the root; null when the screen has none.
    Clip* piece(std::string_view path) const;

private:
    MainClass& m_app;
    const LessonPageDef& m_page;
};

// The definition of the clip placed at `path` (dotted instance names) on the root's frame
// labelled `screen`; each later name is looked up on any frame of its parent. Null if the art
// has none.
const ClipDef* placedOnScreen(const Library& library, std::string_view screen, std::string_view path);

}  // namespace ll
