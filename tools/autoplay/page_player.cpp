// page_player.cpp - what the lesson players share.
#include "tools/autoplay/page_player.h"

#include "engine/stage/stage.h"

#include <cmath>

namespace ll {

namespace {
constexpr int kMovesPerStroke = 8;

// What a piece shows of itself, for a message.
std::string describe(const Clip* c, bool settled) {
    if (!c) return "not there";
    std::string d = "frame " + std::to_string(c->currentFrame());
    d += c->visible() ? ", visible" : ", hidden";
    d += c->buttonMode() ? ", button" : ", no button";
    d += c->mouseEnabled() ? "" : ", no input";
    d += settled ? ", settled" : ", not settled";
    return d;
}

Point lerp(Point a, Point b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
}  // namespace

bool PagePlayer::settled(const Clip& c) {
    for (const Clip* p = &c; p; p = p->parent()) {
        const TransitionLook& look = p->look();
        if (!p->visible() || look.zoom < 1 || look.fade < 1 || look.photo < 1 || look.fly.x != 0 || look.fly.y != 0)
            return false;
    }
    return true;
}

Point PagePlayer::centre(const Clip& c) { return c.bounds().centre(); }

bool PagePlayer::fail(const std::string& what) {
    m_failure = what;
    return false;
}

bool PagePlayer::waitFor(const std::string& what, const std::function<bool()>& ready, double limitMs) {
    for (double waited = 0; !ready(); waited += kFrameMs) {
        if (waited >= limitMs) return fail("waited in vain for " + what);
        m_s.wait(Scenario::Millis(kFrameMs));
    }
    return true;
}

bool PagePlayer::live(const char* name) const {
    Clip* c = m_s.piece(name);
    if (!c || !c->buttonMode() || !c->mouseEnabled() || !settled(*c)) return false;
    // On the screen (not still sliding in from beyond its edge), and nothing in front of it (a
    // closing panel still covering it, say).
    std::optional<Point> at = m_s.pointOn(*c);
    if (!at || at->x < 0 || at->y < 0 || at->x > Stage::kWidth || at->y > Stage::kHeight) return false;
    Clip* target = m_stage.targetAt(*at);
    for (; target; target = target->parent())
        if (target == c) return true;
    return false;
}

bool PagePlayer::press(const char* name) {
    // A child takes at least a frame to see what came up.
    m_s.wait(Scenario::Millis(kFrameMs));
    if (!waitFor(std::string("'") + name + "' to be live", [&] { return live(name); }))
        return fail(m_failure + " (it is " + describe(m_s.piece(name), m_s.piece(name) && settled(*m_s.piece(name))) + ")");
    // A child presses a button that came sliding in once it has come to rest.
    for (int f = 0; f < 36; ++f) {
        Clip* c = m_s.piece(name);
        Point before = c ? centre(*c) : Point{};
        m_s.wait(Scenario::Millis(kFrameMs));
        c = m_s.piece(name);
        if (!c || (std::abs(centre(*c).x - before.x) < 0.5f && std::abs(centre(*c).y - before.y) < 0.5f)) break;
    }
    if (!live(name)) return press(name);
    m_s.tap(name);
    return true;
}

bool PagePlayer::waitUntilLive(const char* name, double limitMs) {
    return waitFor(std::string("'") + name + "' to be live", [&] { return live(name); }, limitMs);
}

std::optional<std::pair<Point, Point>> PagePlayer::checkpoints(const char* guide) const {
    Clip* arrow = m_s.piece(guide);
    Clip* start = arrow ? arrow->child("arrowhit1") : nullptr;
    Clip* end = arrow ? arrow->child("arrowhit4") : nullptr;
    if (!start || !end) return std::nullopt;
    return std::pair{centre(*start), centre(*end)};
}

bool PagePlayer::traceArrow(const char* guide, const std::function<bool()>& armed, bool lift) {
    auto points = checkpoints(guide);
    if (!points || !armed()) return fail("an arrow to trace, but none is armed");
    const int guideFrame = m_s.piece(guide)->currentFrame();
    auto taken = [&] {
        Clip* g = m_s.piece(guide);
        return !g || g->currentFrame() != guideFrame || !armed();
    };
    auto [a, b] = *points;
    m_s.pressAt(a);
    m_s.moveTo(a);
    // Along to the end, a frame between moves, and once there a little further on it; the
    // finger stops as soon as the arrow takes.
    for (int i = 1; i <= kMovesPerStroke + 1 && !taken(); ++i) {
        m_s.wait(Scenario::Millis(kFrameMs));
        m_s.moveTo(i <= kMovesPerStroke ? lerp(a, b, float(i) / kMovesPerStroke) : Point{b.x + 1, b.y});
    }
    if (lift) m_s.releaseAt(b);
    if (!taken()) return fail(std::string("the arrow on ") + guide + "'s frame " + std::to_string(guideFrame) + " did not take");
    return true;
}

void PagePlayer::carry(const char* name, Point to) {
    Clip* c = m_s.piece(name);
    if (!c) return;
    const Point from = centre(*c);
    m_s.pressAt(from);
    for (int i = 1; i <= kMovesPerStroke; ++i) {
        m_s.wait(Scenario::Millis(kFrameMs));
        m_s.moveTo(lerp(from, to, float(i) / kMovesPerStroke));
    }
    m_s.releaseAt(to);
}

}  // namespace ll
