// mobile.h - Mobile: the more-games panel and the rate prompt, one instance per run for the
// root clip.
//
// The instance lives in its MobileHolder, which the game's Promotion owns for as long as the
// root lives: made by getInstance (the start screen's set-up, or a rate button, whichever comes
// first), destroyed with the holder, before the services it was handed. Making a second one
// for the same root fails with the log line "Singleton... use getInstance()". Nothing of it is
// static: two games (in one test process) have two holders.
//
// The more-games panel is the root's child "ad_mc2": "close", the sliding strip "buttons_mc"
// with the eleven picture slots "inside_0" .. "inside_10" (each centred on its origin) and its
// background "bg", the page arrows "left_arrow" and "right_arrow", and the page dots "dots".
// The feed is loaded once, when the instance is made; its pictures then load one after
// another into their slots, in slot order. A slot whose picture or link is unusable, or whose
// picture fails to load, stays empty and takes no presses, and the next slot's picture loads
// (see game_feed.h). Pictures are asked for at the size of their slot's window (the loader
// scales them to it), and together they keep to kMaxPictureBytes: a picture that would pass
// it leaves its slot empty, with one log line. A press on a filled slot asks the grown-ups' gate and then opens the
// game's page in the device's browser. While the panel is open the screen under it takes no
// input (InputHold).
//
// The rate prompt is the root's child "rate_mc" with "rate" and "later". "rate" asks the gate
// and opens RATE_URL, or, where the device cannot open that kind of link, the store's web page
// for the same app.
// Depends on: engine/stage, engine/services, promotion/game_feed.h, promotion/parental_gate.h,
// promotion/input_hold.h.
#pragma once

#include "engine/services/platform_services.h"
#include "engine/stage/stage.h"
#include "promotion/game_feed.h"
#include "promotion/input_hold.h"
#include "promotion/parental_gate.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ll {

// What an instance works with, handed to its holder once per root.
struct MobileServices {
    Stage& stage;
    Loader& loader;
    XmlParser& xml;
    Browser& browser;
    Adverts& adverts;
    ParentalGate& gate;
    InputHold& hold;
    std::string feedUrl;       // XML_URL2
    std::string rateUrl;       // RATE_URL
    std::string storePageUrl;  // the store's web page for the same app
};

class Mobile {
public:
    // Number of feed entries used and of picture slots.
    static constexpr int TOTAL_GAMES = 11;
    // The strip's two resting places: the first page, the second.
    static constexpr float kFirstPageX = -265;
    static constexpr float kSecondPageX = -1692;
    // The window a slot shows its picture in (app units); larger pictures are scaled to fit.
    static constexpr float kPictureWidth = 300;
    static constexpr float kPictureHeight = 200;
    // The most memory the panel's pictures may hold together (bytes of RGBA): eleven windows'
    // worth on a screen of three pixels per app unit.
    static constexpr size_t kMaxPictureBytes = size_t(TOTAL_GAMES) * 900 * 600 * 4;
    // What the panel's pictures hold now (bytes).
    size_t pictureBytes() const { return m_pictureBytes; }

    ~Mobile();
    Mobile(const Mobile&) = delete;
    Mobile& operator=(const Mobile&) = delete;

    // -- the panel ------------------------------------------------------------------------------
    // Shows the more-games panel (the root's gamesUrl calls it).
    void openPanel();
    void closeAd2();
    bool panelOpen() const { return m_panelOpen; }

    // -- the rate prompt ------------------------------------------------------------------------
    void showRate();
    void goRate();
    void goLater();
    bool rateOpen() const { return m_rateOpen; }

    // -- state, as the panel's steps keep it ----------------------------------------------------
    Clip& rootMc() const { return m_root; }
    const std::string& XML_URL2() const { return m_services.feedUrl; }
    const std::vector<std::string>& imagesArray() const { return m_imagesArray; }
    const std::vector<std::string>& linksArray() const { return m_linksArray; }
    int currentImage() const { return m_currentImage; }
    bool tweenEnded() const { return m_tweenEnded; }
    // Whether slot n (0..10) shows its picture.
    bool slotFilled(int n) const { return n >= 0 && n < TOTAL_GAMES && m_filled[size_t(n)]; }

private:
    friend class MobileHolder;
    Mobile(Clip& root, MobileServices& services);
    void init();
    Clip* adMc2() const { return m_root.child("ad_mc2"); }
    Clip* strip() const;
    void processXML2(std::optional<std::string> text);
    void loadImage(int n);
    void doneLoad2(std::shared_ptr<const Image> image);
    void adClick2(int slot);
    void wireArrows();
    void turnPage(float from, float to, int dotsFrame);
    // Opens `url` after the grown-ups' gate; `fallback` (if not empty) where `url` is refused.
    void leaveApp(std::string url, std::string fallback);

    Clip& m_root;
    MobileServices& m_services;
    std::optional<XmlElement> m_adXml2;
    std::vector<std::string> m_imagesArray, m_linksArray;
    std::vector<bool> m_filled;
    int m_currentImage = 0;
    size_t m_pictureBytes = 0;
    bool m_tweenEnded = true;
    bool m_panelOpen = false;
    bool m_rateOpen = false;
    // Shared with the loads in flight, which do nothing once the instance is gone.
    std::shared_ptr<Mobile*> m_self;
    TimerHandle m_arrowsTimer;  // cancelled as the instance goes
};

// The one Mobile of a root, with the services it uses.
class MobileHolder {
public:
    MobileHolder(Clip& root, MobileServices services);
    // The instance goes first: it still uses the services as it goes.
    ~MobileHolder();
    MobileHolder(const MobileHolder&) = delete;
    MobileHolder& operator=(const MobileHolder&) = delete;

    // The root's instance, made on the first call.
    Mobile* getInstance();
    // Makes the instance directly; a second one logs "Singleton... use getInstance()" and
    // returns null.
    Mobile* construct();

private:
    Clip& m_root;
    MobileServices m_services;
    std::unique_ptr<Mobile> m_instance;
};

}  // namespace ll
