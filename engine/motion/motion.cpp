// motion.cpp - running slides and transitions.
#include "engine/motion/motion.h"

#include <algorithm>
#include <cmath>

namespace ll {

MotionSystem::MotionSystem(std::function<Clip*(ClipId)> resolve, Rect screen, std::function<double()> now)
    : m_resolve(std::move(resolve)), m_screen(screen), m_clock(std::move(now)) {}

namespace {
// How far before its end time a frame step may come and still end a motion: rounding alone.
constexpr double kToleranceMs = 1e-3;
}  // namespace

void MotionSystem::replaceOthers(const Motion& m) {
    // The one rule of replacement: one started motion per (clip, kind); the old one is dropped
    // unfinished.
    std::erase_if(m_motions, [&](const Motion& o) { return o.started && o.id != m.id && o.clip == m.clip && o.kind == m.kind; });
}

MotionId MotionSystem::start(Clip& clip, Kind kind, double seconds, Easing easing, double delayMs) {
    Motion m;
    m.id = MotionId{m_nextId++};
    m.kind = kind;
    m.clip = clip.id();
    m.startMs = m_clock();
    m.delayMs = std::max(0.0, delayMs);
    m.durationMs = std::max(0.0, seconds * 1000);
    m.easing = easing;
    // A delayed motion waits: it takes the running one's place when its delay ends.
    m.started = m.delayMs <= 0;
    if (m.started) replaceOthers(m);
    m_motions.push_back(m);
    return m.id;
}

MotionId MotionSystem::slide(Clip& clip, SlideAxis axis, float to, double seconds, Easing easing, double delaySeconds,
                            std::function<void()> onComplete) {
    MotionId id = start(clip, axis == SlideAxis::X ? Kind::SlideX : Kind::SlideY, seconds, easing, delaySeconds * 1000);
    Motion& m = m_motions.back();
    m.from = axis == SlideAxis::X ? clip.x() : clip.y();  // a delayed slide takes it again when it starts
    m.to = to;
    m.onComplete = std::move(onComplete);
    return id;
}

void MotionSystem::startDelayed(double nowMs) {
    std::vector<MotionId> due;
    for (const Motion& m : m_motions)
        if (!m.started && nowMs - m.startMs + kToleranceMs >= m.delayMs) due.push_back(m.id);
    for (MotionId id : due) {
        auto it = std::find_if(m_motions.begin(), m_motions.end(), [id](const Motion& m) { return m.id == id; });
        if (it == m_motions.end()) continue;
        Clip* clip = m_resolve(it->clip);
        if (!clip) continue;  // dropped by advance()
        it->started = true;
        it->startMs += it->delayMs;
        it->delayMs = 0;
        it->from = it->kind == Kind::SlideX ? clip->x() : clip->y();  // only slides have a delay
        Motion started = *it;
        replaceOthers(started);
    }
}

// An "in" transition shows the clip at once, with the look of its first instant, so that it
// never flashes up at full size or opacity for a frame.
MotionId MotionSystem::startIn(Clip& clip, Kind kind, double seconds, Easing easing) {
    MotionId id = start(clip, kind, seconds, easing);
    clip.setVisible(true);
    apply(clip, m_motions.back(), 0);
    return id;
}

MotionId MotionSystem::startOut(Clip& clip, Kind kind, double seconds, Easing easing) {
    MotionId id = start(clip, kind, seconds, easing);
    m_motions.back().out = true;
    return id;
}

MotionId MotionSystem::zoomIn(Clip& clip, double seconds, Easing easing) { return startIn(clip, Kind::Zoom, seconds, easing); }
MotionId MotionSystem::zoomOut(Clip& clip, double seconds, Easing easing) { return startOut(clip, Kind::Zoom, seconds, easing); }
MotionId MotionSystem::photo(Clip& clip, double seconds, Easing easing) { return startIn(clip, Kind::Photo, seconds, easing); }
MotionId MotionSystem::fadeIn(Clip& clip, double seconds, Easing easing) { return startIn(clip, Kind::Fade, seconds, easing); }
MotionId MotionSystem::fadeOut(Clip& clip, double seconds, Easing easing) { return startOut(clip, Kind::Fade, seconds, easing); }

MotionId MotionSystem::flyIn(Clip& clip, int startPoint, double seconds, Easing easing) {
    // The offset is measured with the clip at its placed position.
    clip.look().fly = {};
    Point from = flyOffset(clip, startPoint);
    MotionId id = start(clip, Kind::Fly, seconds, easing);
    m_motions.back().flyFrom = from;
    clip.setVisible(true);
    apply(clip, m_motions.back(), 0);
    return id;
}

MotionId MotionSystem::shake(Clip& clip, double seconds, float amplitude) {
    MotionId id = start(clip, Kind::Shake, seconds, Easing::Linear);
    m_motions.back().flyFrom = {amplitude, 0};
    return id;
}

Point MotionSystem::flyOffset(const Clip& clip, int startPoint) const {
    Rect b = clip.bounds();
    if (!b.valid) b = {0, 0, 0, 0, true};
    int col = (std::clamp(startPoint, 1, 9) - 1) % 3;  // 0 left, 1 centre, 2 right
    int row = (std::clamp(startPoint, 1, 9) - 1) / 3;  // 0 top, 1 middle, 2 bottom
    Point d;  // in stage units
    Point c = b.centre();
    if (col == 0) d.x = m_screen.x0 - b.x1;
    if (col == 2) d.x = m_screen.x1 - b.x0;
    if (row == 0) d.y = m_screen.y0 - b.y1;
    if (row == 2) d.y = m_screen.y1 - b.y0;
    if (startPoint == 5) d = {m_screen.centre().x - c.x, m_screen.centre().y - c.y};
    // The offset is applied in the parent's units.
    Matrix parentWorld = clip.parent() ? clip.parent()->worldMatrix() : Matrix{};
    return parentWorld.inverse().applyVector(d);
}

void MotionSystem::apply(Clip& clip, const Motion& m, float p) {
    TransitionLook& look = clip.look();
    switch (m.kind) {
    case Kind::SlideX: clip.setX(m.from + (m.to - m.from) * p); break;
    case Kind::SlideY: clip.setY(m.from + (m.to - m.from) * p); break;
    case Kind::Zoom: look.zoom = m.out ? 1 - p : p; break;
    case Kind::Photo: look.photo = p; break;
    case Kind::Fly: look.fly = {m.flyFrom.x * (1 - p), m.flyFrom.y * (1 - p)}; break;
    case Kind::Fade: look.fade = m.out ? 1 - p : p; break;
    case Kind::Shake: {
        // Three sways, each smaller than the one before, ending at rest.
        constexpr float kTwoPi = 6.28318531f;
        look.shake = {m.flyFrom.x * (1 - p) * std::sin(kTwoPi * 3 * p), 0};
        break;
    }
    }
}

void MotionSystem::finish(Clip& clip, const Motion& m) {
    TransitionLook& look = clip.look();
    switch (m.kind) {
    case Kind::SlideX: clip.setX(m.to); break;
    case Kind::SlideY: clip.setY(m.to); break;
    case Kind::Zoom: look.zoom = 1; break;
    case Kind::Photo: look.photo = 1; break;
    case Kind::Fly: look.fly = {}; break;
    case Kind::Fade: look.fade = 1; break;
    case Kind::Shake: look.shake = {}; break;
    }
    if (m.out) clip.setVisible(false);
}

void MotionSystem::advance(double nowMs) {
    startDelayed(nowMs);
    // End effects and completion callbacks may start new motions: they run once the list has
    // been walked.
    std::vector<Motion> done;
    for (size_t i = 0; i < m_motions.size();) {
        Motion& m = m_motions[i];
        Clip* clip = m_resolve(m.clip);
        if (!clip) {
            m_motions.erase(m_motions.begin() + long(i));
            continue;
        }
        if (!m.started) {
            ++i;
            continue;
        }
        double elapsed = std::max(0.0, nowMs - m.startMs);
        if (m.durationMs <= 0 || elapsed + kToleranceMs >= m.durationMs) {
            done.push_back(std::move(m));
            m_motions.erase(m_motions.begin() + long(i));
            continue;
        }
        apply(*clip, m, ease(m.easing, float(elapsed / m.durationMs)));
        ++i;
    }
    for (const Motion& m : done)
        if (Clip* clip = m_resolve(m.clip)) finish(*clip, m);
    for (Motion& m : done)
        if (m.onComplete && m_resolve(m.clip)) m.onComplete();
}

bool MotionSystem::isRunning(MotionId id) const {
    return std::any_of(m_motions.begin(), m_motions.end(), [id](const Motion& m) { return m.id == id; });
}

}  // namespace ll
