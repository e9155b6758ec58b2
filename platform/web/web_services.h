// web_services.h - the services of the web target, each a thin forward to the JavaScript
// platform layer (js_imports.h): Web Audio for sound, localStorage for the persistent record,
// a sandboxed iframe for the web view, a new tab for the browser, a goodbye screen for the end.
//
// Platform notifications (a link followed in the web view) reach the game through the frame
// loop: the host posts them with Stage::post, as every backend does.
// Depends on: engine/services (sound, record store, platform services), js_imports.h.
#pragma once

#include "engine/services/platform_services.h"

#include <functional>
#include <string>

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
// units to CSS pixels, following resizes). The frame's own first load of the page is not a
// navigation. A link the page opens in a new window goes to a new tab; a link followed inside
// the frame is reported to the location handler in the next frame step (cross-origin, its
// address cannot be read: the request's url is then empty), and a cancelled one returns the
// frame to the page it showed.
class WebWebView final : public WebView {
public:
    using Post = std::function<void(std::function<void()>)>;
    explicit WebWebView(Post post) : m_post(std::move(post)) {}

    void show(const std::string& url, Rect viewport) override;
    void hide() override;
    void onLocationChanging(std::function<void(NavigationRequest&)> handler) override { m_handler = std::move(handler); }

    // Called by the host when the frame has followed a link to `url` ("" when unknown).
    void navigated(std::string url);
    bool shown() const { return m_shown; }

private:
    Post m_post;
    std::function<void(NavigationRequest&)> m_handler;
    bool m_shown = false;
};

// App::quit shows the goodbye screen once the current frame is done (the host asks quitRequested).
class WebApp final : public App {
public:
    void quit() override { m_quit = true; }
    bool quitRequested() const { return m_quit; }

private:
    bool m_quit = false;
};

}  // namespace ll
