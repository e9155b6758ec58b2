// browser.cpp - the system browser through SDL, and the web view stand-in over it.
#include "platform/desktop/browser.h"

#include "engine/core/log.h"

#include <SDL.h>

namespace ll {

// Opens web addresses through a replaceable opener, and lets the game cancel a page before it gets
// that far. The web view's show only records the request and posts the decision to the frame loop.
DesktopBrowser::DesktopBrowser() : m_opener([](const std::string& url) { return SDL_OpenURL(url.c_str()); }) {}

bool DesktopBrowser::open(const std::string& url) {
    if (!isWebAddress(url)) {
        logLine("browser: refused to open '" + url + "' (only http and https addresses are opened)");
        return false;
    }
    if (m_opener(url) != 0) {
        logLine("browser: could not open " + url + ": " + SDL_GetError());
        return false;
    }
    return true;
}

void BrowserWebView::show(const std::string& url, Rect viewport, const std::string& shippedCopy) {
    m_shown = true;
    m_viewport = viewport;
    const uint64_t serial = ++m_shows;
    m_post([this, url, shippedCopy, serial] {
        if (!m_shown || serial != m_shows) return;
        NavigationRequest request{url};
        if (m_handler) m_handler(request);
        if (request.cancelled) return;
        if (shippedCopy.empty() || !m_probe || !m_openShipped) {
            m_browser.open(url);
            return;
        }
        m_probe(url, [this, url, shippedCopy, serial](bool reachable) {
            if (!m_shown || serial != m_shows) return;
            if (reachable) {
                m_browser.open(url);
            } else {
                logLine("web view: " + url + " cannot be loaded; showing the copy that ships with the game");
                m_openShipped(shippedCopy);
            }
        });
    });
}

}  // namespace ll
