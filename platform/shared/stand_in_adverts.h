// stand_in_adverts.h - the advert service of the desktop and the web: a banner of our own in
// place of a real advertising service, with events a developer can inject.
//
// No advertising service can be installed here, and the app shows no third-party
// content. The stand-in keeps the Adverts interface exactly, so a real service could replace
// it, and records what the game asked of it: initialise() takes the app's identifier,
// setUpBanner() the unit and size, loadBanner() a request (one not tagged for child-directed
// treatment is refused with a log line, and the banner stays empty); showBanner() and
// hideBanner() record whether the game wants a banner shown. A user never sees the stand-in:
// its strip, clearly labelled as the place of an advert, is drawn over the top of the design
// area only when a developer asks for it (setStripDrawn(), which the hosts call with
// LL_DEBUG_ADVERTS=1), to see when the game shows and hides its banner. A real service would
// put its banner outside the game's area, in the letterbox or a strip the host reserves for it,
// never over the game. Events reach the game's handler through the frame loop: tests and
// scenario scripts inject them, and on the desktop the debug key cycles through them, one per
// press (LL_DEBUG_ADVERTS=1). Its strip has a fixed size, so it never reports one.
// Depends on: engine/services/platform_services.h, engine/core/graphic.h, render/measure.h,
// frame_loop_post.h.
#pragma once

#include "engine/core/graphic.h"
#include "engine/render/draw_list.h"
#include "engine/services/platform_services.h"
#include "platform/shared/frame_loop_post.h"

#include <functional>
#include <string>

namespace ll {

class FontSet;

class StandInAdverts final : public Adverts {
public:
    // `post` hands an event to the frame loop; `fonts` (may be null) measure the banner's text.
    StandInAdverts(PostToFrameLoop post, const FontSet* fonts);

    // The banner strip's size in app units.
    static constexpr float kBannerWidth = 480;
    static constexpr float kBannerHeight = 52;

    void initialise(const std::string& appId) override;
    void onEvent(std::function<void(const AdvertNotice&)> handler) override { m_handler = std::move(handler); }
    void onSizeMeasured(std::function<void(float, float)>) override {}
    void setUpBanner(const std::string& unitId, BannerSize size) override;
    void loadBanner(const AdvertRequest& request) override;
    void showBanner() override { m_bannerShown = true; }
    void hideBanner() override { m_bannerShown = false; }

    // Delivers `event` (of an advert of type "banner"; a failure with error code 3, "no fill")
    // to the game's handler in the next frame step.
    void inject(AdvertEvent event);
    // Injects the next event of the cycle Opened, Closed, Failed, LeftApp, Loaded, Opened, ...
    // and returns it.
    AdvertEvent injectNext();

    bool bannerShown() const { return m_bannerShown; }
    // Whether addBanner() draws the strip while the banner is shown; off unless a developer
    // asks for it.
    void setStripDrawn(bool drawn) { m_stripDrawn = drawn; }
    const std::string& appId() const { return m_appId; }
    const std::string& bannerUnit() const { return m_unitId; }
    // How many requests were loaded, and whether every one was tagged child-directed.
    int bannerLoads() const { return m_loads; }
    bool everyRequestChildDirected() const { return m_allChildDirected; }
    // Appends the strip to a frame's draw list (on top of everything) while the banner is shown
    // and a developer asked for the strip; otherwise adds nothing.
    void addBanner(DrawList& list) const;

private:
    PostToFrameLoop m_post;
    std::function<void(const AdvertNotice&)> m_handler;
    std::string m_appId, m_unitId;
    int m_loads = 0;
    bool m_allChildDirected = true;
    bool m_bannerShown = false;
    bool m_stripDrawn = false;
    int m_nextEvent = 0;
    GraphicDef m_banner;  // drawn at the top centre of the design area
};

}  // namespace ll
