// frame_loop.cpp - the one frame function and the loop's rules.
#include "platform/shared/frame_loop.h"

#include "engine/stage/stage.h"
#include "platform/shared/stand_in_adverts.h"

#include <cassert>

namespace ll {

void collectFrame(const Stage& stage, const StandInAdverts* banner, DrawList& out) {
    out.clear();
    stage.collectDrawList(out);
    if (banner) banner->addBanner(out);
}

void FrameLoop::post(std::function<void()> fn) {
    if (m_stage) m_stage->post(std::move(fn));
    else m_earlyPosts.push_back(std::move(fn));
}

void FrameLoop::attach(Stage& stage, const StandInAdverts* banner) {
    m_stage = &stage;
    m_banner = banner;
    for (auto& fn : m_earlyPosts) m_stage->post(std::move(fn));
    m_earlyPosts.clear();
}

void FrameLoop::detach(const std::function<void()>& end) {
    m_stage = nullptr;
    m_banner = nullptr;
    end();
    m_earlyPosts.clear();
    m_drawnStep = ~uint64_t(0);
    m_input = false;
    m_lost = true;
    m_active = true;
}

Stage& FrameLoop::stage() const {
    assert(m_stage && "attach a stage first");
    return *m_stage;
}

void FrameLoop::pointerDown(Point at) {
    stage().pointerDown(at);
    m_input = true;
}

void FrameLoop::pointerMove(Point at) {
    stage().pointerMove(at);
    m_input = true;
}

void FrameLoop::pointerUp(Point at) {
    stage().pointerUp(at);
    m_input = true;
}

bool FrameLoop::pressHeld() const { return m_stage && m_stage->pointerIsDown(); }

bool FrameLoop::key(int code) {
    m_input = true;
    return stage().keyDown(code);
}

void FrameLoop::setActive(bool active) {
    if (!m_stage || active == m_active) return;
    m_active = active;
    if (!active) {
        // A press that loses its window or page would never see its release.
        if (pressHeld()) m_stage->pointerUp(m_stage->pointer());
        m_stage->deactivate();
    } else {
        m_stage->activate();
    }
    m_input = true;
}

void FrameLoop::invalidate() { m_lost = true; }

FrameLoop::Frame FrameLoop::frame(double stageMs, bool drawAnyway, bool collect) {
    Frame f;
    Stage& s = stage();
    s.advanceTo(stageMs);
    f.stepped = s.stepCount() != m_drawnStep;
    if (!(m_lost || m_input || drawAnyway || f.stepped)) return f;
    f.whole = m_lost;
    m_lost = m_input = false;
    m_drawnStep = s.stepCount();
    if (collect) {
        collectFrame(s, m_banner, m_list);
        f.draw = &m_list;
    }
    return f;
}

}  // namespace ll
