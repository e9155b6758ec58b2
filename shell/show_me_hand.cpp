// show_me_hand.cpp - the show-me hand.
#include "shell/show_me_hand.h"

#include "shell/main_class.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace ll {

namespace {
float distance(Point a, Point b) { return std::hypot(b.x - a.x, b.y - a.y); }
Point lerp(Point a, Point b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
// Gentle at both ends: the hand sets off and arrives slowly.
double smooth(double t) {
    t = std::clamp(t, 0.0, 1.0);
    return t * t * (3 - 2 * t);
}
}  // namespace

// -- one showing ----------------------------------------------------------------------------------

HandShowing::HandShowing(ExpectedMove::Kind kind, std::vector<Point> path) : m_kind(kind), m_path(std::move(path)) {
    for (size_t i = 1; i < m_path.size(); ++i) m_length += distance(m_path[i - 1], m_path[i]);
}

double HandShowing::moveMs() const {
    if (m_kind == ExpectedMove::Kind::Tap || m_path.size() < 2) return 0;
    return std::clamp(m_length / kSpeed * 1000, kLeastMoveMs, kMostMoveMs);
}

double HandShowing::durationMs() const {
    if (m_path.empty()) return 0;
    return kApproachMs + kPressMs + moveMs() + kHoldMs + kLiftMs + kFadeOutMs;
}

Point HandShowing::along(double share) const {
    double want = std::clamp(share, 0.0, 1.0) * m_length;
    for (size_t i = 1; i < m_path.size(); ++i) {
        const double d = distance(m_path[i - 1], m_path[i]);
        if (want <= d && d > 0) return lerp(m_path[i - 1], m_path[i], float(want / d));
        want -= d;
    }
    return m_path.back();
}

HandPose HandShowing::pose(double ms) const {
    HandPose p;
    if (m_path.empty()) return p;
    const Point start = m_path.front();
    const Point beside{start.x + kApproachDx, start.y + kApproachDy};
    double t = ms;
    if (t < kApproachMs) {
        p.at = lerp(beside, start, float(smooth(t / kApproachMs)));
        p.alpha = float(std::min(1.0, t / kFadeInMs));
        return p;
    }
    p.alpha = 1;
    t -= kApproachMs;
    if (t < kPressMs) {
        p.at = start;
        p.pressed = true;
        return p;
    }
    t -= kPressMs;
    const double move = moveMs();
    if (t < move) {
        p.at = along(smooth(t / move));
        p.pressed = true;
        return p;
    }
    t -= move;
    p.at = move > 0 ? m_path.back() : start;
    if (t < kHoldMs) {
        // A tap lifts at once; a drag or a trace holds at its end a moment first.
        p.pressed = move > 0;
        return p;
    }
    t -= kHoldMs;
    if (t < kLiftMs) return p;
    t -= kLiftMs;
    // It fades out drifting back a little, the way it came.
    const double out = std::min(1.0, t / kFadeOutMs);
    p.at = lerp(p.at, {p.at.x + kApproachDx * 0.3f, p.at.y + kApproachDy * 0.3f}, float(out));
    p.alpha = float(1 - out);
    return p;
}

// -- the hand on the page -------------------------------------------------------------------------

Clip* ShowMeHand::hand() const { return m_app.piece(kHand); }

void ShowMeHand::enter(const char* screen, MoveSource source) {
    m_screen = screen;
    m_source = std::move(source);
    m_goal = {};
    m_showings = m_wrongTries = 0;
    m_dueNow = false;
    m_waitFrom = m_app.stage().now();
    hide();
    tick();
}

double ShowMeHand::waitMs() const {
    return m_showings == 0 ? kFirstWaitMs : m_showings == 1 ? kSecondWaitMs : kLaterWaitMs;
}

bool ShowMeHand::suppressed() const {
    if (m_app.stage().pointerIsDown() || m_app.promotion().hold().held()) return true;
    const Clip* exit = m_app.piece("mcExitAnim");
    return exit && exit->visible();
}

void ShowMeHand::tick() {
    if (!m_screen || m_app.stage().screenLabel() != m_screen) return;
    const double now = m_app.stage().now();
    const ExpectedMove move = m_source ? m_source() : ExpectedMove{};
    if (!move.sameGoal(m_goal)) {
        // Something new to do: the showings are counted afresh.
        m_goal = move;
        m_showings = m_wrongTries = 0;
        m_dueNow = false;
        m_waitFrom = now;
        hide();
    }
    if (suppressed() || !move) {
        if (showing()) ++m_showings;
        hide();
        m_waitFrom = now;
    } else if (showing()) {
        const double ms = now - m_showingFrom;
        if (ms >= m_showing.durationMs()) {
            ++m_showings;
            hide();
            m_waitFrom = now;
        } else if (Clip* h = hand()) {
            const HandPose pose = m_showing.pose(ms);
            h->setX(pose.at.x);
            h->setY(pose.at.y);
            h->setAlpha(pose.alpha);
            h->goToAndStop(pose.pressed ? 2 : 1);
            if (Clip* ghost = h->child("handGhost")) ghost->setVisible(pose.pressed && m_carry > 0);
        }
    } else if (m_dueNow || now - m_waitFrom >= waitMs() - Stage::kDueToleranceMs) {
        show(move);
    }
    const double frameMs = 1000.0 / std::max(1, m_app.stage().frameRate());
    m_app.poll(m_screen, frameMs, [this] { tick(); }, [this] { return restsUntil(); });
}

double ShowMeHand::restsUntil() const {
    if (!m_screen || m_app.stage().screenLabel() != m_screen || showing() || m_dueNow) return -std::numeric_limits<double>::infinity();
    // Each look finds what the one before found until the wait is up (a child who has a move
    // to make and is free to make it), or for as long as there is no move (the wait starts over
    // from the look that finds one).
    const ExpectedMove move = m_source ? m_source() : ExpectedMove{};
    if (!move) return m_goal ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    if (!move.sameGoal(m_goal) || suppressed()) return -std::numeric_limits<double>::infinity();
    return m_waitFrom + waitMs() - Stage::kDueToleranceMs;
}

void ShowMeHand::pressed() {
    if (showing()) ++m_showings;
    hide();
    m_waitFrom = m_app.stage().now();
}

void ShowMeHand::wrongTry() {
    // Shown on the next frame, once the finger of a wrong tap is up again.
    if (++m_wrongTries >= 2) m_dueNow = true;
}

bool ShowMeHand::show(const ExpectedMove& move) {
    Clip* h = hand();
    std::vector<Point> path = pathOf(m_app.stage(), move);
    if (!h || path.empty()) return false;
    if (!move.sameGoal(m_goal)) {
        m_goal = move;
        m_showings = 0;
    }
    if (m_showings == 0 && m_promptAgain) m_promptAgain();
    m_wrongTries = 0;
    m_dueNow = false;
    m_showing = HandShowing(move.kind, std::move(path));
    m_showingFrom = m_app.stage().now();
    m_carry = 0;
    if (move.kind == ExpectedMove::Kind::Drag) {
        const Clip* piece = m_app.stage().resolve(move.piece);
        m_carry = move.carry ? move.carry : piece && piece == m_app.stage().followed() ? piece->currentFrame() : 0;
    }
    if (Clip* ghost = h->child("handGhost")) {
        ghost->setVisible(false);
        if (m_carry > 0) ghost->goToAndStop(m_carry);
    }
    const HandPose pose = m_showing.pose(0);
    h->setX(pose.at.x);
    h->setY(pose.at.y);
    h->setAlpha(pose.alpha);
    h->goToAndStop(1);
    h->setVisible(true);
    return true;
}

void ShowMeHand::hide() {
    m_showingFrom = -1;
    m_showing = {};
    if (Clip* h = hand()) h->setVisible(false);
}

}  // namespace ll
