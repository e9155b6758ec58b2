// stroke_tracing.cpp - the pens, the completion action and the reward of the letter lesson.
#include "lessons/letters/stroke_tracing.h"

#include "lessons/letters/row_activity.h"
#include "lessons/letters/letter_tables.h"
#include "shell/main_class.h"

namespace ll::letters {

namespace {
// Arms a pen on a guide frame, feeds pointer moves to the recogniser and, once a stroke is traced,
// works out from the guide frame alone which letter or sheet it belongs to. The stroke's animation
// starts, the pen and the recogniser are reset, and only then is the stroke counted. Snake and
// letter strokes have separate counters and reward pieces, chosen by one flag.
constexpr int kLetterPenFrame = 54;
constexpr double kRewardMs = 2700;

// The pieces each activity's reward shows.
struct RewardPieces {
    const char* figure;
    const char* bubble;
};
constexpr RewardPieces kSnakeReward{"panelMc4.Modelk", "panelMc4.drmMs"};
constexpr RewardPieces kLetterReward{"panelMc4.Modelk1", "panelMc4.drmMs1"};
}  // namespace

StrokeTracing::StrokeTracing(MainClass& app, LessonFrame& frame)
    : m_app(app), m_trace(app, "dragarr4", {DragCursor::kTracingFrame, kLetterPenFrame}, frame.starthit4, frame.drawing4) {}

void StrokeTracing::registerOperations(OperationRegistry& ops) {
    addPageStep(ops, m_app, "StopDragMc3", [this] { StopDragMc3(); });
    // The flag picks the activity: true is the snake's counter and pieces, false the letters'.
    addPageStep(ops, m_app, "countBFunc", [this] { countStroke(true); });
    addPageStep(ops, m_app, "countBFunc1", [this] { endReward(true); });
    addPageStep(ops, m_app, "countBFunc2", [this] { countStroke(false); });
    addPageStep(ops, m_app, "countBFunc3", [this] { endReward(false); });
}

void StrokeTracing::armLetterPen(int n, int guideFrame) {
    m_trace.arm(guideFrame, kLetterPenFrame);  // hides the system pointer
    if (Clip* letter = m_app.piece("dragMc.dr1")) letter->goToAndStop(n);
}

// The plain tracing frame keeps the system pointer.
void StrokeTracing::armSnakePen(int guideFrame) { m_trace.arm(guideFrame, DragCursor::kTracingFrame); }

void StrokeTracing::StopDragMc3() { m_app.cursor().putAway(kPenParkX); }

void StrokeTracing::putPenAway() { m_trace.putAway(kPenParkX); }

void StrokeTracing::move() {
    m_trace.move([this](int guideFrame) { complete(guideFrame); });
}

void StrokeTracing::complete(int guideFrame) {
    m_app.cue("rollsound");
    StrokeRef stroke = strokeOfGuideFrame(guideFrame);
    if (stroke.kind == StrokeRef::Kind::Letter) {
        Clip* letters = m_app.piece("panelMc4.letterMc");
        // The holder is put on the letter's frame before the clip is looked up among its children.
        if (letters) letters->goToAndStop(stroke.item);
        if (Clip* clip = letters ? letters->child(letterClipName(stroke.item)) : nullptr) {
            std::string label = letterStrokeLabel(stroke.item, stroke.stroke);
            // A stroke without a label plays its clip from frame 2.
            if (label.empty()) clip->playFrom(2);
            else clip->playFrom(label);
        }
    } else if (stroke.kind == StrokeRef::Kind::Sheet) {
        if (Clip* clip = m_app.piece("panelMc4.snakeLetter.clip")) clip->playFrom(sheetStrokeLabel(stroke.stroke));
    }
    StopDragMc3();
    // This sends the guide back to frame 1, so the stroke had to be worked out from its frame
    // earlier.
    m_trace.resetAfterTrace();
    // A guide frame that belongs to no stroke still sounds and resets the trace, but does not
    // count towards a reward.
    if (stroke.kind != StrokeRef::Kind::None) countStroke(stroke.kind == StrokeRef::Kind::Sheet);
}

void StrokeTracing::countStroke(bool snake) {
    int& count = snake ? countB : countB1;
    if (++count != 3) return;
    count = 0;
    m_app.cue("bubblesound");
    m_app.voice().say(voiceId(snake ? Praise::Super : Praise::Great));
    const RewardPieces& pieces = snake ? kSnakeReward : kLetterReward;
    if (Clip* figure = m_app.piece(pieces.figure)) figure->goToAndStop(2);
    if (Clip* bubble = m_app.piece(pieces.bubble)) {
        bubble->goToAndStop(2);
        m_app.stage().motions().zoomIn(*bubble, 0.7);
    }
    m_app.after(kPage, kRewardMs, [this, snake] { endReward(snake); });
}

void StrokeTracing::endReward(bool snake) {
    const RewardPieces& pieces = snake ? kSnakeReward : kLetterReward;
    // Only frames are set and no counter is touched, so the timer and the named step may both run
    // this.
    for (const char* name : {pieces.figure, pieces.bubble})
        if (Clip* c = m_app.piece(name)) c->goToAndStop(1);
}

}  // namespace ll::letters
