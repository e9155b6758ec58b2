// advert_events.h - the advert banner and what the app does on the advertising service's
// events.
//
// initAds (once, at start-up): the service is initialised with Data::adMobID, the five event
// reactions and a size handler that does nothing are registered, the banner is set up with
// Data::adMobBanner as a portrait smart banner and loaded with a request tagged for
// child-directed treatment, and hidden. Each reaction first logs "onAdOpened > " (and so on)
// followed by the advert's type.
//  - opened, left-app: the app leaves the screen it is on by the one way off a screen and goes
//    to "menupage" ("finalPage" once the last lesson is done), and is muted. An event before
//    the start screen was first entered moves nothing.
//  - closed: the volume comes back and the transition clip `Loading` is shown and plays from
//    its frame 44. At its frame 53 it hides itself and the app goes to "menupage" (or
//    "finalPage") again, but only if it is still on the screen the advert sent it to.
//  - failed: a second line "onAdFailed > " followed by the error code; loaded: the line only.
// The volume is on only while the app is active and no advert is open: coming back from the
// background while an advert is open stays muted.
// Depends on: engine (stage, art library, services), promotion/data.h.
#pragma once

#include "engine/art/library.h"
#include "engine/services/platform_services.h"
#include "engine/stage/stage.h"

#include <functional>
#include <string>

namespace ll {

class AdvertEvents {
public:
    // The transition clip's closing part.
    static constexpr int kLoadingFrom = 44;
    static constexpr int kLoadingEnd = 53;

    // What the reactions need of the game.
    struct Game {
        std::function<int()> level1Played;
        // Leaves the current screen by the one way off a screen, then the root goes to `label`.
        std::function<void(const std::string& label)> leaveTo;
        std::function<void(float)> setGlobalVolume;
    };

    AdvertEvents(Stage& stage, Adverts& adverts, Game game)
        : m_stage(stage), m_adverts(adverts), m_game(std::move(game)) {}

    // Binds the transition clip's frame 53.
    void bind(const Library& library);
    void initAds();
    // From the first entry of the start screen on, advert events move the app.
    void startScreenEntered() { m_started = true; }
    // The app came to the foreground (true) or went to the background (false).
    void setAppActive(bool active);
    bool advertOpen() const { return m_advertOpen; }

    void onAdOpened(const AdvertNotice& n) { interruption("onAdOpened > ", n); }
    void onAdLeftApp(const AdvertNotice& n) { interruption("onAdLeftApp > ", n); }
    void onAdClosed(const AdvertNotice& n);
    void onAdFailed(const AdvertNotice& n);
    void onAdLoaded(const AdvertNotice& n);

private:
    void dispatch(const AdvertNotice& n);
    void interruption(const char* line, const AdvertNotice& n);
    std::string returnScreen() const { return m_game.level1Played() == 1 ? "finalPage" : "menupage"; }
    void applyVolume() { m_game.setGlobalVolume(m_active && !m_advertOpen ? 1.0f : 0.0f); }
    void loadingEnded(Clip& loading);

    Stage& m_stage;
    Adverts& m_adverts;
    Game m_game;
    bool m_started = false;
    bool m_active = true;
    bool m_advertOpen = false;
    std::string m_sentTo;  // the screen the last advert sent the app to
};

}  // namespace ll
