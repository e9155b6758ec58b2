// colour_tracing.cpp - the colour tracing activity.
#include "lessons/colours/colour_tracing.h"

#include "lessons/colours/colour_tables.h"
#include "shell/lesson_frame.h"
#include "shell/main_class.h"

namespace ll::colours {

namespace {
// Runs the ten pictures without storing which step is due: the prompt clip's frame tells the
// colour asked for, the picture's frame whether it is painted, and the drag cursor's frame what is
// in hand. A good drop in release leads to arm, a finished trace in move leads to complete, and
// the picture's reward animation then calls rewarded through its registered name, which brings on
// the next prompt. A change to a frame number therefore changes the logic as well as the look.
constexpr double kGuideToPromptMs = 700;
constexpr double kDropToArrowMs = 600;
constexpr double kRewardToNextMs = 600;
constexpr double kPraiseMs = 2700;
constexpr double kPraiseEndToPromptMs = 600;

const ColourRow& row(int k) { return kColours[size_t(k - 1)]; }

const ActivityLayout kLayout = activityLayout(kPage, 0, {"Modelk", kGuideFigureX, kGuideFigureX});
}  // namespace

ColourTracing::ColourTracing(MainClass& app, LessonFrame& frame)
    : Activity(app, kLayout), m_trace(app, "dragarr2", {kTracingFrame}, frame.starthit2, frame.drawing2) {}

void ColourTracing::registerOperations(OperationRegistry& ops) {
    auto addPageStep = [&](const char* name, std::function<void()> step) {
        m_app.addScreenStep(ops, kPage, name, std::move(step));
    };
    addPageStep(kTracingStart, [this] { start(); });
    addPageStep(kFirstPrompt, [this] { firstPrompt(); });
    addPageStep(kStopDrag, [this] { StopDragMc1(); });
    for (int k = 1; k <= int(kColours.size()); ++k) {
        const ColourRow& r = row(k);
        addPageStep(r.dropStep, [this, k] { arm(k); });
        addPageStep(r.rewardStep, [this, k] { rewarded(k); });
        // The number of follow names decides what they mean. Row 10 has one, the end; row 3 has
        // three, so funB10 is praise(3), funB11 praiseEnds(3) and funB12 prompt(4); row 1 has one,
        // prompt(2).
        if (k == int(kColours.size())) {
            addPageStep(r.follow[0], [this] { end(); });
        } else if (r.praised()) {
            addPageStep(r.follow[0], [this, k] { praise(k); });
            addPageStep(r.follow[1], [this, k] { praiseEnds(k); });
            addPageStep(r.follow[2], [this, k] { prompt(k + 1); });
        } else {
            addPageStep(r.follow[0], [this, k] { prompt(k + 1); });
        }
    }
}

void ColourTracing::opened() {
    if (Clip* guide = piece("Modelk")) guide->setX(kGuideFigureParkX);
    if (Clip* button = piece("iconMc")) button->setX(kBrushButtonParkX);
    // Hidden here so that each mark first appears when rewarded shows it.
    for (const ColourRow& r : kColours)
        if (Clip* mark = piece(std::string("roundMc.") + r.mark)) mark->setVisible(false);
}

void ColourTracing::start() {
    guideComesIn("dressupsound");
    after(kGuideToPromptMs, [this] { firstPrompt(); });
}

void ColourTracing::firstPrompt() {
    m_app.cue("dressupsound");
    // The panel is on frame 2 already: its frame script does not run again and the guide stays.
    if (Clip* panel = m_app.piece(kPanel)) panel->goToAndStop(2);
    if (Clip* button = piece("iconMc")) {
        m_app.stage().motions().slide(*button, SlideAxis::X, kBrushButtonX, 1);
        m_app.makeButton(button);
    }
    m_app.voice().prompt(voiceId(VoiceFamily::Paint, 1));
    if (Clip* prompt = piece("drmM")) {
        prompt->goToAndStop(row(1).promptFrame(1));
        m_app.stage().motions().zoomIn(*prompt, 0.7);
    }
}

void ColourTracing::takeBrush(Clip& button) {
    m_app.cue("clicksound");
    m_app.cursor().carry(kBrushFrame);  // hides the system pointer
    button.goToAndStop(2);
    // The brush is handed back after every picture from here on: a second press on the button
    // while it slides away must not take it again (say, in the middle of tracing an arrow).
    button.setMouseEnabled(false);
    m_app.stage().motions().slide(button, SlideAxis::X, kBrushButtonAwayX, 1, Easing::StrongOut, 0.3);
}

// Reads the colour back from the prompt's frame: frames 2 to 11 give 1 to 10. The praise stands on
// frame 12 and gives 0, so a brush let go during the praise paints nothing, although it is already
// in hand.
int ColourTracing::prompted() const {
    Clip* prompt = piece("drmM");
    if (!prompt) return 0;
    for (int k = 1; k <= int(kColours.size()); ++k)
        if (prompt->currentFrame() == row(k).promptFrame(k)) return k;
    return 0;
}

void ColourTracing::release() {
    m_trace.release();
    DragCursor& cursor = m_app.cursor();
    Clip* drag = cursor.clip();
    // Only frame 24 is a carried brush; letting go while tracing, on frame 25, ends here and is no
    // drop.
    if (!drag || drag->currentFrame() != kBrushFrame) return;
    const int k = prompted();
    Clip* picture = k ? piece(row(k).picture) : nullptr;
    // Frame 1 means unpainted. The prompt keeps its frame after a drop, so without this test the
    // same picture could be painted again before the next prompt.
    if (!picture || picture->currentFrame() != 1 || !cursor.over(*picture)) return;
    m_app.cue("effectsound");
    // Comes after the over() test, which needs the cursor where it was let go; this call moves it
    // to x 2800.
    StopDragMc1();
    picture->goToAndStop(2);
    if (Clip* prompt = piece("drmM")) m_app.stage().motions().zoomOut(*prompt, 0.7);
    after(kDropToArrowMs, [this, k] { arm(k); });
}

ExpectedMove ColourTracing::expectedMove() const {
    if (m_trace.cursorTracing()) return ExpectedMove::trace(m_app.piece("dragarr2"));
    const int k = prompted();
    const Clip* prompt = piece("drmM");
    if (!k || !prompt || !prompt->visible()) return {};
    Clip* picture = piece(row(k).picture);
    if (!picture || picture->currentFrame() != 1) return {};
    Clip* drag = m_app.cursor().clip();
    if (drag && drag->currentFrame() == kBrushFrame) return ExpectedMove::drag(drag, picture);
    return ExpectedMove::tap(piece("iconMc"));
}

void ColourTracing::StopDragMc1() { m_app.cursor().putAway(kBrushParkX); }

// The plain tracing frame keeps the system pointer shown.
void ColourTracing::arm(int k) { m_trace.arm(row(k).arrowFrame, kTracingFrame); }

void ColourTracing::move() {
    m_trace.move([this](int arrowFrame) { complete(arrowFrame); });
}

void ColourTracing::complete(int arrowFrame) {
    m_app.cue("rollsound");
    // The picture is found from the arrow, not from the prompt: arrow frame 8 gives colour 3. It
    // plays from 3 because 2 is the painted picture at rest. Nothing here calls rewarded; the
    // course goes on when the picture's animation reaches its last frame. An arrow frame of no
    // colour starts no picture, but the cursor and the trace are still reset.
    if (int k = colourOfArrow(arrowFrame))
        if (Clip* picture = piece(row(k).picture)) picture->playFrom(3);
    StopDragMc1();
    m_trace.resetAfterTrace();
}

void ColourTracing::rewarded(int k) {
    m_app.counted(Measure::PicturesPainted);
    if (Clip* mark = piece(std::string("roundMc.") + row(k).mark)) {
        mark->setVisible(true);
        mark->playFrom(2);
    }
    m_app.voice().say(voiceId(VoiceFamily::Painted, k));
    const ColourRow& r = row(k);
    const bool last = k == int(kColours.size());
    if (!last) m_app.cursor().carry(kBrushFrame);  // the brush is back in hand (the pointer hidden)
    after(kRewardToNextMs, [this, k, last, praised = r.praised()] {
        if (last) end();
        else if (praised) praise(k);
        else prompt(k + 1);
    });
}

void ColourTracing::prompt(int k) {
    m_app.cue("cutsound");
    m_app.voice().prompt(voiceId(VoiceFamily::Paint, k));
    if (Clip* prompt = piece("drmM")) {
        prompt->goToAndStop(row(k).promptFrame(k));
        m_app.stage().motions().zoomIn(*prompt, 0.7);
    }
}

void ColourTracing::praise(int k) {
    m_app.cue("cutsound");
    m_app.voice().say(voiceId(Praise::Great));
    if (Clip* guide = piece("Modelk")) guide->goToAndStop(2);
    if (Clip* prompt = piece("drmM")) {
        prompt->goToAndStop(kPraisePromptFrame);
        m_app.stage().motions().zoomIn(*prompt, 0.7);
    }
    after(kPraiseMs, [this, k] { praiseEnds(k); });
}

void ColourTracing::praiseEnds(int k) {
    m_app.cue("cutsound");
    if (Clip* guide = piece("Modelk")) guide->goToAndStop(1);
    // The praise uses the same clip as the prompts, so it is closed before prompt puts the next
    // colour's frame on it 600 ms later.
    if (Clip* prompt = piece("drmM")) m_app.stage().motions().zoomOut(*prompt, 0.7);
    after(kPraiseEndToPromptMs, [this, k] { prompt(k + 1); });
}

void ColourTracing::end() {
    m_app.cue("cutsound");
    m_app.voice().say(voiceId(Praise::Great));
    if (Clip* badge = piece(layout().badge)) {
        badge->goToAndStop(2);  // the badge's enabler makes nextBut3 a button
        m_app.stage().motions().zoomIn(*badge, 0.7);
    }
}

}  // namespace ll::colours
