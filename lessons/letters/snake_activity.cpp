// snake_activity.cpp - the snake activity.
#include "lessons/letters/snake_activity.h"

#include "lessons/letters/letter_tables.h"
#include "shell/main_class.h"

namespace ll::letters {

namespace {
const RowLayout kSnakeLayout{
    activityLayout(kPage, 0, {"Modelk", kGuideFigureX, kGuideFigureAwayX}),
    "drmMs", "itemM", "snakeLetter", 1.0, "nextarrow", "funAY1", "stepone001",
};
constexpr double kStartDelayMs = 500;
}  // namespace

SnakeActivity::SnakeActivity(MainClass& app, StrokeTracing& tracing) : RowActivity(app, kSnakeLayout), m_tracing(tracing) {}

void SnakeActivity::registerOperations(OperationRegistry& ops) {
    registerOpeningSteps(ops);
    for (int k = 1; k <= int(kSheets.size()); ++k) {
        const SheetRow& row = kSheets[size_t(k - 1)];
        addPageStep(ops, m_app, row.startStep, [this, k] { startSheet(k); });
        addPageStep(ops, m_app, row.firstArmStep, [this, k] { armStroke(k, 0); });
        // The table's size decides the ending: with four sheets, 1 to 3 bring the arrow and 4 the
        // end badge.
        addStopSteps(ops, m_app, row.stops, row.strokes, [this, k](int s) { armStroke(k, s); },
                     [this, k] { k < int(kSheets.size()) ? sheetDone(k) : sheetsDone(); });
    }
}

void SnakeActivity::sheetPressed(Clip& button, int k) {
    rowButtonPressed(button, kStartDelayMs, [this, k] { startSheet(k); });
}

void SnakeActivity::startSheet(int k) {
    if (!isOpen()) return;
    if (Clip* sheets = piece("snakeLetter")) {
        sheets->goToAndStop(k);
        m_app.stage().motions().fadeIn(*sheets, 1);
    }
    m_app.voice().prompt(voiceId(VoiceFamily::Snake));
    const SheetRow& row = kSheets[size_t(k - 1)];
    after(row.firstArmDelayMs, [this, k] { armStroke(k, 0); });
}

void SnakeActivity::armStroke(int k, int stroke) {
    // The named steps are tied to the page only, so this check keeps a late one from arming the
    // pen after the activity has closed.
    if (!isOpen()) return;
    // A sheet's guide frames are consecutive: if firstGuide were 10, stroke 2 would use frame 12.
    m_tracing.armSnakePen(kSheets[size_t(k - 1)].firstGuide + stroke);
}

void SnakeActivity::sheetDone(int k) { showNextArrow(k); }

void SnakeActivity::sheetsDone() { showEndBadge(); }

}  // namespace ll::letters
