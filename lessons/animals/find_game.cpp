// find_game.cpp - the find-the-place game.
#include "lessons/animals/find_game.h"

#include "lessons/animals/animal_tables.h"
#include "shell/main_class.h"

#include <string>

namespace ll::animals {

namespace {
std::string placeName(int n) { return "b" + std::to_string(n); }
constexpr const char* kBoxes[] = {"boxMc.boxMc1", "boxMc.boxMc2"};
}  // namespace

void FindGame::registerOperations(OperationRegistry& ops) {
    addPageStep(ops, m_app, "funAk2", [this] { funAk2(); });
    addPageStep(ops, m_app, "CountFindMc", [this] { CountFindMc(); });
    addPageStep(ops, m_app, "CountFindMc1", [this] { CountFindMc1(); });
}

void FindGame::bind(Stage& stage, const ClipDef& panel) {
    const ClipDef* viewer = placedIn(panel, 2, "boxMc");
    const ClipDef* box = viewer ? placedIn(*viewer, 1, "boxMc1") : nullptr;
    if (!box) return;
    for (int p = 1; p <= kPages; ++p) stage.bindFrameScript(*box, p, [this](Clip& b) { restorePlaces(b); });
}

void FindGame::reset() {
    for (int& n : Num) n = 0;
    countFind = 0;
}

void FindGame::restorePlaces(Clip& box) {
    const int p = box.currentFrame();
    for (int n = 3 * p - 2; n <= 3 * p; ++n)
        if (Num[n - 1] == 1)
            if (Clip* place = box.child(placeName(n))) place->goToAndStop(2);
}

void FindGame::panelShows(Clip& panel) {
    for (const PageTurn& t : kPageTurns) m_app.makeButton(panel.child(t.button));
    if (Clip* guide = panel.child("Modelk")) guide->setVisible(false);
}

void FindGame::funAk2() {
    if (Clip* guide = panelPiece(m_app, "Modelk")) {
        guide->setVisible(true);
        guide->setX(kGuideFigureEnterX);
        m_app.stage().motions().slide(*guide, SlideAxis::X, kGuideFigureX, 1);
    }
    Clip* panel = m_app.piece(kPanel);
    if (!panel || panel->currentFrame() != 2) return;
    for (int n = 1; n <= kPieces; ++n) m_app.makeButton(panel->child("bb" + std::to_string(n)));
}

void FindGame::pickUp(Clip& piece) {
    const int n = std::stoi(piece.name().substr(2));
    m_app.cue("rollsound");
    m_app.startCarrying(pieceCursor(n));  // hides the system pointer
    piece.setVisible(false);
}

bool FindGame::atHome(const Clip& box) const { return box.x() == kHomeX && box.y() == kHomeY; }

bool FindGame::rightPlace(Clip* box, int n) const {
    Clip* hit = m_app.piece("dragMc.hitMc");
    if (!box || !hit || box->currentFrame() != pageOf(n) || box->x() != kHomeX) return false;
    Clip* place = box->child(placeName(n));
    return place && hit->hitTest(*place);
}

bool FindGame::drop(int cursorFrame) {
    const int n = cursorFrame - 25;
    if (n < 1 || n > kPieces) return false;
    Clip* boxes[] = {panelPiece(m_app, kBoxes[0]), panelPiece(m_app, kBoxes[1])};
    const bool right = rightPlace(boxes[0], n) || rightPlace(boxes[1], n);
    if (!right) {
        m_app.cue("wrongsound");
        stopDrag(m_app);
        if (Clip* piece = panelPiece(m_app, "bb" + std::to_string(n))) piece->setVisible(true);
        return true;
    }
    m_app.cue("effectsound");
    stopDrag(m_app);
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

void FindGame::CountFindMc() {
    ++countFind;
    MotionSystem& motions = m_app.stage().motions();
    if (countFind == kPieces) {
        m_app.cue("cutsound");
        for (const PageTurn& t : kPageTurns)
            if (Clip* b = panelPiece(m_app, t.button)) b->setVisible(false);
        if (Clip* badge = panelPiece(m_app, "drmMS2")) {
            badge->goToAndStop(2);
            motions.zoomIn(*badge, 0.7);
        }
        return;
    }
    if (countFind % 3 != 0) return;
    m_app.cue("cutsound");
    if (Clip* guide = panelPiece(m_app, "Modelk")) guide->goToAndStop(2);
    if (Clip* praise = panelPiece(m_app, "drmMs")) {
        praise->goToAndStop(2);
        motions.zoomIn(*praise, 0.7);
    }
    m_app.after(kPage, kPraiseMs, [this] { CountFindMc1(); });
}

void FindGame::CountFindMc1() {
    for (const char* name : {"Modelk", "drmMs"})
        if (Clip* c = panelPiece(m_app, name)) c->goToAndStop(1);
}

void FindGame::selectclick(Event& e) {
    // The page-turn buttons are the panel's own: other pages name other pieces v1 .. v4.
    if (!e.target || !e.target->parent() || e.target->parent()->name() != kPanel) return;
    const PageTurn* turn = pageTurnOf(e.target->name());
    if (!turn) return;
    m_app.cue("dressupsound");
    Clip* one = panelPiece(m_app, kBoxes[0]);
    Clip* two = panelPiece(m_app, kBoxes[1]);
    if (!one || !two) return;
    Clip* a = atHome(*one) ? one : atHome(*two) ? two : nullptr;
    if (!a) return;  // a turn is still under way
    Clip* b = a == one ? two : one;
    MotionSystem& motions = m_app.stage().motions();
    b->setX(turn->bFromX);
    b->setY(turn->bFromY);
    b->goToAndStop(turnedPage(a->currentFrame(), turn->step));
    b->setVisible(true);
    const SlideAxis axis = turn->vertical ? SlideAxis::Y : SlideAxis::X;
    motions.slide(*a, axis, turn->aTo, kPageTurnSeconds);
    motions.slide(*b, axis, turn->bTo, kPageTurnSeconds);
    // Once the turn is over, the box that went out is hidden (unless another turn began).
    const int out = a == one ? 0 : 1;
    after(kPageTurnSeconds * 1000, [this, out] {
        Clip* gone = panelPiece(m_app, kBoxes[out]);
        Clip* shown = panelPiece(m_app, kBoxes[1 - out]);
        if (gone && shown && atHome(*shown) && !atHome(*gone)) gone->setVisible(false);
    });
}

}  // namespace ll::animals
