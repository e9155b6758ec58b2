// web_services.cpp - the web services over the JavaScript platform layer.
#include "platform/web/web_services.h"

#include "engine/core/log.h"
#include "platform/web/js_imports.h"

#include <cstdlib>
#include <memory>

namespace ll {

namespace {

// Strings returned by the JavaScript layer are freed with std::free, so a unique_ptr with this
// deleter releases them on every return path; the default delete would not match.
struct FreeDeleter {
    void operator()(char* p) const { std::free(p); }
};

}  // namespace

// -- sound ------------------------------------------------------------------------------------------

PlaybackId WebSound::play(std::string_view asset, int loops, float volume) {
    // A string_view need not end in a zero byte, and the call below takes a C string, hence the
    // copy.
    const std::string name(asset);
    const double id = ll_js_sound_play(name.c_str(), loops, volume);
    // Zero or a negative id means nothing was started. The None returned here can be passed on to
    // setVolume and stop, which ignore it.
    if (id <= 0) {
        logLine("sound: no asset named '" + name + "'");
        return PlaybackId::None;
    }
    // Ids cross the JavaScript boundary as doubles, which hold whole numbers exactly up to 2^53,
    // so the cast there and back keeps the id.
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

void WebSound::prepare(std::span<const std::string> assets) {
    std::string names;
    for (const std::string& a : assets) names += a + "\n";
    ll_js_sound_prepare(names.c_str());
}

// -- records ------------------------------------------------------------------------------------

Record WebRecordStore::read(std::string_view name) {
    const std::string key(name);
    std::unique_ptr<char, FreeDeleter> text(ll_js_record_read(key.c_str()));
    // A null answer gives an empty record without a log line; only text that fails to decode is
    // logged.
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

void WebWebView::show(const std::string& url, Rect viewport, const std::string& shippedCopy) {
    if (!isWebAddress(url)) {
        logLine("web view: refused to show '" + url + "' (only http and https addresses are shown)");
        return;
    }
    m_shown = true;
    ll_js_webview_show(url.c_str(), shippedCopy.c_str(), viewport.x0, viewport.y0, viewport.width(), viewport.height());
}

void WebWebView::hide() {
    m_shown = false;
    ll_js_webview_hide();
}

void WebWebView::setCovered(bool covered) { ll_js_webview_cover(covered ? 1 : 0); }

void WebWebView::navigated(std::string url) {
    // The body runs later, in a frame step, so m_shown is tested when the step runs and not when
    // the link was reported.
    m_post([this, url = std::move(url)] {
        // A frame hidden before this step has nothing left to keep or leave.
        if (!m_shown) return;
        // The handler gets the request by reference and answers by setting cancelled, which is
        // read straight after it returns.
        NavigationRequest request{url};
        if (m_handler) m_handler(request);
        if (request.cancelled) ll_js_webview_stay();
    });
}

// -- loads ------------------------------------------------------------------------------------------

void WebLoader::loadText(const std::string& url, TextDone done) {
    // When refuseUnloadable returns true the load ends there and start is not called; done is
    // moved only on the other path, so it is still intact for start.
    if (!refuseUnloadable(url, done, m_post)) start(url, std::move(done), false);
}

void WebLoader::loadImage(const std::string& url, PictureBox shownIn, ImageDone done) {
    if (!refuseUnloadable(url, done, m_post)) start(url, std::move(done), true, shownIn);
}

void WebLoader::start(const std::string& url, Done done, bool image, PictureBox shownIn) {
    const int id = m_nextId++;
    m_dones.emplace(id, Pending{url, std::move(done)});
    int fitWidth = 0, fitHeight = 0;
    pixelBox(shownIn, m_pixelsPerUnit, fitWidth, fitHeight);
    ll_js_load_start(id, url.c_str(), image ? 1 : 0, double(image ? kMaxImageBytes : kMaxTextBytes),
                     double(kMaxImagePixels), kLoadTimeoutMs, fitWidth, fitHeight);
}

// Taking an entry also removes it, so a second answer for the same id finds nothing and each done
// is called at most once.
std::optional<WebLoader::Pending> WebLoader::take(int id) {
    auto it = m_dones.find(id);
    if (it == m_dones.end()) return std::nullopt;
    Pending pending = std::move(it->second);
    m_dones.erase(it);
    return pending;
}

void WebLoader::textArrived(int id, const uint8_t* bytes, size_t size) {
    std::optional<Pending> pending = take(id);
    if (!pending) return;
    // The alternative held by the variant records which kind of load was asked for; get_if gives
    // null when the answer is of the other kind.
    auto* text = std::get_if<TextDone>(&pending->done);
    if (!text) return fail(std::move(*pending), "the page sent text for a picture");
    // The bytes are valid only during this call while done runs later, so they are copied; for
    // size 0 the pointer is not touched.
    std::string body = size ? std::string(reinterpret_cast<const char*>(bytes), size) : std::string();
    m_post([done = std::move(*text), body = std::move(body)]() mutable { done(std::move(body)); });
}

void WebLoader::imageArrived(int id, const uint8_t* rgba, int width, int height) {
    std::optional<Pending> pending = take(id);
    if (!pending) return;
    auto* picture = std::get_if<ImageDone>(&pending->done);
    if (!picture || width <= 0 || height <= 0) return fail(std::move(*pending), "the page sent no picture");
    // The canvas gives straight colour; the engine's images are premultiplied.
    auto image = std::make_shared<Image>(Image::blank(width, height));
    // Four bytes per pixel: a 2 x 1 picture has 8 bytes, visited at i = 0 and 4. Half-transparent
    // red (255, 0, 0, 128) is stored as (128, 0, 0, 128).
    for (size_t i = 0; i < image->rgba.size(); i += 4)
        premultiply({rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]}, image->rgba.data() + i);
    m_post([done = std::move(*picture), image = std::shared_ptr<const Image>(std::move(image))] { done(image); });
}

void WebLoader::failed(int id, const std::string& reason) {
    if (std::optional<Pending> pending = take(id)) fail(std::move(*pending), reason);
}

void WebLoader::fail(Pending pending, std::string reason) {
    m_post([pending = std::move(pending), reason = std::move(reason)] {
        logLoadFailure(pending.url, reason);
        // The generic lambda serves both callback types: {} becomes the empty value of whichever
        // parameter the held callback takes.
        std::visit([](const auto& fn) { fn({}); }, pending.done);
    });
}

// -- XML ------------------------------------------------------------------------------------------

std::optional<XmlElement> WebXmlParser::parse(std::string_view text) {
    // The length is passed along, so the text needs no terminating zero and no copy is made.
    std::unique_ptr<char, FreeDeleter> tree(ll_js_xml_parse(text.data(), int(text.size()), kMaxXmlDepth));
    if (!tree) {
        std::unique_ptr<char, FreeDeleter> error(ll_js_xml_error());
        logMalformedXml(error ? error.get() : "the browser gave no reason");
        return std::nullopt;
    }
    std::optional<XmlElement> root = xmlFromJson(tree.get());
    // The page returned a tree here, but xmlFromJson could not read it as an element; the caller
    // gets nullopt, just as for malformed XML.
    if (!root) logMalformedXml("the page's parser gave no element tree");
    return root;
}

}  // namespace ll
