// headless_player.cpp - the simulated clock and the wiring of the recorders.
#include "platform/headless/headless_player.h"

#include <algorithm>
#include <cassert>

namespace ll {

HeadlessPlayer::HeadlessPlayer()
    : m_sound([this] { return m_stage ? m_stage->now() : 0.0; }),
      m_adverts([this](std::function<void()> fn) {
          if (m_stage) m_stage->post(std::move(fn));
      }) {}

void HeadlessPlayer::attach(Stage& stage) {
    m_stage = &stage;
    m_stage->advanceTo(m_clock);
}

Stage& HeadlessPlayer::stage() const {
    assert(m_stage && "attach a stage first");
    return *m_stage;
}

void HeadlessPlayer::run(double ms) {
    const double end = m_clock + std::max(0.0, ms);
    while (m_clock < end) {
        double frame = 1000.0 / std::max(1, stage().frameRate());
        m_clock = std::min(end, m_clock + frame);
        stage().advanceTo(m_clock);
        if (m_onFrame) m_onFrame();
    }
}

Services HeadlessPlayer::services() { return {m_sound, m_records, m_webView, m_browser, m_adverts, m_app}; }

}  // namespace ll
