// letter_activity.cpp - the letter activity.
#include "lessons/letters/letter_activity.h"

#include "lessons/letters/letter_tables.h"
#include "shell/main_class.h"

namespace ll::letters {

namespace {
const RowLayout kLetterLayout{
    activityLayout(kPage, 1, {"Modelk1", kGuideFigureX, kGuideFigureAwayX}),
    "drmMs1", "itemS", "letterMc", 0.7, "nextarrow1", "funAY2", "funAM",
};
constexpr double kNextLetterDelayMs = 200;
}  // namespace

LetterActivity::LetterActivity(MainClass& app, StrokeTracing& tracing) : RowActivity(app, kLetterLayout), m_tracing(tracing) {}

void LetterActivity::registerOperations(OperationRegistry& ops) {
    registerOpeningSteps(ops);
    for (int n = 1; n <= int(kLetters.size()); ++n) {
        const LetterRow& row = kLetters[size_t(n - 1)];
        addPageStep(ops, m_app, row.showStep, [this, n] { show(n); });
        // Z alone ends the activity at its last stop; the other letters bring up the next arrow.
        addStopSteps(ops, m_app, row.stops, row.strokes, [this, n](int k) { armStroke(n, k); },
                     [this, n] { n < int(kLetters.size()) ? letterDone(n) : lettersDone(); });
    }
}

void LetterActivity::groupPressed(Clip& button, int k) {
    // k is 1-based and the table 0-based: k = 3 reads kGroups[2], which starts at letter 15.
    const LetterGroup& group = kGroups[size_t(k - 1)];
    if (k > 1)
        if (Clip* letters = piece("letterMc")) letters->goToAndStop(group.first);
    rowButtonPressed(button, group.showDelayMs, [this, n = group.first] { show(n); });
}

void LetterActivity::show(int n) {
    if (!isOpen()) return;
    Clip* panel = m_app.piece(kPanel);
    if (n == 1 && (!panel || panel->currentFrame() != 3)) return;
    MotionSystem& motions = m_app.stage().motions();
    m_app.cue("effectsound");
    if (Clip* letters = piece("letterMc")) {
        letters->goToAndStop(n);
        motions.fadeIn(*letters, 0.7);
    }
    if (Clip* pen = piece("iconMc2")) {
        if (n == 1) pen->setX(kPenButtonEnterX);
        // Frame 2 is the taken pen, so letters from B on sit one frame higher: A shows 1, B 3 and
        // Z 27. penPressed reverses this mapping, so the two must change together.
        pen->goToAndStop(n == 1 ? 1 : n + 1);
        motions.slide(*pen, SlideAxis::X, kPenButtonX, 1);
        m_app.makeButton(pen);
    }
}

void LetterActivity::penPressed(Clip& button) {
    const int n = button.currentFrame() == 1 ? 1 : button.currentFrame() - 1;
    m_app.cue("clicksound");
    button.setButtonMode(false);
    button.goToAndStop(2);
    m_tracing.armLetterPen(n, kLetters[size_t(n - 1)].guides[0]);
    m_app.voice().prompt(voiceId(VoiceFamily::Letter, n));
    m_app.stage().motions().slide(button, SlideAxis::X, kPenButtonAsideX, 1);
}

void LetterActivity::armStroke(int n, int k) {
    if (!isOpen()) return;
    m_tracing.armLetterPen(n, kLetters[size_t(n - 1)].guides[k]);
}

void LetterActivity::letterDone(int n) {
    m_app.voice().say(voiceId(VoiceFamily::LetterWord, n));
    m_app.counted(Measure::LettersTraced);
    showNextArrow(n);
}

void LetterActivity::nextArrowPressed(int n) {
    const LetterGroup& group = kGroups[size_t(groupOf(n))];
    if (n < group.last) {
        m_app.cue("clicksound");
        if (Clip* arrow = piece("nextarrow1")) arrow->setVisible(false);
        if (Clip* letters = piece("letterMc")) {
            m_app.stage().motions().fadeOut(*letters, 0.7);
            letters->goToAndStop(n + 1);
        }
        // The show step's fade-in takes the place of the fade-out, which is still running.
        after(kNextLetterDelayMs, [this, n] { show(n + 1); });
        return;
    }
    if (n == kGroups[0].last)
        if (Clip* skip = piece("skipbtn")) {
            // Showing the button is not enough, because the panel's frame 3 script has parked it
            // at kSkipParkX.
            skip->setVisible(true);
            skip->setX(kSkipX);
        }
    // groupOf is 0-based and row buttons count from 1: letter 14 is in group 1, so button 2 is
    // marked done.
    backToRow(groupOf(n) + 1);
}

void LetterActivity::lettersDone() {
    if (!isOpen()) return;
    m_app.voice().say(voiceId(VoiceFamily::LetterWord, int(kLetters.size())));
    m_app.counted(Measure::LettersTraced);  // the last letter, Z
    if (Clip* bubble = piece("drmMs1")) bubble->setVisible(false);
    showEndBadge();
}

}  // namespace ll::letters
