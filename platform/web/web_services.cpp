// web_services.cpp - the web services over the JavaScript platform layer.
#include "platform/web/web_services.h"

#include "engine/services/log.h"
#include "platform/web/js_imports.h"

#include <cstdlib>
#include <memory>

namespace ll {

namespace {

struct FreeDeleter {
    void operator()(char* p) const { std::free(p); }
};

}  // namespace

// -- sound ------------------------------------------------------------------------------------------

PlaybackId WebSound::play(std::string_view asset, int loops, float volume) {
    const std::string name(asset);
    const double id = ll_js_sound_play(name.c_str(), loops, volume);
    if (id <= 0) {
        logLine("sound: no asset named '" + name + "'");
        return PlaybackId::None;
    }
    return PlaybackId(uint64_t(id));
}

void WebSound::setVolume(PlaybackId id, float volume) {
    if (id != PlaybackId::None) ll_js_sound_set_volume(double(uint64_t(id)), volume);
}

void WebSound::stop(PlaybackId id) {
    if (id != PlaybackId::None) ll_js_sound_stop(double(uint64_t(id)));
}

void WebSound::stopAll() { ll_js_sound_stop_all(); }

void WebSound::setGlobalVolume(float volume) { ll_js_sound_set_global_volume(volume); }

// -- records ------------------------------------------------------------------------------------

Record WebRecordStore::read(std::string_view name) {
    const std::string key(name);
    std::unique_ptr<char, FreeDeleter> text(ll_js_record_read(key.c_str()));
    if (!text) return {};
    bool ok = false;
    Record record = decodeRecord(text.get(), ok);
    if (!ok) logLine("records: the stored record '" + key + "' is corrupt; reading it as empty");
    return record;
}

bool WebRecordStore::write(std::string_view name, const Record& entries) {
    const std::string key(name);
    if (ll_js_record_write(key.c_str(), encodeRecord(entries).c_str()) != 0) return true;
    logLine("records: the browser refused to store the record '" + key + "'");
    return false;
}

// -- browser and web view -------------------------------------------------------------------------

bool WebBrowser::open(const std::string& url) {
    if (!isWebAddress(url)) {
        logLine("browser: refused to open '" + url + "' (only http and https addresses are opened)");
        return false;
    }
    return ll_js_browser_open(url.c_str()) != 0;
}

void WebWebView::show(const std::string& url, Rect viewport) {
    if (!isWebAddress(url)) {
        logLine("web view: refused to show '" + url + "' (only http and https addresses are shown)");
        return;
    }
    m_shown = true;
    ll_js_webview_show(url.c_str(), viewport.x0, viewport.y0, viewport.width(), viewport.height());
}

void WebWebView::hide() {
    m_shown = false;
    ll_js_webview_hide();
}

void WebWebView::navigated(std::string url) {
    m_post([this, url = std::move(url)] {
        // A frame hidden before this step has nothing left to keep or leave.
        if (!m_shown) return;
        NavigationRequest request{url};
        if (m_handler) m_handler(request);
        if (request.cancelled) ll_js_webview_stay();
    });
}

}  // namespace ll
