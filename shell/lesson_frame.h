// lesson_frame.h - the frame every lesson page is built on: entry, the intro in which two
// figures come in and the controls appear, opening and closing the two activities, the final
// badge, leaving by the menu button or the next button, the button enablers, and the
// arrow-trace recogniser the tracing lessons share.
//
// The four pages differ only in the values of kPages; the work is written once. A lesson plugs
// its own handlers and fields in through Lesson; until a lesson brings its activities, an
// activity button opens the panel on the activity's frame and shows its end badge, so that the
// page can be played through.
// Depends on: engine/stage, main_class.h (forward).
#pragma once

#include "engine/art/library.h"
#include "engine/art/operations.h"
#include "engine/stage/event.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace ll {

class Clip;
class MainClass;
class Stage;

// One activity of a page: its button, the panel frame it plays on, its end badge (the holder
// clip inside the panel and the holder's next button), and how it opens.
struct ActivitySpec {
    const char* button;       // "things7"
    int panelFrame;           // 2 or 3
    const char* badge;        // "drmMS2": the end badge holder inside the panel
    const char* next;         // "nextBut7": its next button
    double firstStepDelayMs;  // from the press to the activity's first step
};

struct Figure {
    const char* name;
    float parkedX, restX;  // at entry; after the intro
    float awayX, backX;    // while an activity is open; after it closes
};

struct LessonPageSpec {
    const char* label;     // "page4"
    Figure figures[2];
    ActivitySpec activities[2];
    const char* panel;
    const char* badge;     // the final badge
    const char* nextButt;  // its next button
    const char* menuBut;
    const char* intro[3];  // the intro steps' names
    const char* finalStep;
    const char* finalCue;
    const char* closeCue;  // the cue of an activity's closing
    int lesson;            // which selectNo the next button sets (1..4)
    int level1Played;      // what the next button sets level1Played to
    const char* nextScreen;
    const char* press;     // the stage handlers' names: press, release, move, click (may be null)
    const char* release;
    const char* move;
    const char* click;
};

extern const std::array<LessonPageSpec, 4> kPages;
const LessonPageSpec* pageSpec(std::string_view label);

// The arrow-trace recogniser: with the finger down, the drag cursor's hit area touches the
// start checkpoint `arrowhit1` of the arrow clip's current frame, then reaches the end
// checkpoint `arrowhit4` and is still on it at a later move. Progress and pen-down live in the
// lesson's fields (`starthit4`, `drawing4`, ...).
class ArrowTrace {
public:
    ArrowTrace(MainClass& app, const char* arrowClip, std::vector<int> tracingFrames, int& progress, bool& penDown)
        : m_app(app), m_arrow(arrowClip), m_frames(std::move(tracingFrames)), m_progress(progress), m_penDown(penDown) {}
    // Whether the drag cursor shows one of this lesson's tracing frames.
    bool cursorTracing() const;
    void press();
    void release();
    // `complete` runs with the arrow clip's frame when the arrow is traced; it puts the arrow
    // clip back on frame 1 and resets the fields (see resetAfterTrace).
    void move(const std::function<void(int arrowFrame)>& complete);
    // What every completion action does to the recogniser.
    void resetAfterTrace();

private:
    MainClass& m_app;
    const char* m_arrow;
    std::vector<int> m_frames;
    int& m_progress;
    bool& m_penDown;
};

// What a lesson adds to its page. The frame calls these; a lesson's press handler usually ends
// with the frame's branches (LessonFrame::frameBranches).
class Lesson {
public:
    virtual ~Lesson() = default;
    // The lesson's named operations (its timed steps, the cues its art calls), registered before
    // the art loads.
    virtual void registerOperations(OperationRegistry&) {}
    // Game scripts bound to the lesson's clips, once the art is loaded and the stage made.
    virtual void bind(Stage&, const Library&) {}
    virtual void resetFields() {}
    virtual void press(Event& e) = 0;
    virtual void release(Event&) {}
    virtual void move(Event&) {}
    virtual void click(Event&) {}
    // An activity's first step (the frame schedules it after the opening).
    virtual void startActivity(int index) = 0;
};

class LessonFrame {
public:
    explicit LessonFrame(MainClass& app);
    ~LessonFrame();

    void registerOperations(OperationRegistry& ops);
    // Binds the button enablers and the lessons' own scripts, once the art is loaded.
    void bind(Stage& stage, const Library& library);
    // Replaces the lesson of a page (the game installs each lesson here before registering
    // operations; tests install their own).
    void setLesson(const char* label, std::unique_ptr<Lesson> lesson);

    // The common entry of a page, run by the root's frame for its label.
    void enter(const LessonPageSpec& page);
    // The frame's own branches of a page's press handler, in their order: an activity button
    // opens its activity, an end badge's next button closes it, the menu button leaves, the
    // final badge's next button finishes the lesson.
    void frameBranches(const LessonPageSpec& page, Event& e);
    void openActivity(const LessonPageSpec& page, int index);
    void closeActivity(const LessonPageSpec& page, int index);
    void finalBadgeStep(const LessonPageSpec& page);
    void leaveByMenu(const LessonPageSpec& page);
    void finishLesson(const LessonPageSpec& page);

    // The arrow-trace fields of the tracing lessons.
    int starthit2 = 0, starthit3 = 0, starthit4 = 0;
    bool drawing2 = false, drawing3 = false, drawing4 = false;

private:
    // The art's button enablers: every holder of a child named in the enabler table makes that
    // child a button each time it arrives at its enabling frame.
    void bindButtonEnablers(Stage& stage, const Library& library);
    void intro(const LessonPageSpec& page, int step);
    void removeHandlers(const LessonPageSpec& page);
    Lesson* lessonOf(const LessonPageSpec& page);

    MainClass& m_app;
    std::array<std::unique_ptr<Lesson>, 4> m_lessons;
};

}  // namespace ll
