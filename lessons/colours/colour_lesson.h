// colour_lesson.h - the colour lesson on "page2", second in play order: the page's press,
// release and move handlers (downfun2, upfun2, moveFun2), the opening and closing of its two
// activities, the activity panel's frame scripts, and the two activities themselves.
//
// The page's entry, intro, final badge and exits are the lesson page frame's (LessonFrame); this
// lesson plugs into it as the page's Lesson (the game's composition root installs it).
// downfun2 tests its nine branches in a fixed order on every press, and no branch stops the
// later ones (the press table kDownfun2 in colour_lesson.cpp). The pen-down test comes before
// the brush button's branch. A last branch answers a tap on an item of a family not yet asked
// for with a small shake and the soft error cue (colour finding has no other wrong answer).
// While one activity is open, the other activity's button takes no presses (the panel covers
// it, and a press would open the other activity over the first and leave the first one's button
// open for good, so that the page could never be finished); closing the open one gives a button
// still to be played its input back.
// Depends on: shell (Lesson, LessonFrame, MainClass), the activities of this folder.
#pragma once

#include "lessons/colours/colour_finding.h"
#include "lessons/colours/colour_tracing.h"
#include "shell/lesson.h"

namespace ll {

class ColourLesson final : public Lesson {
public:
    explicit ColourLesson(MainClass& app);

    void registerOperations(OperationRegistry& ops) override;
    // The panel's frame scripts (frames 2 and 3).
    void bind(Stage& stage, const Library& library) override;
    void resetFields() override { m_finding.resetCounters(); }
    void press(Event& e) override { downfun2(e); }
    std::vector<std::string_view> pressTargets() const override;
    void release(Event&) override { upfun2(); }
    void move(Event&) override { moveFun2(); }
    void startActivity(int index) override;
    Activity* activity(int index) override;

    void downfun2(Event& e);
    void upfun2() { m_tracing.release(); }
    void moveFun2() { m_tracing.move(); }

    // The finding activity's counters, count1 .. count9.
    const std::array<int, 9>& counts() const { return m_finding.count; }

private:
    static const PressBranch<ColourLesson> kDownfun2[];

    // The branches.
    void open(Clip* button);
    void close(Clip* next);
    void penDown(Clip*);
    void takeBrush(Clip* button);
    void itemFound(Clip* item);
    void wrongItem(Clip* pressed);

    colours::ColourTracing m_tracing;
    colours::ColourFinding m_finding;
};

}  // namespace ll
