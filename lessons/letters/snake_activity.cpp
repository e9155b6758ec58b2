// snake_activity.cpp - the snake activity.
#include "lessons/letters/snake_activity.h"

#include "lessons/letters/letter_tables.h"
#include "shell/main_class.h"

namespace ll::letters {

namespace {
constexpr ActivityLayout kSnakeLayout{
    "things7", 2, "Modelk", "drmMs", "drmMS2", "itemM", "snakeLetter", 1.0, "nextarrow", "stepone001",
};
constexpr double kStartDelayMs = 500;
}  // namespace

SnakeActivity::SnakeActivity(MainClass& app, StrokeTracing& tracing)
    : m_app(app), m_tracing(tracing), m_activity(app, kSnakeLayout) {}

void SnakeActivity::registerOperations(OperationRegistry& ops) {
    addPageStep(ops, m_app, "funAY1", [this] { start(); });
    addPageStep(ops, m_app, "stepone001", [this] { m_activity.openFirstButton(); });
    for (int k = 1; k <= int(kSheets.size()); ++k) {
        const SheetRow& row = kSheets[size_t(k - 1)];
        addPageStep(ops, m_app, row.startStep, [this, k] { startSheet(k); });
        addPageStep(ops, m_app, row.firstArmStep, [this, k] { armStroke(k, 0); });
        // A sheet's stops arm its next strokes one by one; the last one ends the sheet.
        for (int s = 0; s + 1 < row.strokes; ++s)
            addPageStep(ops, m_app, row.stops[s].step(), [this, k, s] { armStroke(k, s + 1); });
        const char* last = row.stops[row.strokes - 1].step();
        if (k < int(kSheets.size())) addPageStep(ops, m_app, last, [this, k] { sheetDone(k); });
        else addPageStep(ops, m_app, last, [this] { sheetsDone(); });
    }
}

void SnakeActivity::sheetPressed(Clip& button, int k) {
    m_activity.rowButtonPressed(button, kStartDelayMs, [this, k] { startSheet(k); });
}

void SnakeActivity::startSheet(int k) {
    if (!m_activity.isOpen()) return;
    if (Clip* sheets = m_activity.piece("snakeLetter")) {
        sheets->goToAndStop(k);
        m_app.stage().motions().fadeIn(*sheets, 1);
    }
    const SheetRow& row = kSheets[size_t(k - 1)];
    m_activity.after(row.firstArmDelayMs, [this, k] { armStroke(k, 0); });
}

void SnakeActivity::armStroke(int k, int stroke) {
    if (!m_activity.isOpen()) return;
    m_tracing.armSnakePen(kSheets[size_t(k - 1)].firstGuide + stroke);
}

void SnakeActivity::sheetDone(int k) { m_activity.showNextArrow(k); }

void SnakeActivity::sheetsDone() { m_activity.showEndBadge(); }

}  // namespace ll::letters
