// headless_player.cpp - the simulated clock and the wiring of the recorders.
#include "platform/headless/headless_player.h"

#include <algorithm>
#include <cassert>

namespace ll {

// Drives a stage on a clock that only run() moves, and hands out the recording services. Work from
// the adverts and the loader comes in through post(), which holds it until attach() supplies the
// stage and then passes it on in order. For each frame, run() calls the before-step hook, the
// stage and the frame hook in turn.
HeadlessPlayer::HeadlessPlayer(XmlParser& xml) : HeadlessPlayer(&xml, nullptr) {}

HeadlessPlayer::HeadlessPlayer(XmlParser* xml, std::unique_ptr<XmlParser> ownXml)
    : m_sound([this] { return attached() ? stage().now() : 0.0; }),
      m_adverts([this](std::function<void()> fn) { post(std::move(fn)); }, nullptr),
      m_loader([this] { return attached() ? stage().now() : 0.0; }, [this](std::function<void()> fn) { post(std::move(fn)); }),
      m_ownXml(std::move(ownXml)),
      m_xml(xml ? xml : m_ownXml.get()) {}

void HeadlessPlayer::attach(Stage& stage) {
    // What the game started while it made itself (a load at start-up) arrives in its first steps.
    m_loop.attach(stage, &m_adverts);
    m_loop.frame(m_clock, false, false);
}

void HeadlessPlayer::detach(const std::function<void()>& end) {
    m_loop.detach(end);
    m_app = QuitFlag();
}

void HeadlessPlayer::post(std::function<void()> fn) { m_loop.post(std::move(fn)); }

void HeadlessPlayer::run(double ms) {
    const double end = m_clock + std::max(0.0, ms);
    while (m_clock < end && !m_app.quitRequested()) {
        double frame = 1000.0 / std::max(1, stage().frameRate());
        m_clock = std::min(end, m_clock + frame);
        if (m_beforeStep) m_beforeStep();
        m_loop.frame(m_clock, false, false);
        if (m_onFrame) m_onFrame();
    }
}

void HeadlessPlayer::storeRecordsIn(const std::string& dir) { m_fileRecords = std::make_unique<FileRecordStore>(dir); }

Services HeadlessPlayer::services() {
    RecordStore& records = m_fileRecords ? static_cast<RecordStore&>(*m_fileRecords) : m_records;
    return {m_sound, records, m_webView, m_browser, m_adverts, m_app, m_loader, *m_xml, m_calendar};
}

}  // namespace ll
