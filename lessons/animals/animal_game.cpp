// animal_game.cpp - the animal game.
#include "lessons/animals/animal_game.h"

#include "lessons/animals/animal_tables.h"
#include "shell/lesson_frame.h"
#include "shell/main_class.h"

namespace ll::animals {

namespace {
// How long the guide's message after stretches 1 and 3 stays up before funM3 and funM5 go on to
// their second half.
constexpr double kMessageMs = 2500;
}

AnimalGame::AnimalGame(MainClass& app, LessonFrame& frame)
    : Activity(app, activityLayout(kPage, 0, {"Modelk1", kGuideFigureX, kGuideFigureAwayX})),
      m_trace(app, "dragarr3", {kPenCursor, kToolCursor}, frame.starthit3, frame.drawing3) {}

void AnimalGame::registerSteps(const std::function<void(const char* name, std::function<void()> step)>& add) {
    // Every step of the game also waits for the game to be open.
    auto step = [&](const char* name, std::function<void()> fn) {
        add(name, [this, fn = std::move(fn)] {
            if (isOpen()) fn();
        });
    };
    step("funAk1", [this] { funAk1(); });
    step("funAk12", [this] { funAk12(); });
    step("funM2", [this] { armPen(2); });
    step("funM3", [this] { funM3(); });
    step("funMs3", [this] { funMs3(); });
    step("funMs33", [this] { offer(kToolTray); });
    step("funM4", [this] {
        if (Clip* guide = m_app.piece("dragarr3")) guide->goToAndStop(4);
    });
    step("funM5", [this] { funM5(); });
    step("funMs5", [this] { funMs5(); });
    step("funM6", [this] {
        armPen(5);
        if (int turn = turnOnStage()) care(turn, CareStep::Dry);
    });
    step("funM7", [this] { armPen(6); });
    for (int n = 1; n <= kTurns; ++n) {
        const TurnRow& row = kTurnRows[n - 1];
        step(row.messageStep, [this, n] {
            stopDrag();
            offer(thirdTray(n));
        });
        step(row.trayStep, [this, n] { turnTray(n); });
        step(row.endStep, [this, n] { turnEnd(n); });
    }
}

void AnimalGame::reset() {
    for (int& n : NumS) n = 0;
}

void AnimalGame::panelShows(Clip& panel) {
    for (const char* name : {"Modelk1", "ic2", "ic22", "NextButM"})
        if (Clip* c = panel.child(name)) c->setVisible(false);
    // The button is prepared while hidden; turnEnd then only has to choose its frame and show it.
    m_app.makeButton(panel.child("NextButM"));
}

void AnimalGame::parkTray() {
    if (Clip* tray = piece("iconMc1")) tray->setX(kTrayParkX);
}

void AnimalGame::stopDrag() {
    // The label test keeps a late timer or art callback from moving the cursor once another screen
    // is showing.
    if (m_app.stage().screenLabel() == kPage) m_app.cursor().putAway(kCursorParkX);
}

void AnimalGame::funAk1() {
    if (Clip* guide = piece("Modelk1")) guide->setX(kGuideFigureEnterX);
    guideComesIn("dressupsound");
    after(100, [this] { funAk12(); });
}

void AnimalGame::funAk12() {
    offer(kTurnRows[0].firstTray);
    for (const char* name : {"ic2", "ic22"})
        if (Clip* c = piece(name)) m_app.stage().motions().zoomIn(*c, 1);
}

void AnimalGame::offer(int frame) {
    Clip* tray = piece("iconMc1");
    if (!tray) return;
    m_app.cue("panel2sound");
    // What the tray offers is the care step the animal on the stage is asked for.
    const int turn = turnOnStage();
    if (turn && frame == kToolTray) care(turn, CareStep::Feed);
    else if (turn && frame == thirdTray(turn)) care(turn, CareStep::Wash);
    else if (turn && frame == lastTray(turn)) care(turn, CareStep::Dress);
    tray->goToAndStop(frame);
    m_app.stage().motions().slide(*tray, SlideAxis::X, kTrayX, 1);
    m_app.makeButton(tray);
}

// Translates the tray's frame into the drag cursor's frame. Frame 13 gives cursor 58 (turn 3's
// animal), frame 5 gives 47 (turn 2's third-step item), and frame 9 gives 51 with turn = 2 (its
// last item). A frame with no item leaves cursor at 0 and the press is ignored.
void AnimalGame::trayPressed(int trayFrame) {
    Clip* tray = piece("iconMc1");
    if (!tray) return;
    // What the tray offers on this frame: the cursor frame that carries it.
    int cursor = 0, turn = 0;
    for (int n = 1; n <= kTurns; ++n) {
        if (trayFrame == kTurnRows[n - 1].firstTray) cursor = kTurnRows[n - 1].firstCursor;
        if (trayFrame == thirdTray(n)) cursor = thirdCursor(n);
        // Only a last item sets turn, which selects the roundMc frame further down.
        if (trayFrame == lastTray(n)) cursor = lastCursor(n), turn = n;
    }
    if (trayFrame == kToolTray) cursor = kToolCursor;
    if (!cursor) return;
    m_app.cue("clicksound");
    tray->setButtonMode(false);
    // No press row and no case above matches frame 2, so neither a later branch of this press nor
    // a second press can take another item while the tray slides out.
    tray->goToAndStop(kUsedTray);
    m_app.cursor().carry(cursor);  // hides the system pointer
    m_app.stage().motions().slide(*tray, SlideAxis::X, kTrayParkX, 1);
    if (turnOfFirstCursor(cursor)) {
        // The previous turn's drop left ic2 on frame 2, so it goes back to frame 1 before the
        // basket inside it is looked up.
        if (Clip* stage = piece("ic2")) stage->goToAndStop(1);
        if (Clip* basket = piece("ic2.tin1")) basket->goToAndStop(2);
    } else if (cursor == kToolCursor) {
        // The tool is already on the cursor, so only the guide moves; armPen would ask for the pen
        // instead. Tracing guide frame 3 starts stretch 2.
        if (Clip* guide = m_app.piece("dragarr3")) guide->goToAndStop(3);
    } else if (Clip* target = m_app.piece("roundMc")) {
        // Third-step items share roundMc frame 2, while last items use frames 3 to 6, one per
        // turn.
        target->goToAndStop(turn ? lastTarget(turn) : kThirdTarget);
    }
}

// Handles the cursor frames of the three dragged items of a turn. The pen (25) and the second tool
// (45) match nothing and give false, so a release does not drop them here.
bool AnimalGame::drop(int cursorFrame) {
    const DragCursor& cursor = m_app.cursor();
    Clip* area = m_app.piece("roundMc.hitS");
    const bool overArea = area && cursor.over(*area);
    for (int n = 1; n <= kTurns; ++n) {
        if (cursorFrame != lastCursor(n) && cursorFrame != thirdCursor(n)) continue;
        if (!overArea) return false;  // it stays on the cursor
        m_app.cue("effectsound");
        stopDrag();
        if (Clip* target = m_app.piece("roundMc")) target->goToAndStop(1);
        // Cursor 51 is turn 2's last item and starts stretch 7; cursor 47 is its third-step item
        // and starts stretch 4.
        playStretch(cursorFrame == lastCursor(n) ? 7 : 4);
        return true;
    }
    const int turn = turnOfFirstCursor(cursorFrame);
    Clip* basket = piece("ic2.tin1");
    if (!turn || !basket || !cursor.over(*basket)) return false;
    m_app.cue("effectsound");
    stopDrag();
    if (Clip* stage = piece("ic2")) stage->goToAndStop(2);
    if (Clip* holder = piece("ic2.tin2")) holder->goToAndStop(turn);
    // Remembers the turn for funMs5, which runs after stretch 3 and has no turn in its name.
    NumS[turn - 1] = 1;
    after(800, [this] { armPen(2); });
    return true;
}

void AnimalGame::armPen(int guideFrame) {
    m_trace.arm(guideFrame, kPenCursor);  // the plain tracing frame keeps the system pointer
}

void AnimalGame::move() {
    m_trace.move([this](int guideFrame) { complete(guideFrame); });
}

// Looks up what the traced arrow does. Guide frame 3 starts stretch 2 and keeps the tool, because
// the arrow on frame 4 is traced with it too; frame 2 starts stretch 1 and puts the pen away.
void AnimalGame::complete(int guideFrame) {
    m_app.cue("rollsound");
    if (const ArrowRow* arrow = arrowOfGuideFrame(guideFrame)) {
        playStretch(arrow->stretch);
        if (arrow->putAway) stopDrag();
    }
    m_trace.resetAfterTrace();
}

ExpectedMove AnimalGame::expectedMove() const {
    if (ExpectedMove next = ExpectedMove::tap(piece("NextButM"))) return next;
    if (const Clip* message = piece("drmMsr"); message && message->visible() && message->currentFrame() != 1) return {};
    if (m_trace.cursorTracing()) return ExpectedMove::trace(m_app.piece("dragarr3"));
    Clip* drag = m_app.cursor().clip();
    const int carried = drag ? drag->currentFrame() : 1;
    if (turnOfFirstCursor(carried)) return ExpectedMove::drag(drag, piece("ic2.tin1"));
    for (int n = 1; n <= kTurns; ++n)
        if (carried == thirdCursor(n) || carried == lastCursor(n)) return ExpectedMove::drag(drag, m_app.piece("roundMc.hitS"));
    return ExpectedMove::tap(piece("iconMc1"));
}

Clip* AnimalGame::animation() const { return piece("ic2.tin2.a1"); }

void AnimalGame::playStretch(int stretch) {
    Clip* clip = animation();
    if (!clip) return;
    // Stretch 1 has no label, as stretchLabel(1) is empty, so it starts by frame number; stretch 4
    // plays from "a3".
    if (stretch == 1) clip->playFrom(2);
    else clip->playFrom(stretchLabel(stretch));
}

int AnimalGame::turnOnStage() const {
    Clip* stage = piece("ic2");
    Clip* holder = piece("ic2.tin2");
    if (!stage || stage->currentFrame() != 2 || !holder) return 0;
    const int turn = holder->currentFrame();
    return turn >= 1 && turn <= kTurns ? turn : 0;
}

void AnimalGame::care(int turn, CareStep step) { m_app.voice().prompt(voiceId(step, turn)); }

void AnimalGame::showMessage(int frame) {
    // Message 2 is the animal's "Yummy!".
    if (frame == 2) m_app.voice().say(voiceId(Praise::Yummy));
    if (Clip* guide = piece("Modelk1")) guide->goToAndStop(2);
    if (Clip* message = piece("drmMsr")) {
        message->goToAndStop(frame);
        m_app.stage().motions().zoomIn(*message, 0.7);
    }
}

void AnimalGame::endMessage() {
    for (const char* name : {"Modelk1", "drmMsr"})
        if (Clip* c = piece(name)) c->goToAndStop(1);
}

void AnimalGame::funM3() {
    m_app.cue("cutsound");
    showMessage(2);
    after(kMessageMs, [this] { funMs3(); });
}

void AnimalGame::funMs3() {
    endMessage();
    after(500, [this] { offer(kToolTray); });
}

void AnimalGame::funM5() {
    m_app.cue("cutsound");
    // The arrow on guide frame 4 leaves the second tool on the cursor, so it is put away here,
    // when stretch 3 has ended.
    stopDrag();
    showMessage(2);
    after(kMessageMs, [this] { funMs5(); });
}

// Finds the turn by the flag its animal's drop set, clears the flag and offers that turn's item:
// with NumS[2] set, tray frame 6. With no flag set it only ends the message.
void AnimalGame::funMs5() {
    endMessage();
    for (int n = 1; n <= kTurns; ++n) {
        if (NumS[n - 1] != 1) continue;
        NumS[n - 1] = 0;
        after(100, [this, n] {
            stopDrag();
            offer(thirdTray(n));
        });
        return;
    }
}

void AnimalGame::turnTray(int turn) { offer(lastTray(turn)); }

void AnimalGame::turnEnd(int turn) {
    m_app.counted(Measure::AnimalsCaredFor);
    if (turn == kTurns) {
        m_app.voice().say(voiceId(Praise::Great));
        if (Clip* badge = piece("drmMSr2")) {
            badge->goToAndStop(2);
            m_app.stage().motions().zoomIn(*badge, 0.7);
        }
        return;
    }
    if (Clip* guide = piece("Modelk1")) guide->goToAndStop(2);
    m_app.voice().say(voiceId(Praise::WellDone));
    if (Clip* message = piece("drmMsr")) {
        message->goToAndStop(2 + turn);
        m_app.stage().motions().zoomIn(*message, 0.7);
    }
    if (Clip* next = piece("NextButM")) {
        next->goToAndStop(turn);
        next->setVisible(true);
    }
}

// Takes the number of the turn just finished, which must be 1 to 3.
void AnimalGame::nextTurn(int turn) {
    MotionSystem& motions = m_app.stage().motions();
    m_app.cue("clicksound");
    if (Clip* next = piece("NextButM")) next->setVisible(false);
    if (Clip* clip = animation()) motions.zoomOut(*clip, 1);
    if (Clip* mark = piece(numbered("ic22.itm", turn))) mark->goToAndStop(2);
    if (Clip* message = piece("drmMsr")) motions.zoomOut(*message, 0.7);
    // The rows count from 0, so index turn is already the following turn: after turn 1, row 1
    // offers tray frame 12.
    offer(kTurnRows[turn].firstTray);
}

}  // namespace ll::animals
