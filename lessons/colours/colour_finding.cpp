// colour_finding.cpp - the colour finding activity.
#include "lessons/colours/colour_finding.h"

#include "lessons/colours/colour_tables.h"
#include "lessons/colours/page_step.h"

namespace ll::colours {

namespace {
constexpr double kGuideToPromptMs = 700;
constexpr double kFindToCountMs = 600;
constexpr double kCountToPraiseMs = 500;
constexpr double kPraiseMs = 2700;
constexpr double kPraiseEndToPromptMs = 800;
constexpr int kFamilySize = 4;

const FamilyRow& row(int k) { return kFamilies[size_t(k - 1)]; }
bool last(int k) { return k == int(kFamilies.size()); }
}  // namespace

void ColourFinding::registerOperations(OperationRegistry& ops) {
    addPageStep(ops, m_app, kFindingStart, [this] { guideComesIn(); });
    addPageStep(ops, m_app, kFirstFamily, [this] { prompt(1); });
    for (int k = 1; k <= int(kFamilies.size()); ++k) {
        const FamilyRow& r = row(k);
        addPageStep(ops, m_app, r.countStep, [this, k] { countFind(k); });
        if (last(k)) continue;
        addPageStep(ops, m_app, r.praise[0], [this, k] { praise(k); });
        addPageStep(ops, m_app, r.praise[1], [this, k] { praiseEnds(k); });
        addPageStep(ops, m_app, r.nextStep, [this, k] { prompt(k + 1); });
    }
}

void ColourFinding::opened() {
    if (Clip* guide = panelPiece(m_app, "Modelk1")) guide->setX(kGuideFigureParkX);
}

void ColourFinding::closed() {
    if (Clip* guide = panelPiece(m_app, "Modelk1")) m_app.stage().motions().slide(*guide, SlideAxis::X, kGuideFigureX, 1);
}

void ColourFinding::guideComesIn() {
    m_app.cue("dressupsound");
    if (Clip* guide = panelPiece(m_app, "Modelk1")) {
        guide->setVisible(true);
        m_app.stage().motions().slide(*guide, SlideAxis::X, kFindingGuideEnterX, 1);
    }
    m_app.after(kPage, kGuideToPromptMs, [this] { prompt(1); });
}

void ColourFinding::prompt(int k) {
    m_app.cue("cutsound");
    for (const char* name : {"drmMs", "drmMsk"})
        if (Clip* piece = panelPiece(m_app, name)) {
            piece->goToAndStop(k + 1);
            m_app.stage().motions().zoomIn(*piece, 0.7);
        }
    for (int n = 1; n <= kFamilySize; ++n) m_app.makeButton(panelPiece(m_app, itemName(k, n)));
}

void ColourFinding::found(Clip& item) {
    const ItemRef ref = itemOf(item.name());
    if (!ref.family) return;
    m_app.cue("correctsound");
    item.playFrom(2);
    if (Clip* companion = panelPiece(m_app, companionName(ref.family, ref.number))) companion->playFrom(2);
    item.setMouseEnabled(false);  // so that it counts once
    m_app.after(kPage, kFindToCountMs, [this, k = ref.family] { countFind(k); });
}

void ColourFinding::countFind(int k) {
    if (++count[size_t(k - 1)] != kFamilySize) return;
    MotionSystem& motions = m_app.stage().motions();
    if (last(k)) {
        m_app.cue("bubblesound");
    } else if (k == 1) {
        m_app.cue("cutsound");
    }
    for (const char* name : {"drmMs", "drmMsk"})
        if (Clip* piece = panelPiece(m_app, name)) motions.zoomOut(*piece, 0.7);
    if (!last(k)) {
        m_app.after(kPage, kCountToPraiseMs, [this, k] { praise(k); });
        return;
    }
    if (Clip* badge = panelPiece(m_app, "drmMS2")) {
        badge->goToAndStop(2);  // the badge's enabler makes nextBut4 a button
        motions.zoomIn(*badge, 0.7);
    }
}

void ColourFinding::praise(int k) {
    m_app.cue("cutsound");
    if (Clip* guide = panelPiece(m_app, "Modelk1")) guide->goToAndStop(2);
    if (Clip* bubble = panelPiece(m_app, "drmMs")) {
        bubble->goToAndStop(kFindPraiseFrame);
        m_app.stage().motions().zoomIn(*bubble, 0.7);
    }
    m_app.after(kPage, kPraiseMs, [this, k] { praiseEnds(k); });
}

void ColourFinding::praiseEnds(int k) {
    if (Clip* guide = panelPiece(m_app, "Modelk1")) guide->goToAndStop(1);
    if (Clip* bubble = panelPiece(m_app, "drmMs")) m_app.stage().motions().zoomOut(*bubble, 0.7);
    m_app.after(kPage, kPraiseEndToPromptMs, [this, k] { prompt(k + 1); });
}

}  // namespace ll::colours
