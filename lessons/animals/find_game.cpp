// find_game.cpp - the find-the-place game.
#include "lessons/animals/find_game.h"

#include "lessons/animals/animal_tables.h"
#include "shell/lesson.h"
#include "shell/press_table.h"
#include "shell/main_class.h"

#include <string>

namespace ll::animals {

namespace {
std::string placeName(int n) { return numbered("b", n); }
// The two boxes take turns as the shown page and the incoming one, so code here must not assume
// which of them is on view.
constexpr const char* kBoxes[] = {"boxMc.boxMc1", "boxMc.boxMc2"};
}  // namespace

FindGame::FindGame(MainClass& app)
    : Activity(app, activityLayout(kPage, 1, {"Modelk", kGuideFigureX, kGuideFigureAwayX})) {}

void FindGame::bind(Stage& stage, const Library& library) {
    const ClipDef* box = placedOnScreen(library, kPage, std::string(kPanel) + ".boxMc.boxMc1");
    if (!box) return;
    // Each page frame fills in its found places again when it is shown, so turning back to a page
    // keeps its progress visible.
    for (int p = 1; p <= kViewerPages; ++p) stage.bindFrameScript(*box, p, [this](Clip& b) { restorePlaces(b); });
}

void FindGame::reset() {
    // Flags and count are cleared together, because a right drop sets one and raises the other.
    for (int& n : Num) n = 0;
    countFind = 0;
}

void FindGame::restorePlaces(Clip& box) {
    const int p = box.currentFrame();
    // Each page holds three places, the inverse of pageOf: page 2 covers n = 4 to 6.
    for (int n = 3 * p - 2; n <= 3 * p; ++n)
        if (Num[n - 1] == 1)
            if (Clip* place = box.child(placeName(n))) place->goToAndStop(2);
}

void FindGame::panelShows(Clip& panel) {
    for (const PageTurn& t : kPageTurns) m_app.makeButton(panel.child(t.button));
    if (Clip* guide = panel.child("Modelk")) guide->setVisible(false);
}

void FindGame::stopDrag() {
    if (m_app.stage().screenLabel() == kPage) m_app.cursor().putAway(kCursorParkX);
}

void FindGame::funAk2() {
    if (Clip* guide = piece("Modelk")) guide->setX(kGuideFigureEnterX);
    guideComesIn(nullptr);
    Clip* panel = m_app.piece(kPanel);
    // The pieces are made buttons only while the panel is on this game's frame.
    if (!panel || panel->currentFrame() != 2) return;
    for (int n = 1; n <= kPieces; ++n) m_app.makeButton(panel->child(numbered("bb", n)));
}

void FindGame::pickUp(Clip& pressed) {
    const int n = familyNumber(pressed.name(), "bb");
    m_app.cue("rollsound");
    m_app.voice().say(voiceId(VoiceFamily::Piece, n));
    m_app.cursor().carry(pieceCursor(n));  // hides the system pointer
    pressed.setVisible(false);
}

// The comparison is exact, so a box in the middle of a slide does not count as home.
bool FindGame::atHome(const Clip& box) const { return box.x() == kHomeX && box.y() == kHomeY; }

bool FindGame::inWindow(const Clip& box, const Clip& place) const {
    if (!box.visible() || !box.parent()) return false;
    const Point home = box.parent()->localToGlobal({kHomeX, kHomeY});
    const Point now = box.parent()->localToGlobal({box.x(), box.y()});
    const Rect b = box.bounds();
    const Rect window = Rect::fromXYWH(b.x0 + home.x - now.x, b.y0 + home.y - now.y, b.width(), b.height());
    return window.contains(place.bounds().centre());
}

bool FindGame::rightPlace(Clip* box, int n) const {
    if (!box || box->currentFrame() != pageOf(n) || box->x() != kHomeX) return false;
    Clip* place = box->child(placeName(n));
    return place && inWindow(*box, *place) && m_app.cursor().over(*place);
}

bool FindGame::drop(int cursorFrame) {
    const int n = cursorFrame - 25;
    if (n < 1 || n > kPieces) return false;
    Clip* boxes[] = {piece(kBoxes[0]), piece(kBoxes[1])};
    const bool right = rightPlace(boxes[0], n) || rightPlace(boxes[1], n);
    if (!right) {
        m_app.cue("wrongsound");
        stopDrag();
        if (Clip* back = piece(numbered("bb", n))) back->setVisible(true);
        m_app.lessons().hand().wrongTry();
        return true;
    }
    m_app.cue("effectsound");
    stopDrag();
    for (Clip* box : boxes) {
        if (!box || box->currentFrame() != pageOf(n)) continue;
        if (Clip* place = box->child(placeName(n))) {
            place->goToAndStop(2);
            m_app.stage().motions().zoomIn(*place, 1.5, Easing::ElasticOut);
        }
    }
    Num[n - 1] = 1;
    CountFindMc();
    return true;
}

ExpectedMove FindGame::expectedMove() const {
    if (countFind >= kPieces) return {};
    if (const Clip* praise = piece("drmMs"); praise && praise->currentFrame() == 2) return {};
    Clip* one = piece(kBoxes[0]);
    Clip* two = piece(kBoxes[1]);
    Clip* shown = one && atHome(*one) ? one : two && atHome(*two) ? two : nullptr;
    if (!shown) return {};
    const int p = shown->currentFrame();
    if (Clip* drag = m_app.cursor().clip(); drag && drag->currentFrame() > pieceCursor(0) &&
                                            drag->currentFrame() <= pieceCursor(kPieces)) {
        const int n = drag->currentFrame() - pieceCursor(0);
        if (pageOf(n) == p) return ExpectedMove::drag(drag, shown->child(placeName(n)));
    }
    for (int n = 3 * p - 2; n <= 3 * p && p <= kViewerPages; ++n) {
        Clip* bb = piece(numbered("bb", n));
        if (Num[n - 1] == 0 && bb && bb->visible()) return ExpectedMove::drag(bb, shown->child(placeName(n)), pieceCursor(n));
    }
    return ExpectedMove::tap(piece(kPageTurns[0].button));
}

void FindGame::CountFindMc() {
    ++countFind;
    m_app.counted(Measure::PlacesFound);
    MotionSystem& motions = m_app.stage().motions();
    if (countFind == kPieces) {
        m_app.cue("cutsound");
        m_app.voice().say(voiceId(Praise::Great));
        for (const PageTurn& t : kPageTurns)
            if (Clip* b = piece(t.button)) b->setVisible(false);
        if (Clip* badge = piece("drmMS2")) {
            badge->goToAndStop(2);
            motions.zoomIn(*badge, 0.7);
        }
        return;
    }
    if (countFind % 3 != 0) return;
    m_app.cue("cutsound");
    m_app.voice().say(voiceId(Praise::Great));
    if (Clip* guide = piece("Modelk")) guide->goToAndStop(2);
    if (Clip* praise = piece("drmMs")) {
        praise->goToAndStop(2);
        motions.zoomIn(*praise, 0.7);
    }
    m_app.after(kPage, kPraiseMs, [this] { CountFindMc1(); });
}

void FindGame::CountFindMc1() {
    for (const char* name : {"Modelk", "drmMs"})
        if (Clip* c = piece(name)) c->goToAndStop(1);
}

void FindGame::selectclick(Event& e) {
    // The page-turn buttons are the panel's own: other pages name other pieces v1 .. v4.
    if (!e.target || !e.target->parent() || e.target->parent()->name() != kPanel) return;
    const PageTurn* turn = pageTurnOf(e.target->name());
    if (!turn) return;
    m_app.cue("dressupsound");
    Clip* one = piece(kBoxes[0]);
    Clip* two = piece(kBoxes[1]);
    if (!one || !two) return;
    // The box at rest is the shown page A and the other one comes in as B.
    Clip* a = atHome(*one) ? one : atHome(*two) ? two : nullptr;
    if (!a) return;  // a turn is still under way
    Clip* b = a == one ? two : one;
    MotionSystem& motions = m_app.stage().motions();
    // B gets its starting place and page before it is made visible, so it does not appear with an
    // old page. For v2 from page 1 it starts at x = -280 on frame 6.
    b->setX(turn->bFromX);
    b->setY(turn->bFromY);
    b->goToAndStop(turnedPage(a->currentFrame(), turn->step));
    b->setVisible(true);
    const SlideAxis axis = turn->vertical ? SlideAxis::Y : SlideAxis::X;
    motions.slide(*a, axis, turn->aTo, kPageTurnSeconds);
    motions.slide(*b, axis, turn->bTo, kPageTurnSeconds);
    // Once the turn is over, the box that went out is hidden (unless another turn began): a
    // frame after the slides end, since timers run before the frame's motions.
    const int out = a == one ? 0 : 1;
    // The wait is 700 ms plus one frame at 24 per second, about 742 ms. The boxes are looked up
    // again by index when the timer runs. If a new turn has begun, the shown box has left home and
    // the test fails, so a box still in use is not hidden.
    after(kPageTurnSeconds * 1000 + 1000.0 / 24, [this, out] {
        Clip* gone = piece(kBoxes[out]);
        Clip* shown = piece(kBoxes[1 - out]);
        if (gone && shown && atHome(*shown) && !atHome(*gone)) gone->setVisible(false);
    });
}

}  // namespace ll::animals
