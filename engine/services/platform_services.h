// platform_services.h - the small interfaces through which the game reaches the device: the
// embedded web view, the device's browser, the advertising service and the app itself, and the
// Services the game is handed (with sound, records, loads and XML from their own headers). Each
// has a desktop, a web and a recording implementation (headless play and tests).
//
// Notifications from the platform (a web view about to navigate, an advert event) are handed
// to the frame loop with Stage::post, so the game sees them between frames, on its one thread.
// Depends on: core/geometry.h, services/sound.h, services/record_store.h, services/loader.h,
// services/xml.h, services/calendar.h.
#pragma once

#include "engine/core/geometry.h"
#include "engine/services/calendar.h"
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
    // Shows `url` in the viewport (app units of the design size). `shippedCopy`, when not
    // empty, names a page that ships with the game (a path in the built assets, such as
    // "privacy-mobile.html"): it is shown in place of `url` when `url` cannot be loaded (no
    // network, the server down), so that the view is never a browser's error page.
    virtual void show(const std::string& url, Rect viewport, const std::string& shippedCopy) = 0;
    void show(const std::string& url, Rect viewport) { show(url, viewport, {}); }
    virtual void hide() = 0;
    // Called before the view follows a link; cancelling keeps the view where it is.
    virtual void onLocationChanging(std::function<void(NavigationRequest&)> handler) = 0;
    // Something the game draws (the grown-ups' gate) is over the viewport: a view laid over
    // the game's drawing steps out of sight and takes no input until uncovered, keeping its
    // page as it was. Holds for later show() calls too; a view not drawn over the game
    // ignores it.
    virtual void setCovered(bool covered) = 0;
};

class Browser {
public:
    virtual ~Browser() = default;
    // Opens the address in the device's browser. Anything but http/https is refused (false).
    virtual bool open(const std::string& url) = 0;
};

enum class AdvertEvent { Opened, Closed, Failed, LeftApp, Loaded };
// "opened", "closed", "failed", "leftApp", "loaded".
std::string_view advertEventName(AdvertEvent event);

// One event of the advertising service: which, the advert's type ("banner", ...), and for a
// failed load the service's error code (0 otherwise).
struct AdvertNotice {
    AdvertEvent event = AdvertEvent::Loaded;
    std::string type;
    int errorCode = 0;
};

// The banner sizes the app asks for: the service's smart banner, as wide as a portrait screen.
enum class BannerSize { SmartBannerPortrait };

// A request for an advert. The app always tags it for child-directed treatment; a backend
// refuses (logs and ignores) a request without the tag.
struct AdvertRequest {
    bool tagForChildDirectedTreatment = false;
};

// The mobile advertising service. Calls never fail loudly: a device without the service still
// runs the whole app, so a backend that cannot do what is asked logs at most and goes on.
class Adverts {
public:
    virtual ~Adverts() = default;
    // Starts the service for the app with its advertising identifier.
    virtual void initialise(const std::string& appId) = 0;
    // The events opened, closed, failed, left-app and loaded arrive through the frame loop
    // (Stage::post); so does the banner's size once the service has measured it (app units).
    virtual void onEvent(std::function<void(const AdvertNotice&)> handler) = 0;
    virtual void onSizeMeasured(std::function<void(float width, float height)> handler) = 0;
    // Sets the banner up with its unit identifier and size; then loads it with a request.
    virtual void setUpBanner(const std::string& unitId, BannerSize size) = 0;
    virtual void loadBanner(const AdvertRequest& request) = 0;
    virtual void showBanner() = 0;
    virtual void hideBanner() = 0;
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
    Calendar& calendar;
};

}  // namespace ll
