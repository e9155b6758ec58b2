// colour_tracing.cpp - the colour tracing activity.
#include "lessons/colours/colour_tracing.h"

#include "lessons/colours/colour_tables.h"
#include "lessons/colours/page_step.h"

namespace ll::colours {

namespace {
constexpr double kGuideToPromptMs = 700;
constexpr double kDropToArrowMs = 600;
constexpr double kRewardToNextMs = 600;
constexpr double kPraiseMs = 2700;
constexpr double kPraiseEndToPromptMs = 600;

const ColourRow& row(int k) { return kColours[size_t(k - 1)]; }
}  // namespace

ColourTracing::ColourTracing(MainClass& app, LessonFrame& frame)
    : m_app(app), m_trace(app, "dragarr2", {kTracingFrame}, frame.starthit2, frame.drawing2) {}

void ColourTracing::registerOperations(OperationRegistry& ops) {
    addPageStep(ops, m_app, kTracingStart, [this] { guideComesIn(); });
    addPageStep(ops, m_app, kFirstPrompt, [this] { firstPrompt(); });
    addPageStep(ops, m_app, kStopDrag, [this] { StopDragMc1(); });
    for (int k = 1; k <= int(kColours.size()); ++k) {
        const ColourRow& r = row(k);
        addPageStep(ops, m_app, r.dropStep, [this, k] { arm(k); });
        addPageStep(ops, m_app, r.rewardStep, [this, k] { rewarded(k); });
        if (k == int(kColours.size())) {
            addPageStep(ops, m_app, r.follow[0], [this] { end(); });
        } else if (r.praised()) {
            addPageStep(ops, m_app, r.follow[0], [this, k] { praise(k); });
            addPageStep(ops, m_app, r.follow[1], [this, k] { praiseEnds(k); });
            addPageStep(ops, m_app, r.follow[2], [this, k] { prompt(k + 1); });
        } else {
            addPageStep(ops, m_app, r.follow[0], [this, k] { prompt(k + 1); });
        }
    }
}

void ColourTracing::opened() {
    if (Clip* guide = panelPiece(m_app, "Modelk")) guide->setX(kGuideFigureParkX);
    if (Clip* button = panelPiece(m_app, "iconMc")) button->setX(kBrushButtonParkX);
    for (const ColourRow& r : kColours)
        if (Clip* mark = panelPiece(m_app, std::string("roundMc.") + r.mark)) mark->setVisible(false);
}

void ColourTracing::closed() {
    if (Clip* guide = panelPiece(m_app, "Modelk")) m_app.stage().motions().slide(*guide, SlideAxis::X, kGuideFigureX, 1);
}

void ColourTracing::guideComesIn() {
    m_app.cue("dressupsound");
    if (Clip* guide = panelPiece(m_app, "Modelk")) {
        guide->setVisible(true);
        m_app.stage().motions().slide(*guide, SlideAxis::X, kGuideFigureX, 1);
    }
    m_app.after(kPage, kGuideToPromptMs, [this] { firstPrompt(); });
}

void ColourTracing::firstPrompt() {
    m_app.cue("dressupsound");
    // The panel is on frame 2 already: its frame script does not run again and the guide stays.
    if (Clip* panel = m_app.piece(kPanel)) panel->goToAndStop(2);
    if (Clip* button = panelPiece(m_app, "iconMc")) {
        m_app.stage().motions().slide(*button, SlideAxis::X, kBrushButtonX, 1);
        m_app.makeButton(button);
    }
    if (Clip* prompt = panelPiece(m_app, "drmM")) {
        prompt->goToAndStop(row(1).promptFrame(1));
        m_app.stage().motions().zoomIn(*prompt, 0.7);
    }
}

void ColourTracing::takeBrush(Clip& button) {
    m_app.cue("clicksound");
    m_app.startCarrying(kBrushFrame);  // hides the system pointer
    button.goToAndStop(2);
    // The brush is handed back after every picture from here on: a second press on the button
    // while it slides away must not take it again (say, in the middle of tracing an arrow).
    button.setMouseEnabled(false);
    m_app.stage().motions().slide(button, SlideAxis::X, kBrushButtonAwayX, 1, Easing::StrongOut, 0.3);
}

int ColourTracing::prompted() const {
    Clip* prompt = panelPiece(m_app, "drmM");
    if (!prompt) return 0;
    for (int k = 1; k <= int(kColours.size()); ++k)
        if (prompt->currentFrame() == row(k).promptFrame(k)) return k;
    return 0;
}

void ColourTracing::release() {
    m_trace.release();
    Clip* drag = m_app.piece("dragMc");
    Clip* hit = drag ? drag->child("hitMc") : nullptr;
    if (!hit || drag->currentFrame() != kBrushFrame) return;
    const int k = prompted();
    Clip* picture = k ? panelPiece(m_app, row(k).picture) : nullptr;
    if (!picture || picture->currentFrame() != 1 || !hit->hitTest(*picture)) return;
    m_app.cue("effectsound");
    StopDragMc1();
    picture->goToAndStop(2);
    if (Clip* prompt = panelPiece(m_app, "drmM")) m_app.stage().motions().zoomOut(*prompt, 0.7);
    m_app.after(kPage, kDropToArrowMs, [this, k] { arm(k); });
}

void ColourTracing::StopDragMc1() { m_app.stopCarrying(kBrushParkX); }

void ColourTracing::arm(int k) {
    m_app.startCarrying(kTracingFrame);  // the plain tracing frame keeps the system pointer
    if (Clip* arrow = m_app.piece("dragarr2")) arrow->goToAndStop(row(k).arrowFrame);
}

void ColourTracing::move() {
    m_trace.move([this](int arrowFrame) { complete(arrowFrame); });
}

void ColourTracing::complete(int arrowFrame) {
    m_app.cue("rollsound");
    if (int k = colourOfArrow(arrowFrame))
        if (Clip* picture = panelPiece(m_app, row(k).picture)) picture->playFrom(3);
    StopDragMc1();
    m_trace.resetAfterTrace();
}

void ColourTracing::rewarded(int k) {
    if (Clip* mark = panelPiece(m_app, std::string("roundMc.") + row(k).mark)) {
        mark->setVisible(true);
        mark->playFrom(2);
    }
    const ColourRow& r = row(k);
    const bool last = k == int(kColours.size());
    if (!last) m_app.startCarrying(kBrushFrame);  // the brush is back in hand (the pointer hidden)
    m_app.after(kPage, kRewardToNextMs, [this, k, last, praised = r.praised()] {
        if (last) end();
        else if (praised) praise(k);
        else prompt(k + 1);
    });
}

void ColourTracing::prompt(int k) {
    m_app.cue("cutsound");
    if (Clip* prompt = panelPiece(m_app, "drmM")) {
        prompt->goToAndStop(row(k).promptFrame(k));
        m_app.stage().motions().zoomIn(*prompt, 0.7);
    }
}

void ColourTracing::praise(int after) {
    m_app.cue("cutsound");
    if (Clip* guide = panelPiece(m_app, "Modelk")) guide->goToAndStop(2);
    if (Clip* prompt = panelPiece(m_app, "drmM")) {
        prompt->goToAndStop(kPraisePromptFrame);
        m_app.stage().motions().zoomIn(*prompt, 0.7);
    }
    m_app.after(kPage, kPraiseMs, [this, after] { praiseEnds(after); });
}

void ColourTracing::praiseEnds(int after) {
    m_app.cue("cutsound");
    if (Clip* guide = panelPiece(m_app, "Modelk")) guide->goToAndStop(1);
    if (Clip* prompt = panelPiece(m_app, "drmM")) m_app.stage().motions().zoomOut(*prompt, 0.7);
    m_app.after(kPage, kPraiseEndToPromptMs, [this, after] { prompt(after + 1); });
}

void ColourTracing::end() {
    m_app.cue("cutsound");
    if (Clip* badge = panelPiece(m_app, "drmMS1")) {
        badge->goToAndStop(2);  // the badge's enabler makes nextBut3 a button
        m_app.stage().motions().zoomIn(*badge, 0.7);
    }
}

}  // namespace ll::colours
