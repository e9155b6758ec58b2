// browser.h - the desktop's browser services: opening addresses in the system browser, and
// the web view's stand-in.
//
// The desktop build has no embedded web view. The stand-in keeps the WebView interface the game
// expects: show() treats the page as a navigation the game may cancel (onLocationChanging, in
// the frame loop like every platform notification) and, unless cancelled, opens it in the
// system browser. The viewport is recorded but nothing is drawn in it.
// Depends on: engine/services/platform_services.h, frame_loop_post.h (SDL_OpenURL in browser.cpp, through the
// default opener).
#pragma once

#include "engine/services/platform_services.h"
#include "platform/shared/frame_loop_post.h"

#include <cstdint>
#include <functional>
#include <string>

namespace ll {

// Opens http and https addresses in the system browser. Anything else is refused with one log
// line and never reaches the opener.
class DesktopBrowser final : public Browser {
public:
    // Opens a checked address; returns 0 on success, as SDL_OpenURL does.
    using Opener = std::function<int(const std::string& url)>;
    // The default opener is SDL_OpenURL (which needs no window, but does need SDL's video or
    // events subsystem on some systems: the host has initialised them).
    DesktopBrowser();
    explicit DesktopBrowser(Opener opener) : m_opener(std::move(opener)) {}
    bool open(const std::string& url) override;

private:
    Opener m_opener;
};

// The web view stand-in: a page shown in it opens in `browser` instead.
class BrowserWebView final : public WebView {
public:
    BrowserWebView(Browser& browser, PostToFrameLoop post) : m_browser(browser), m_post(std::move(post)) {}
    // Asks whether an address can be loaded at all; `done(reachable)` runs in a later frame step.
    using Probe = std::function<void(const std::string& url, std::function<void(bool reachable)> done)>;
    // Opens a page shipped with the game (its path in the built assets) in the browser.
    using OpenShipped = std::function<void(const std::string& shippedCopy)>;
    // Without these (the default), a shipped copy is never shown: `url` always opens.
    void setFallback(Probe probe, OpenShipped openShipped) {
        m_probe = std::move(probe);
        m_openShipped = std::move(openShipped);
    }
    // Asks the location handler (in the next frame step) and, unless it cancels, opens `url`
    // in the browser; with a shipped copy and a fallback set, only once the probe found `url`
    // reachable, and the shipped copy in its place otherwise. A page hidden or replaced by
    // another show() before then is not opened.
    using WebView::show;
    void show(const std::string& url, Rect viewport, const std::string& shippedCopy) override;
    void hide() override { m_shown = false; }
    void onLocationChanging(std::function<void(NavigationRequest&)> handler) override { m_handler = std::move(handler); }
    // The page is in the browser's own window, never under the game's drawing.
    void setCovered(bool) override {}
    bool shown() const { return m_shown; }
    Rect viewport() const { return m_viewport; }

private:
    Browser& m_browser;
    PostToFrameLoop m_post;
    std::function<void(NavigationRequest&)> m_handler;
    Probe m_probe;
    OpenShipped m_openShipped;
    bool m_shown = false;
    Rect m_viewport;
    uint64_t m_shows = 0;  // which show() a pending navigation belongs to
};

}  // namespace ll
