// activity.h - what the two activities of the letter lesson share: a guide figure that comes in
// when the activity opens and leaves when it closes, a row of four buttons (the sheets, the
// letter groups) that open their parts one after the other, a next arrow that leads back to the
// row, and an end badge whose next button closes the activity.
//
// Each activity (SnakeActivity, LetterActivity) is an Activity that names its pieces (children
// of `panelMc4`) in an ActivityLayout; the work they share is written once here. Every step
// checks that the page is still "page4" (timers through MainClass::after, named steps through
// addPageStep) and that the activity is still open (its activity button shows frame 3): a step
// still pending when the activity was closed by its skip button must not move pieces of a
// closed panel or hand the child a pen.
// Depends on: shell/main_class.h.
#pragma once

#include "engine/art/operations.h"

#include <functional>
#include <string>
#include <string_view>

namespace ll {

class Clip;
class MainClass;

namespace letters {

constexpr const char* kPage = "page4";
constexpr const char* kPanel = "panelMc4";

struct StrokeStop;

// Registers a named step of the page: it runs only while the screen is "page4".
void addPageStep(OperationRegistry& ops, MainClass& app, const char* name, std::function<void()> step);
// Registers the steps that a letter's or a sheet's stops call (`strokes` of them): each stop
// but the last arms the next stroke (`arm(k)` arms stroke k, 0-based, so 1 .. strokes-1), the
// last one runs `ended`.
void addStopSteps(OperationRegistry& ops, MainClass& app, const StrokeStop* stops, int strokes,
                  const std::function<void(int stroke)>& arm, std::function<void()> ended);

struct ActivityLayout {
    const char* activityButton;  // things7 / things8
    int panelFrame;              // 2 / 3
    const char* guide;           // Modelk / Modelk1: the guide figure
    const char* bubble;          // drmMs / drmMs1: the reward bubble
    const char* badge;           // drmMS2 / drmMS21: the end badge
    const char* rowPrefix;       // itemM / itemS: the row of buttons, numbered 1..4
    const char* shown;           // snakeLetter / letterMc: what a part shows
    double fadeSeconds;          // how long `shown` fades out when a part ends
    const char* nextArrow;       // nextarrow / nextarrow1
    const char* guideStep;       // funAY1 / funAY2: guideComesIn, the activity's first step
    const char* firstButtonStep; // stepone001 / funAM: openFirstButton
};

class Activity {
public:
    Activity(MainClass& app, const ActivityLayout& layout) : m_app(app), m_layout(layout) {}

    const ActivityLayout& layout() const { return m_layout; }
    // Registers the two steps of the opening, the layout's guideStep and firstButtonStep.
    void registerOpeningSteps(OperationRegistry& ops);
    // Whether the activity is open: its activity button shows frame 3.
    bool isOpen() const;
    // A child of the panel by name or dotted path ("letterMc.a1"); null when not shown.
    Clip* piece(std::string_view name) const;
    // The k-th button of the row (1..4).
    Clip* rowButton(int k) const;

    // The opening's last moves: the four buttons zoom in (0.7 s) with the panel.
    void zoomRowIn();
    // funAY1 / funAY2: `dressupsound`; the guide figure is shown and slides in to its place
    // (1 s); 500 ms later the first button step.
    void guideComesIn();
    // stepone001 / funAM: the panel shows the activity's frame; the first button is open and a
    // button, the other three are locked.
    void openFirstButton();
    // A press on an open button of the row: `panel2sound`; the button takes no more input; the
    // four buttons zoom out (0.7 s); `ms` later, `next` (guarded).
    void rowButtonPressed(Clip& button, double ms, std::function<void()> next);
    // A part ended: the next arrow zooms in (1 s) on frame `frame`.
    void showNextArrow(int frame);
    // The next arrow after part `finished` (1..3): `panel2sound`; the arrow hides; `shown`
    // fades out; the row is shown with the finished button done and the next one open and a
    // button; the four zoom in (0.7 s).
    void backToRow(int finished);
    // The last part ended: `bubblesound`; the end badge goes to frame 2 and zooms in (0.7 s),
    // which makes its next button a button.
    void showEndBadge();
    // The closing's own move: the guide figure slides away (1 s).
    void guideLeaves();
    // Runs `step` after `ms` if the page is still shown and the activity still open.
    void after(double ms, std::function<void()> step);

protected:
    MainClass& m_app;

private:
    ActivityLayout m_layout;
};

}  // namespace letters
}  // namespace ll
