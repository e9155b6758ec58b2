// row_activity.h - what the two activities of the letter lesson share beyond every activity's
// guide figure and end badge (shell/activity.h): a row of four buttons (the sheets, the letter
// groups) that open their parts one after the other, and a next arrow that leads back to the row.
//
// Each activity (SnakeActivity, LetterActivity) is a RowActivity that names its pieces (children
// of `panelMc4`) in a RowLayout; the work they share is written once here. Every step checks
// that the page is still "page4" and that the activity is still open (Activity::after, and the
// named steps through addPageStep).
// Depends on: shell/activity.h, shell/main_class.h.
#pragma once

#include "engine/art/operations.h"
#include "shell/activity.h"

#include <functional>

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

struct RowLayout {
    ActivityLayout activity;     // things7 / things8, the panel's frame, Modelk / Modelk1, the end badge
    const char* bubble;          // drmMs / drmMs1: the reward bubble
    const char* rowPrefix;       // itemM / itemS: the row of buttons, numbered 1..4
    const char* shown;           // snakeLetter / letterMc: what a part shows
    double fadeSeconds;          // how long `shown` fades out when a part ends
    const char* nextArrow;       // nextarrow / nextarrow1
    const char* guideStep;       // funAY1 / funAY2: guideStep, the activity's first step
    const char* firstButtonStep; // stepone001 / funAM: openFirstButton
};

class RowActivity : public Activity {
public:
    RowActivity(MainClass& app, const RowLayout& layout) : Activity(app, layout.activity), m_row(layout) {}

    const RowLayout& row() const { return m_row; }
    // Registers the two steps of the opening, the layout's guideStep and firstButtonStep.
    void registerOpeningSteps(OperationRegistry& ops);
    // The k-th button of the row (1..4).
    Clip* rowButton(int k) const;

    // The opening's last moves: the four buttons zoom in (0.7 s) with the panel.
    void zoomRowIn();
    // funAY1 / funAY2: `dressupsound`; the guide figure is shown and slides in to its place
    // (1 s); 500 ms later the first button step.
    void guideStep();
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

    // The stroke that the pen traces, or the button that the activity waits for: its own
    // (ownMove), the next arrow, the open button of the row; nothing while the reward shows.
    ExpectedMove expectedMove() const override;

protected:
    // What the activity itself waits for beyond the row and the next arrow (the pen button).
    virtual ExpectedMove ownMove() const { return {}; }

private:
    RowLayout m_row;
};

}  // namespace letters
}  // namespace ll
