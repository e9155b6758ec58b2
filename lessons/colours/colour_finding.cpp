// colour_finding.cpp - the colour finding activity.
#include "lessons/colours/colour_finding.h"

#include "lessons/colours/colour_tables.h"
#include "shell/main_class.h"

namespace ll::colours {

namespace {
// Leads the child through the colour families as a chain of delayed steps: prompt makes four items
// into buttons, a tap on one reaches found, and countFind raises the family's counter until the
// fourth find moves on to praise, praiseEnds and the prompt for k + 1. The same methods are
// registered under the family table's step names, so a named call and a timer take the same path.
// The counters are the only progress kept here, and they must be back at 0 before a new round.
constexpr double kGuideToPromptMs = 700;
constexpr double kFindToCountMs = 600;
constexpr double kCountToPraiseMs = 500;
constexpr double kPraiseMs = 2700;
constexpr double kPraiseEndToPromptMs = 800;
constexpr int kFamilySize = 4;

const FamilyRow& row(int k) { return kFamilies[size_t(k - 1)]; }
bool last(int k) { return k == int(kFamilies.size()); }

const ActivityLayout kLayout = activityLayout(kPage, 1, {"Modelk1", kFindingGuideEnterX, kGuideFigureX});
}  // namespace

ColourFinding::ColourFinding(MainClass& app) : Activity(app, kLayout) {}

void ColourFinding::registerOperations(OperationRegistry& ops) {
    auto addPageStep = [&](const char* name, std::function<void()> step) {
        m_app.addScreenStep(ops, kPage, name, std::move(step));
    };
    addPageStep(kFindingStart, [this] { start(); });
    addPageStep(kFirstFamily, [this] { prompt(1); });
    for (int k = 1; k <= int(kFamilies.size()); ++k) {
        const FamilyRow& r = row(k);
        addPageStep(r.countStep, [this, k] { countFind(k); });
        // The last row holds null for its praise and next-step names, so there is nothing to
        // register beyond its count step.
        if (last(k)) continue;
        addPageStep(r.praise[0], [this, k] { praise(k); });
        addPageStep(r.praise[1], [this, k] { praiseEnds(k); });
        addPageStep(r.nextStep, [this, k] { prompt(k + 1); });
    }
}

void ColourFinding::opened() {
    if (Clip* guide = piece("Modelk1")) guide->setX(kGuideFigureParkX);
}

void ColourFinding::start() {
    guideComesIn("dressupsound");
    after(kGuideToPromptMs, [this] { prompt(1); });
}

void ColourFinding::prompt(int k) {
    m_app.cue("cutsound");
    m_app.voice().prompt(voiceId(VoiceFamily::Find, k));
    for (const char* name : {"drmMs", "drmMsk"})
        if (Clip* prompt = piece(name)) {
            prompt->goToAndStop(k + 1);
            m_app.stage().motions().zoomIn(*prompt, 0.7);
        }
    for (int n = 1; n <= kFamilySize; ++n) m_app.makeButton(piece(itemName(k, n)));
}

void ColourFinding::found(Clip& item) {
    const ItemRef ref = itemOf(item.name());
    // A name that itemOf cannot place gives family 0; going on would reach index -1 in the
    // counters.
    if (!ref.family) return;
    m_app.cue("correctsound");
    item.playFrom(2);
    if (Clip* companion = piece(companionName(ref.family, ref.number))) companion->playFrom(2);
    item.setMouseEnabled(false);  // so that it counts once
    after(kFindToCountMs, [this, k = ref.family] { countFind(k); });
}

int ColourFinding::asked() const {
    const Clip* prompt = piece("drmMs");
    if (!prompt || !prompt->visible()) return 0;
    const int k = prompt->currentFrame() - 1;
    return k >= 1 && k <= int(kFamilies.size()) ? k : 0;
}

ExpectedMove ColourFinding::expectedMove() const {
    const int k = asked();
    for (int n = 1; k && n <= kFamilySize; ++n)
        if (ExpectedMove find = ExpectedMove::tap(piece(itemName(k, n)))) return find;
    return {};
}

void ColourFinding::wrongTap(Clip* pressed) {
    // A found item takes no presses, and the family asked for is in button mode: what is left
    // is an item of a family still to come, or a piece of its picture (not a button yet, its
    // children take presses of their own).
    ItemRef ref;
    for (; pressed && pressed->parent() && !(ref = itemOf(pressed->name())).family; pressed = pressed->parent()) {}
    if (!pressed || !ref.family || pressed->buttonMode()) return;
    const int k = asked();
    if (!ref.family || !k || ref.family == k) return;
    m_app.cue("wrongsound");
    m_app.stage().motions().shake(*pressed);
    m_app.lessons().hand().wrongTry();
}

void ColourFinding::countFind(int k) {
    const int found = ++count[size_t(k - 1)];
    m_app.voice().say(voiceId(VoiceFamily::Number, found));
    if (found != kFamilySize) return;
    m_app.counted(Measure::FamiliesFound);
    if (k == 1) m_app.cue("cutsound");
    for (const char* name : {"drmMs", "drmMsk"})
        if (Clip* prompt = piece(name)) m_app.stage().motions().zoomOut(*prompt, 0.7);
    if (last(k)) showEndBadge();  // bubblesound; the badge's enabler makes nextBut4 a button
    else after(kCountToPraiseMs, [this, k] { praise(k); });
}

void ColourFinding::praise(int k) {
    m_app.cue("cutsound");
    m_app.voice().say(voiceId(Praise::Great));
    if (Clip* guide = piece("Modelk1")) guide->goToAndStop(2);
    if (Clip* bubble = piece("drmMs")) {
        bubble->goToAndStop(kFindPraiseFrame);
        m_app.stage().motions().zoomIn(*bubble, 0.7);
    }
    after(kPraiseMs, [this, k] { praiseEnds(k); });
}

void ColourFinding::praiseEnds(int k) {
    if (Clip* guide = piece("Modelk1")) guide->goToAndStop(1);
    if (Clip* bubble = piece("drmMs")) m_app.stage().motions().zoomOut(*bubble, 0.7);
    after(kPraiseEndToPromptMs, [this, k] { prompt(k + 1); });
}

}  // namespace ll::colours
