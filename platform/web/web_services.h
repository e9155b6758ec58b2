// web_services.h - the services of the web target, each a thin forward to the JavaScript
// platform layer (js_imports.h): Web Audio for sound, localStorage for the persistent record,
// a sandboxed iframe for the web view, a new tab for the browser, fetch and createImageBitmap
// for loads, DOMParser for XML, a goodbye screen for the end.
//
// Platform notifications (a link followed in the web view, a finished load) reach the game
// through the frame loop: the host posts them with Stage::post, as every backend does.
// Depends on: engine/services (sound, record store, loads, XML, platform services), js_imports.h.
#pragma once

#include "engine/services/platform_services.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace ll {

// Web Audio playbacks, held by the JavaScript side and named by the ids it hands back. Each
// play starts a source of its own with its own gain, under one master gain (the global
// volume). Before the page's first touch the browser allows no sound: playbacks started then
// are kept by the JavaScript side and heard, from where they would be by then, once it is
// unlocked (one-shot effects that would have ended are dropped).
class WebSound final : public SoundService {
public:
    PlaybackId play(std::string_view asset, int loops, float volume) override;
    void setVolume(PlaybackId id, float volume) override;
    void stop(PlaybackId id) override;
    void stopAll() override;
    void setGlobalVolume(float volume) override;
    // The page fetches and decodes these (a screen's spoken lines) now, if it has not yet.
    void prepare(std::span<const std::string> assets) override;
};

// Records in localStorage, one item per record name, in the common text form (encodeRecord).
// A corrupt item reads as empty with one log line; a refused write (quota, storage off)
// returns false with one log line.
class WebRecordStore final : public RecordStore {
public:
    Record read(std::string_view name) override;
    bool write(std::string_view name, const Record& entries) override;
};

// Opens http and https addresses in a new browser tab with noopener; refuses anything else.
class WebBrowser final : public Browser {
public:
    bool open(const std::string& url) override;
};

// The web view: a sandboxed iframe placed over the canvas at the viewport (the page maps app
// units to CSS pixels, following resizes). The frame may run the page's scripts but has an
// origin of its own, no popups, no top navigation and no forms. The frame's own first load of
// the page is not a navigation. A link the page reports ({kind: 'open', href} posted to its
// parent by the page's script, as our privacy page does; only http and https addresses) reaches
// the location handler in the next frame step with its address, the frame staying where it is;
// a link the frame followed by itself is reported too (cross-origin, its address cannot be read:
// the request's url is then empty), and a cancelled one returns the frame to the page it showed.
// While covered, the frame is out of sight and takes no input and no reports.
class WebWebView final : public WebView {
public:
    using Post = std::function<void(std::function<void()>)>;
    explicit WebWebView(Post post) : m_post(std::move(post)) {}

    using WebView::show;
    void show(const std::string& url, Rect viewport, const std::string& shippedCopy) override;
    void hide() override;
    void onLocationChanging(std::function<void(NavigationRequest&)> handler) override { m_handler = std::move(handler); }
    void setCovered(bool covered) override;

    // Called by the host when the frame has followed a link to `url` ("" when unknown).
    void navigated(std::string url);
    bool shown() const { return m_shown; }

private:
    Post m_post;
    std::function<void(NavigationRequest&)> m_handler;
    bool m_shown = false;
};

// Loads through the page's fetch, with an AbortController for the timeout and the size limit
// counted while the body streams in; pictures decoded by createImageBitmap and read back as
// RGBA through a canvas (premultiplied here). The page's Content-Security-Policy decides which
// servers may be reached (its own and the maker's); the maker's server must answer with CORS
// headers (Access-Control-Allow-Origin) for the page to read what it sends. A load's end comes
// back from the page into one of the arrival calls below, between animation frames, and its
// `done` is posted to the frame loop.
class WebLoader final : public Loader {
public:
    using Post = std::function<void(std::function<void()>)>;
    explicit WebLoader(Post post) : m_post(std::move(post)) {}

    void loadText(const std::string& url, TextDone done) override;
    void loadImage(const std::string& url, PictureBox shownIn, ImageDone done) override;
    // The canvas's pixels per app unit, which sizes the pictures of later loads (default 1).
    void setPixelsPerUnit(float pixelsPerUnit) { m_pixelsPerUnit = pixelsPerUnit; }

    // From the page: load `id` has finished with a body (text loads) or straight RGBA pixels
    // (pictures, width * height * 4 bytes), or failed for `reason`. Each copies what it needs;
    // an unknown id (a load of an earlier page) is ignored.
    void textArrived(int id, const uint8_t* bytes, size_t size);
    void imageArrived(int id, const uint8_t* rgba, int width, int height);
    void failed(int id, const std::string& reason);

private:
    using Done = std::variant<TextDone, ImageDone>;
    struct Pending {
        std::string url;
        Done done;
    };
    void start(const std::string& url, Done done, bool image, PictureBox shownIn = {});
    // Load `id` taken out of the table; nullopt when there is none.
    std::optional<Pending> take(int id);
    // Posts the failure: its log line and an empty result.
    void fail(Pending pending, std::string reason);

    Post m_post;
    std::map<int, Pending> m_dones;
    int m_nextId = 1;
    float m_pixelsPerUnit = 1;
};

// XML through the page's DOMParser: the page walks the parsed document into a JSON form of the
// element tree (js_imports.h), which is read back here. A document the browser reports as
// malformed (its parsererror document) logs the browser's own message.
class WebXmlParser final : public XmlParser {
public:
    std::optional<XmlElement> parse(std::string_view text) override;
};

}  // namespace ll
