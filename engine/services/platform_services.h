// platform_services.h - the small interfaces through which the game reaches the device: the
// embedded web view, the device's browser, the advertising service and the app itself, and the
// Services the game is handed (with sound, records, loads and XML from their own headers). Each
// has a desktop, a web and a recording implementation (headless play and tests).
//
// Notifications from the platform (a web view about to navigate, an advert event) are handed
// to the frame loop with Stage::post, so the game sees them between frames, on its one thread.
// Depends on: clip/geometry.h, services/sound.h, services/record_store.h, services/loader.h,
// services/xml.h.
#pragma once

#include "engine/clip/geometry.h"
#include "engine/services/loader.h"
#include "engine/services/record_store.h"
#include "engine/services/sound.h"
#include "engine/services/xml.h"

#include <functional>
#include <string>
#include <string_view>

namespace ll {

// True for http:// and https:// addresses, the only ones the app ever hands to a browser.
bool isWebAddress(std::string_view url);

struct NavigationRequest {
    std::string url;
    bool cancelled = false;
    void preventDefault() { cancelled = true; }
};

class WebView {
public:
    virtual ~WebView() = default;
    // Shows `url` in the viewport (app units of the design size).
    virtual void show(const std::string& url, Rect viewport) = 0;
    virtual void hide() = 0;
    // Called before the view follows a link; cancelling keeps the view where it is.
    virtual void onLocationChanging(std::function<void(NavigationRequest&)> handler) = 0;
};

class Browser {
public:
    virtual ~Browser() = default;
    // Opens the address in the device's browser. Anything but http/https is refused (false).
    virtual bool open(const std::string& url) = 0;
};

enum class AdvertEvent { Opened, Closed, Failed, LeftApp, Loaded };

struct AdvertSettings {
    std::string appId;
    std::string bannerId;
    // Every request is marked for child-directed treatment; the flag is here so that no backend
    // can forget it, not to be turned off.
    bool childDirected = true;
};

class Adverts {
public:
    virtual ~Adverts() = default;
    virtual void start(const AdvertSettings& settings) = 0;
    virtual void showBanner() = 0;
    virtual void hideBanner() = 0;
    // Events arrive through the frame loop (Stage::post).
    virtual void onEvent(std::function<void(AdvertEvent)> handler) = 0;
};

class App {
public:
    virtual ~App() = default;
    // Ends the application at once (after the current frame).
    virtual void quit() = 0;
};

// The App of every backend here: quit() raises a flag that the backend's loop reads after the
// frame (the desktop closes its window, the web page shows its goodbye screen, a headless run
// reports it).
class QuitFlag final : public App {
public:
    void quit() override { m_quit = true; }
    bool quitRequested() const { return m_quit; }

private:
    bool m_quit = false;
};

// Everything the game is handed by its backend.
struct Services {
    SoundService& sound;
    RecordStore& records;
    WebView& webView;
    Browser& browser;
    Adverts& adverts;
    App& app;
    Loader& loader;
    XmlParser& xml;
};

}  // namespace ll
