// stand_in_lesson.cpp - the stand-in of a lesson page.
#include "shell/stand_in_lesson.h"

#include "shell/main_class.h"

namespace ll {

namespace {

class StandInLesson final : public Lesson {
public:
    StandInLesson(MainClass& app, const LessonPageSpec& page) : Lesson(app, page.label) {}

    using Branches = std::span<const PressBranch<StandInLesson>>;
    static const PressBranch<StandInLesson> kDownfun1[], kDownfun2[], kDownfun3[], kDownfun4[];

    void press(Event& e) override { runBranches(branches(), *this, e.target); }

    void startActivity(int index) override {
        const ActivitySpec& a = page().activities[index];
        Clip* badge = piece(std::string(page().panel) + "." + a.badge);
        if (!badge) return;
        badge->goToAndStop(2);
        // Whatever frame the badge's own enabler waits for, its next button is live now.
        app().makeButton(badge->child(a.next));
    }

private:
    Branches branches() const;
};

using S = StandInLesson;

// The pages' press handlers with the rows the frame brings, in each page's order; a lesson's
// own rows (its pen-down test, its pieces) come with the lesson.
const PressBranch<S> S::kDownfun1[] = {
    {"nextBut1", true, 0, 0, &S::closeActivity},  {"nextBut2", true, 0, 0, &S::closeActivity},
    {"things1", true, 0, 0, &S::openActivity},    {"things2", true, 0, 0, &S::openActivity},
    {"menuBut1", false, 0, 0, &S::leaveByMenu},   {"nextButt1", false, 0, 0, &S::finishLesson},
};
const PressBranch<S> S::kDownfun2[] = {
    {"nextBut3", true, 0, 0, &S::closeActivity},  {"nextBut4", true, 0, 0, &S::closeActivity},
    {"things3", true, 0, 0, &S::openActivity},    {"things4", true, 0, 0, &S::openActivity},
    {"menuBut2", false, 0, 0, &S::leaveByMenu},   {"nextButt2", false, 0, 0, &S::finishLesson},
};
const PressBranch<S> S::kDownfun3[] = {
    {"nextBut5", true, 0, 0, &S::closeActivity},  {"nextBut6", true, 0, 0, &S::closeActivity},
    {"things5", true, 0, 0, &S::openActivity},    {"things6", true, 0, 0, &S::openActivity},
    {"menuBut3", false, 0, 0, &S::leaveByMenu},   {"nextButt3", false, 0, 0, &S::finishLesson},
};
const PressBranch<S> S::kDownfun4[] = {
    {"nextBut7", true, 0, 0, &S::closeActivity},  {"nextBut8", true, 0, 0, &S::closeActivity},
    {"things7", true, 0, 0, &S::openActivity},    {"things8", true, 0, 0, &S::openActivity},
    {"menuBut4", false, 0, 0, &S::leaveByMenu},   {"nextButt4", false, 0, 0, &S::finishLesson},
};

S::Branches S::branches() const {
    const std::string_view label = page().label;
    if (label == "page1") return kDownfun1;
    if (label == "page2") return kDownfun2;
    if (label == "page3") return kDownfun3;
    return kDownfun4;
}

}  // namespace

std::unique_ptr<Lesson> makeStandInLesson(MainClass& app, const LessonPageSpec& page) {
    return std::make_unique<StandInLesson>(app, page);
}

}  // namespace ll
