// lesson_player.cpp - what the lesson players share.
#include "platform/players/lesson_player.h"

#include "engine/stage/piece_lookup.h"
#include "engine/stage/stage.h"

#include <algorithm>
#include <cmath>

namespace ll {

namespace {
constexpr double kFrameMs = 1000.0 / 24;
constexpr int kMovesPerStroke = 8;

Point centre(const Clip& c) { return c.bounds().centre(); }

Point lerp(Point a, Point b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
}  // namespace

// What a piece shows of itself, for a message.
std::string describe(const Clip* c) {
    if (!c) return "not there";
    std::string d = "frame " + std::to_string(c->currentFrame());
    d += c->visible() ? ", visible" : ", hidden";
    d += c->buttonMode() ? ", button" : ", no button";
    d += c->mouseEnabled() ? "" : ", no input";
    d += settledOnScreen(*c) ? ", settled" : ", not settled";
    return d;
}

bool LessonPlayer::fail(const std::string& what) {
    m_failure = what;
    return false;
}

void LessonPlayer::aFrame() { m_s.wait(Scenario::Millis(kFrameMs)); }

bool LessonPlayer::waitFor(const std::string& what, const std::function<bool()>& ready, double limitMs) {
    for (double waited = 0; !ready(); waited += kFrameMs) {
        if (waited >= limitMs) return fail("waited in vain for " + what);
        aFrame();
    }
    return true;
}

bool LessonPlayer::live(const char* name) const {
    Clip* c = m_s.piece(name);
    return c && live(*c);
}

bool LessonPlayer::live(const Clip& c) const {
    if (!c.buttonMode() || !c.mouseEnabled() || !settledOnScreen(c)) return false;
    // On the screen (not still sliding in from beyond its edge), and nothing in front of it (a
    // closing panel still covering it, say).
    std::optional<Point> at = m_s.pointOn(c);
    if (!at || at->x < 0 || at->y < 0 || at->x > Stage::kWidth || at->y > Stage::kHeight) return false;
    Clip* target = m_stage.targetAt(*at);
    for (; target; target = target->parent())
        if (target == &c) return true;
    return false;
}

bool LessonPlayer::stuckOnce() {
    if (!onHand || m_handSeen) return true;
    m_handSeen = true;
    // Well past the first wait and into the showing: a tap as the hand presses, a drag a second
    // on, the hand carrying its see-through piece half way.
    int pressed = 0;
    if (!waitFor("the show-me hand", [&] {
            Clip* hand = m_s.piece("handMc");
            Clip* ghost = m_s.piece("handMc.handGhost");
            if (!hand || !hand->visible() || hand->currentFrame() != 2) return false;
            return ++pressed >= (ghost && ghost->visible() ? 24 : 4);
        }, 9000))
        return false;
    onHand(m_s.screen());
    return true;
}

void LessonPlayer::drag(Point from, Point to, int moves) {
    if (!stuckOnce()) return;
    m_s.pressAt(from);
    for (int i = 1; i <= moves; ++i) {
        aFrame();
        m_s.moveTo(lerp(from, to, float(i) / float(moves)));
    }
    m_s.releaseAt(to);
}

bool LessonPlayer::playInTurn(const Activity& first, const Activity& second, const char* done) {
    return first.play() && press(first.next) && second.play() && press(second.next) && press(done);
}

bool LessonPlayer::tapWhenLive(const char* name) {
    aFrame();
    if (!waitFor(std::string("'") + name + "' to be live", [&] { return live(name); }))
        return fail(m_failure + " (it is " + describe(m_s.piece(name)) + ")");
    // A child presses a button that came sliding in once it has come to rest.
    for (int f = 0; f < 36; ++f) {
        Clip* c = m_s.piece(name);
        Point before = c ? centre(*c) : Point{};
        aFrame();
        c = m_s.piece(name);
        if (!c || (std::abs(centre(*c).x - before.x) < 0.5f && std::abs(centre(*c).y - before.y) < 0.5f)) break;
    }
    if (!live(name)) return tapWhenLive(name);
    // A move inside an activity, not a way into or out of one.
    const std::string_view n(name);
    const bool move = n.substr(0, 6) != "things" && n.substr(0, 4) != "next" && n.substr(0, 2) != "Mc" && n != "playbut" &&
                      n != "replayBut" && n.substr(0, 7) != "menuBut";
    if (move && !stuckOnce()) return false;
    if (move && !live(name)) return tapWhenLive(name);
    m_s.tap(name);
    return true;
}

bool LessonPlayer::waitUntilArmed(double limitMs) {
    return waitFor("an arrow to be armed", [&] { return armed(); }, limitMs);
}

bool LessonPlayer::waitUntilLive(const char* name, double limitMs) {
    return waitFor(std::string("'") + name + "' to be live", [&] { return live(name); }, limitMs);
}

bool LessonPlayer::armed() const {
    if (!m_guide) return false;
    Clip* guide = m_s.piece(m_guide);
    Clip* pen = m_s.piece("dragMc");
    return guide && pen && guide->currentFrame() != 1 &&
           std::find(m_tracingFrames.begin(), m_tracingFrames.end(), pen->currentFrame()) != m_tracingFrames.end();
}

std::optional<std::pair<Point, Point>> LessonPlayer::checkpoints() const {
    Clip* start = m_s.piece(std::string(m_guide) + ".arrowhit1");
    Clip* end = m_s.piece(std::string(m_guide) + ".arrowhit4");
    if (!armed() || !start || !end) return std::nullopt;
    return std::pair{centre(*start), centre(*end)};
}

bool LessonPlayer::traceArmedStroke(bool lift) {
    auto points = checkpoints();
    if (!points) return fail("an arrow to trace, but none is armed");
    const int guideFrame = m_s.piece(m_guide)->currentFrame();
    auto taken = [&] {
        Clip* guide = m_s.piece(m_guide);
        return !guide || guide->currentFrame() != guideFrame || !armed();
    };
    auto [a, b] = *points;
    m_s.pressAt(a);
    m_s.moveTo(a);
    // Along to the end, a frame between moves, and once there a little further on it; the
    // finger stops as soon as the arrow takes.
    for (int i = 1; i <= kMovesPerStroke + 1 && !taken(); ++i) {
        aFrame();
        m_s.moveTo(i <= kMovesPerStroke ? lerp(a, b, float(i) / kMovesPerStroke) : Point{b.x + 1, b.y});
    }
    if (lift) m_s.releaseAt(b);
    if (!taken()) return fail("the arrow on guide frame " + std::to_string(guideFrame) + " did not take");
    ++m_strokes;
    if (onStrokeTraced) onStrokeTraced(guideFrame);
    return true;
}

}  // namespace ll
