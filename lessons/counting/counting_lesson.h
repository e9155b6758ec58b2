// counting_lesson.h - the counting and matching lesson on "page1", last in play order: the page's
// press and release handlers (downfun1, upfun1), StopDragMc, the activity panel's frame scripts,
// and the two activities themselves (counting on panel frame 3 behind `things1`, matching on
// panel frame 2 behind `things2`).
//
// The page's entry, intro, final badge (FinalFun) and exits are the lesson page frame's; this
// lesson plugs into it as the page's Lesson (the game's composition root installs it).
// downfun1 tests its rows in a fixed order on every press (kDownfun1 in counting_lesson.cpp);
// upfun1 hands a release to the activity whose thing the drag cursor carries: pictures a13 and
// a14 (frames 55, 56), then a1 .. a12 (2 .. 13), then the items of the numbers 1 .. 10
// (14 .. 23). Every handled drop begins by ending the drag, so one release is handled once.
// While an activity is open its panel covers the other activity's button, so that the child
// finishes the open one first.
// Depends on: shell (Lesson, MainClass), the activities of this folder.
#pragma once

#include "lessons/counting/counting_activity.h"
#include "lessons/counting/matching_activity.h"
#include "shell/lesson.h"

namespace ll {

class CountingLesson final : public Lesson {
public:
    explicit CountingLesson(MainClass& app);

    void registerOperations(OperationRegistry& ops) override;
    // The panel's frame scripts (frames 2 and 3).
    void bind(Stage& stage, const Library& library) override;
    void resetFields() override { m_matching.resetCounters(); }
    void press(Event& e) override { downfun1(e); }
    std::vector<std::string_view> pressTargets() const override;
    void release(Event&) override { upfun1(); }
    void startActivity(int index) override;
    Activity* activity(int index) override;

    void downfun1(Event& e);
    void upfun1();
    // Ends a drag: the cursor idle on frame 1, parked at x 2800, the system pointer shown.
    void StopDragMc();

    counting::MatchingActivity& matching() { return m_matching; }
    counting::CountingActivity& counting() { return m_counting; }

private:
    static const PressBranch<CountingLesson> kDownfun1[];

    // The branches.
    void closeMatching(Clip* next);
    void closeCounting(Clip* next);
    void pickUpPicture(Clip* picture);
    void pickUpItem(Clip* item);

    counting::MatchingActivity m_matching;
    counting::CountingActivity m_counting;
};

}  // namespace ll
