// stand_in_adverts.h - the advert service of the desktop and the web: a banner of our own in
// place of a real advertising service, with events a developer can inject.
//
// No advertising service can be installed here, and the app shows no third-party
// content. The stand-in keeps the Adverts interface exactly, so a real service could replace
// it: start() takes the settings (child-directed, always), showBanner()/hideBanner() switch a
// small friendly strip of our own at the bottom of the design area, which the host draws over
// the game, and events reach the game's handler through the frame loop. The debug key cycles
// through the events, one per press, when the host enables it (LL_DEBUG_ADVERTS=1).
// Depends on: engine/services/platform_services.h, engine/art/graphic.h, render/measure.h,
// frame_loop_post.h.
#pragma once

#include "engine/art/graphic.h"
#include "engine/render/draw_list.h"
#include "engine/services/platform_services.h"
#include "platform/shared/frame_loop_post.h"

#include <functional>
#include <optional>

namespace ll {

class FontSet;

class StandInAdverts final : public Adverts {
public:
    // `post` hands an event to the frame loop; `fonts` (may be null) measure the banner's text.
    StandInAdverts(PostToFrameLoop post, const FontSet* fonts);

    void start(const AdvertSettings& settings) override;
    void showBanner() override { m_bannerShown = true; }
    void hideBanner() override { m_bannerShown = false; }
    void onEvent(std::function<void(AdvertEvent)> handler) override { m_handler = std::move(handler); }

    // Delivers `event` to the game's handler in the next frame step.
    void inject(AdvertEvent event);
    // Injects the next event of the cycle Opened, Closed, Failed, LeftApp, Loaded, Opened, ...
    // and returns it.
    AdvertEvent injectNext();

    bool bannerShown() const { return m_bannerShown; }
    const std::optional<AdvertSettings>& settings() const { return m_settings; }
    // Appends the banner to a frame's draw list while it is shown (on top of everything).
    void addBanner(DrawList& list) const;

private:
    PostToFrameLoop m_post;
    std::function<void(AdvertEvent)> m_handler;
    std::optional<AdvertSettings> m_settings;
    bool m_bannerShown = false;
    int m_nextEvent = 0;
    GraphicDef m_banner;  // drawn at the bottom centre of the design area
};

}  // namespace ll
