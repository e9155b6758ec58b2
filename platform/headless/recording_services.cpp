// recording_services.cpp - the recording services of the headless target.
#include "platform/headless/recording_services.h"

#include "engine/core/log.h"

#include <algorithm>

namespace ll {

// -- sound ------------------------------------------------------------------------------------

PlaybackId RecordingSound::play(std::string_view asset, int loops, float volume) {
    // Without a list of known assets every name is accepted. A refused play leaves no log entry,
    // so starts() does not count it.
    if (m_known && !m_known->count(std::string(asset))) {
        logLine("sound: no sound asset '" + std::string(asset) + "'");
        return PlaybackId::None;
    }
    // Ids count up and are not used again, even after stopAll(), so an old id cannot reach a newer
    // playback.
    PlaybackId id{m_nextId++};
    m_active[id] = {std::string(asset), volume};
    m_log.push_back({Entry::Kind::Play, m_now(), std::string(asset), loops, volume, id});
    return id;
}

void RecordingSound::setVolume(PlaybackId id, float volume) {
    auto it = m_active.find(id);
    // An id that is not playing is ignored and leaves nothing in the log; stop() does the same.
    if (it == m_active.end()) return;
    it->second.volume = volume;
    m_log.push_back({Entry::Kind::Volume, m_now(), it->second.asset, 0, volume, id});
}

void RecordingSound::stop(PlaybackId id) {
    auto it = m_active.find(id);
    if (it == m_active.end()) return;
    // Logged before the erase, because the entry takes its asset name through `it`, which the
    // erase makes invalid.
    m_log.push_back({Entry::Kind::Stop, m_now(), it->second.asset, 0, 0, id});
    m_active.erase(it);
}

void RecordingSound::stopAll() {
    m_active.clear();
    // One entry stands for all the playbacks, with no Stop for each, and it is written even when
    // nothing was playing.
    m_log.push_back({Entry::Kind::StopAll, m_now(), {}, 0, 0, PlaybackId::None});
}

void RecordingSound::setGlobalVolume(float volume) {
    // Kept apart from the playbacks' own volumes: one started at 0.5 still reads 0.5 in volumeOf()
    // after this is set to 0.2.
    m_global = volume;
    m_log.push_back({Entry::Kind::GlobalVolume, m_now(), {}, 0, volume, PlaybackId::None});
}

std::vector<std::string> RecordingSound::playing() const {
    std::vector<std::string> out;
    // The map is ordered by id, so the names come in the order they were started, and an asset
    // playing twice is listed twice.
    for (const auto& [id, a] : m_active) out.push_back(a.asset);
    return out;
}

bool RecordingSound::isPlaying(std::string_view asset) const {
    return std::any_of(m_active.begin(), m_active.end(), [&](const auto& p) { return p.second.asset == asset; });
}

int RecordingSound::starts(std::string_view asset, double sinceMs) const {
    return int(std::count_if(m_log.begin(), m_log.end(), [&](const Entry& e) {
        return e.kind == Entry::Kind::Play && e.asset == asset && e.atMs >= sinceMs;
    }));
}

// Take log().size() before an action and pass it here to count only what the action started. An
// index at or past the end gives 0.
int RecordingSound::startsFrom(std::string_view asset, size_t fromEntry) const {
    int n = 0;
    for (size_t i = fromEntry; i < m_log.size(); ++i)
        if (m_log[i].kind == Entry::Kind::Play && m_log[i].asset == asset) ++n;
    return n;
}

float RecordingSound::volumeOf(PlaybackId id) const {
    auto it = m_active.find(id);
    // A stopped playback reads 0, the same as one that is playing at volume 0; isPlaying() tells
    // by asset name whether something is still on.
    return it == m_active.end() ? 0 : it->second.volume;
}

// -- records ----------------------------------------------------------------------------------

Record MemoryRecordStore::read(std::string_view name) {
    auto it = m_texts.find(std::string(name));
    // A record that was never written reads as empty without a log line, unlike a corrupt one;
    // raw() tells it apart from a stored empty record.
    if (it == m_texts.end()) return {};
    bool ok = false;
    Record r = decodeRecord(it->second, ok);
    if (!ok) logLine("records: record '" + std::string(name) + "' is corrupt; reading it as empty");
    return r;
}

bool MemoryRecordStore::write(std::string_view name, const Record& entries) {
    m_texts[std::string(name)] = encodeRecord(entries);
    // Counts every call, even one that stores the same text again. Texts planted with setRaw() are
    // not counted.
    ++m_writes;
    return true;
}

std::optional<std::string> MemoryRecordStore::raw(const std::string& name) const {
    auto it = m_texts.find(name);
    if (it == m_texts.end()) return std::nullopt;
    return it->second;
}

// -- web view, browser, adverts ---------------------------------------------------------------

void RecordingWebView::show(const std::string& url, Rect viewport, const std::string& shippedCopy) {
    m_shown = true;
    m_url = url;
    m_shippedCopy = shippedCopy;
    m_viewport = viewport;
    ++m_shows;
}

// The address and viewport stay readable after hiding.
void RecordingWebView::hide() { m_shown = false; }

bool RecordingWebView::followLink(const std::string& url) {
    NavigationRequest request{url};
    // The handler gets the request by reference and refuses the link by setting `cancelled`; the
    // view then keeps its old address. With no handler, the link is followed.
    if (m_handler) m_handler(request);
    if (request.cancelled) return false;
    m_url = url;
    return true;
}

bool RecordingBrowser::open(const std::string& url) {
    if (!isWebAddress(url)) {
        logLine("browser: refused to open '" + url + "' (only http and https addresses)");
        m_refused.push_back(url);
        return false;
    }
    m_opened.push_back(url);
    return true;
}

// -- loads --------------------------------------------------------------------------------------

void RecordingLoader::loadText(const std::string& url, TextDone done) {
    // Recorded before any check, so refused addresses appear in requests() too.
    m_requests.push_back({Request::Kind::Text, url, m_now()});
    // Comes ahead of the planted answers, so an address that cannot be loaded is refused even if
    // an answer was set for it.
    if (refuseUnloadable(url, done, m_post)) return;
    if (auto it = m_texts.find(url); it != m_texts.end())
        return m_post([done = std::move(done), body = it->second] { done(body); });
    if (m_forward) return m_forward->loadText(url, std::move(done));
    // `url` is captured by value, since the caller's string may be gone when this runs. The log
    // line is written at that point, together with the failure.
    m_post([url, done = std::move(done)] {
        logLoadFailure(url, "no answer for this address in this run");
        done(std::nullopt);
    });
}

void RecordingLoader::loadImage(const std::string& url, PictureBox shownIn, ImageDone done) {
    m_requests.push_back({Request::Kind::Image, url, m_now()});
    if (refuseUnloadable(url, done, m_post)) return;
    if (auto it = m_images.find(url); it != m_images.end())
        return m_post([done = std::move(done), image = it->second] { done(image); });
    if (m_forward) return m_forward->loadImage(url, shownIn, std::move(done));
    m_post([url, done = std::move(done)] {
        logLoadFailure(url, "no answer for this address in this run");
        done(nullptr);
    });
}

}  // namespace ll
