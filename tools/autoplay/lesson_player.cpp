// lesson_player.cpp - what every lesson player shares.
#include "tools/autoplay/lesson_player.h"

#include "engine/stage/stage.h"

#include <cmath>

namespace ll {

namespace {
constexpr double kFrameMs = 1000.0 / 24;

Point centre(const Clip& c) { return c.bounds().centre(); }
Point lerp(Point a, Point b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
}  // namespace

bool settled(const Clip& c) {
    for (const Clip* p = &c; p; p = p->parent()) {
        const TransitionLook& look = p->look();
        if (!p->visible() || look.zoom < 1 || look.fade < 1 || look.photo < 1 || look.fly.x != 0 || look.fly.y != 0)
            return false;
    }
    return true;
}

std::string describe(const Clip* c) {
    if (!c) return "not there";
    std::string d = "frame " + std::to_string(c->currentFrame());
    d += c->visible() ? ", visible" : ", hidden";
    d += c->buttonMode() ? ", button" : ", no button";
    d += c->mouseEnabled() ? "" : ", no input";
    d += settled(*c) ? ", settled" : ", not settled";
    return d;
}

// Returns false so that a caller can write `return fail(...)`. Just the latest message is kept.
bool LessonPlayer::fail(const std::string& what) {
    m_failure = what;
    return false;
}

void LessonPlayer::frame() { m_s.wait(Scenario::Millis(kFrameMs)); }

bool LessonPlayer::waitFor(const std::string& what, const std::function<bool()>& ready, double limitMs) {
    for (double waited = 0; !ready(); waited += kFrameMs) {
        if (waited >= limitMs) return fail("waited in vain for " + what);
        frame();
    }
    return true;
}

bool LessonPlayer::live(const char* name) const {
    Clip* c = m_s.piece(name);
    return c && live(*c);
}

bool LessonPlayer::live(const Clip& c) const {
    if (!c.buttonMode() || !c.mouseEnabled() || !settled(c)) return false;
    // On the screen (not still sliding in from beyond its edge), and nothing in front of it (a
    // closing panel still covering it, say).
    std::optional<Point> at = m_s.pointOn(c);
    if (!at || at->x < 0 || at->y < 0 || at->x > Stage::kWidth || at->y > Stage::kHeight) return false;
    Clip* target = m_stage.targetAt(*at);
    for (; target; target = target->parent())
        if (target == &c) return true;
    return false;
}

bool LessonPlayer::press(const char* name) {
    // A child takes at least a frame to see what came up.
    frame();
    if (!waitFor(std::string("'") + name + "' to be live", [&] { return live(name); }))
        return fail(m_failure + " (it is " + describe(m_s.piece(name)) + ")");
    // A child presses a button that came sliding in once it has come to rest.
    for (int f = 0; f < 36; ++f) {
        Clip* c = m_s.piece(name);
        Point before = c ? centre(*c) : Point{};
        frame();
        c = m_s.piece(name);
        if (!c || (std::abs(centre(*c).x - before.x) < 0.5f && std::abs(centre(*c).y - before.y) < 0.5f)) break;
    }
    if (!live(name)) return press(name);
    m_s.tap(name);
    return true;
}

bool LessonPlayer::waitUntilLive(const char* name, double limitMs) {
    return waitFor(std::string("'") + name + "' to be live", [&] { return live(name); }, limitMs);
}

void LessonPlayer::drag(Point from, Point to, int moves) {
    m_s.pressAt(from);
    for (int i = 1; i <= moves; ++i) {
        frame();
        m_s.moveTo(lerp(from, to, float(i) / float(moves)));
    }
    m_s.releaseAt(to);
}

}  // namespace ll
