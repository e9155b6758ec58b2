// headless_player.cpp - the simulated clock and the wiring of the recorders.
#include "platform/headless/headless_player.h"

#include <algorithm>
#include <cassert>

namespace ll {

HeadlessPlayer::HeadlessPlayer(XmlParser& xml) : HeadlessPlayer(&xml, nullptr) {}

HeadlessPlayer::HeadlessPlayer(XmlParser* xml, std::unique_ptr<XmlParser> ownXml)
    : m_sound([this] { return m_stage ? m_stage->now() : 0.0; }),
      m_adverts([this](std::function<void()> fn) { post(std::move(fn)); }, nullptr),
      m_loader([this] { return m_stage ? m_stage->now() : 0.0; }, [this](std::function<void()> fn) { post(std::move(fn)); }),
      m_ownXml(std::move(ownXml)),
      m_xml(xml ? xml : m_ownXml.get()) {}

void HeadlessPlayer::attach(Stage& stage) {
    m_stage = &stage;
    // What the game started while it made itself (a load at start-up) arrives in its first steps.
    for (auto& fn : m_earlyPosts) m_stage->post(std::move(fn));
    m_earlyPosts.clear();
    m_stage->advanceTo(m_clock);
}

void HeadlessPlayer::detach(const std::function<void()>& end) {
    m_stage = nullptr;
    end();
    m_earlyPosts.clear();
    m_app = QuitFlag();
}

void HeadlessPlayer::post(std::function<void()> fn) {
    if (m_stage) m_stage->post(std::move(fn));
    else m_earlyPosts.push_back(std::move(fn));
}

Stage& HeadlessPlayer::stage() const {
    assert(m_stage && "attach a stage first");
    return *m_stage;
}

void HeadlessPlayer::run(double ms) {
    const double end = m_clock + std::max(0.0, ms);
    while (m_clock < end && !m_app.quitRequested()) {
        double frame = 1000.0 / std::max(1, stage().frameRate());
        m_clock = std::min(end, m_clock + frame);
        if (m_beforeStep) m_beforeStep();
        stage().advanceTo(m_clock);
        if (m_onFrame) m_onFrame();
    }
}

void HeadlessPlayer::storeRecordsIn(const std::string& dir) { m_fileRecords = std::make_unique<FileRecordStore>(dir); }

Services HeadlessPlayer::services() {
    RecordStore& records = m_fileRecords ? static_cast<RecordStore&>(*m_fileRecords) : m_records;
    return {m_sound, records, m_webView, m_browser, m_adverts, m_app, m_loader, *m_xml};
}

}  // namespace ll
