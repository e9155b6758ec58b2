// stand_in_adverts.cpp - the banner strip and the injected events.
#include "platform/shared/stand_in_adverts.h"

#include "engine/core/log.h"
#include "engine/render/measure.h"
#include "engine/stage/stage.h"

namespace ll {

namespace {

// The strip: a rounded card with a dashed-looking grey outline and one line of text naming it
// as an advert's place, in app units, with its origin at the card's top left.
constexpr float kBannerWidth = StandInAdverts::kBannerWidth;
constexpr float kBannerHeight = StandInAdverts::kBannerHeight;
constexpr float kBannerMargin = 8;

Paint solid(Color c) {
    Paint p;
    p.kind = Paint::Kind::Solid;
    p.color = c;
    return p;
}

GraphicDef makeBanner(const FontSet* fonts) {
    GraphicDef g;
    g.name = "stand-in banner";
    ShapeDef card;
    card.kind = ShapeDef::Kind::RoundRect;
    card.w = kBannerWidth;
    card.h = kBannerHeight;
    card.radius = kBannerHeight / 2;
    card.fill = solid({244, 246, 250, 235});
    card.stroke = solid({140, 150, 170, 255});
    card.strokeWidth = 4;
    ShapeDef text;
    text.kind = ShapeDef::Kind::Text;
    text.text = "Advert space (stand-in)";
    text.fontSize = 26;
    text.bold = true;
    text.align = TextAlign::Centre;
    text.x = kBannerWidth / 2;
    text.y = kBannerHeight / 2 + 10;  // the baseline, so that capitals sit in the middle
    text.fill = solid({90, 100, 120, 255});
    g.shapes = {card, text};
    g.bounds = graphicBounds(g, fonts);
    return g;
}

}  // namespace

StandInAdverts::StandInAdverts(PostToFrameLoop post, const FontSet* fonts) : m_post(std::move(post)), m_banner(makeBanner(fonts)) {}

void StandInAdverts::initialise(const std::string& appId) {
    m_appId = appId;
    logLine(m_stripDrawn ? "adverts: no advertising service here; the stand-in's strip marks where a banner would be"
                         : "adverts: no advertising service here; no banner is shown");
}

void StandInAdverts::setUpBanner(const std::string& unitId, BannerSize) { m_unitId = unitId; }

void StandInAdverts::loadBanner(const AdvertRequest& request) {
    if (!request.tagForChildDirectedTreatment) {
        m_allChildDirected = false;
        logLine("adverts: refused a request not tagged for child-directed treatment");
        return;
    }
    ++m_loads;
}

void StandInAdverts::inject(AdvertEvent event) {
    m_post([this, event] {
        AdvertNotice notice{event, "banner", event == AdvertEvent::Failed ? 3 : 0};
        if (m_handler) m_handler(notice);
    });
}

AdvertEvent StandInAdverts::injectNext() {
    static constexpr AdvertEvent kCycle[] = {AdvertEvent::Opened, AdvertEvent::Closed, AdvertEvent::Failed,
                                             AdvertEvent::LeftApp, AdvertEvent::Loaded};
    AdvertEvent event = kCycle[m_nextEvent];
    m_nextEvent = (m_nextEvent + 1) % int(std::size(kCycle));
    inject(event);
    return event;
}

void StandInAdverts::addBanner(DrawList& list) const {
    if (!m_bannerShown || !m_stripDrawn) return;
    DrawItem item;
    item.graphic = &m_banner;
    // At the top, between the close button and the toggles, where it hides no control and not
    // the privacy notice along the bottom.
    item.world = Matrix::translation((Stage::kWidth - kBannerWidth) / 2, kBannerMargin);
    list.items.push_back(item);
}

}  // namespace ll
