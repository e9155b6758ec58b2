// activity.h - what every activity of a lesson has: its activity button (frame 3 while it is
// open), its frame of the page's activity panel, a guide figure inside the panel that comes in
// when the activity opens and leaves when it closes, and an end badge inside the panel whose next
// button closes the activity.
//
// A lesson's activity derives from Activity and names its pieces in an ActivityLayout. Every
// timed step of an activity (after) runs only while its page is shown, in the visit it was made
// in, and while the activity is still open: a step still pending when the activity was closed
// (its end badge, a skip button) must not move the pieces of a closed panel or hand the child a
// pen.
//
// An activity says what it waits for the child to do (expectedMove), and the page's show-me hand
// shows that move to a child who is stuck (show_me_hand.h): a new activity gets the hand by
// saying what it waits for.
// Depends on: expected_move.h, main_class.h (forward).
#pragma once

#include "engine/art/operations.h"
#include "shell/expected_move.h"

#include <functional>
#include <string>
#include <string_view>

namespace ll {

class Clip;
class MainClass;

struct ActivityLayout {
    const char* page;            // "page4"
    const char* panel;           // "panelMc4"
    const char* activityButton;  // "things7"
    int panelFrame;              // the panel's frame for this activity
    const char* guide;           // the guide figure, a child of the panel ("Modelk"); null: none
    float guideRestX;            // where it slides in to
    float guideAwayX;            // where it slides to when the activity closes
    const char* badge;           // the end badge, a child of the panel ("drmMS2")
};

// An activity's guide figure, a child of its page's panel.
struct ActivityGuide {
    const char* name = nullptr;  // "Modelk"; null: none
    float restX = 0;             // where it slides in to
    float awayX = 0;             // where it slides to when the activity closes
};

// The layout of activity `index` (0, 1) of the lesson page labelled `page`: its page, panel,
// button, panel frame and end badge as the page's description has them (kPages), with its guide.
ActivityLayout activityLayout(std::string_view page, int index, ActivityGuide guide = {});

class Activity {
public:
    Activity(MainClass& app, const ActivityLayout& layout) : m_app(app), m_layout(layout) {}
    virtual ~Activity() = default;
    Activity(const Activity&) = delete;
    Activity& operator=(const Activity&) = delete;

    const ActivityLayout& layout() const { return m_layout; }
    // Whether the activity is open: its page is shown and its activity button shows frame 3.
    bool isOpen() const;
    // What the open activity waits for the child to do now; nothing while it runs by itself (its
    // opening, a praise, a message, an animation, its end badge). Asked once a frame while open.
    virtual ExpectedMove expectedMove() const { return {}; }
    // A child of the panel by name or dotted path ("letterMc.a1"); null when not there.
    Clip* piece(std::string_view name) const;
    // Runs `step` after `ms` if this visit of the page is still shown and the activity still open.
    void after(double ms, std::function<void()> step);
    // Registers a named step of the activity: it runs only while its page is shown.
    void addStep(OperationRegistry& ops, const std::string& name, std::function<void()> step);

    // The guide figure is shown and slides to its resting x over 1 s, after the cue `cue` (null:
    // none). It comes from where it stands (the lesson may put it somewhere first).
    void guideComesIn(const char* cue);
    // The closing's own move: the guide figure slides away over 1 s.
    void guideLeaves();
    // The activity's end: `bubblesound`; the end badge goes to frame 2 and zooms in over 0.7 s,
    // which makes its next button a button (the badge's enabler).
    void showEndBadge();

protected:
    MainClass& m_app;

private:
    ActivityLayout m_layout;
};

}  // namespace ll
