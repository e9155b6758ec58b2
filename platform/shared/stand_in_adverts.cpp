// stand_in_adverts.cpp - the banner strip and the injected events.
#include "platform/shared/stand_in_adverts.h"

#include "engine/render/measure.h"
#include "engine/services/log.h"
#include "engine/stage/stage.h"

#include <cassert>

namespace ll {

namespace {

// The strip: a rounded white card with a warm outline and one line of text, in app units,
// with its origin at the card's top left.
constexpr float kBannerWidth = 480;
constexpr float kBannerHeight = 52;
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
    card.fill = solid({255, 253, 240, 235});
    card.stroke = solid({255, 184, 48, 255});
    card.strokeWidth = 5;
    ShapeDef text;
    text.kind = ShapeDef::Kind::Text;
    text.text = "More fun lessons soon!";
    text.fontSize = 28;
    text.bold = true;
    text.align = TextAlign::Centre;
    text.x = kBannerWidth / 2;
    text.y = kBannerHeight / 2 + 10;  // the baseline, so that capitals sit in the middle
    text.fill = solid({46, 84, 150, 255});
    g.shapes = {card, text};
    g.bounds = graphicBounds(g, fonts);
    return g;
}

}  // namespace

StandInAdverts::StandInAdverts(PostToFrameLoop post, const FontSet* fonts) : m_post(std::move(post)), m_banner(makeBanner(fonts)) {}

void StandInAdverts::start(const AdvertSettings& settings) {
    assert(settings.childDirected && "every advert request is child-directed");
    m_settings = settings;
    logLine("adverts: no advertising service here; a stand-in banner of our own is shown");
}

void StandInAdverts::inject(AdvertEvent event) {
    m_post([this, event] {
        if (m_handler) m_handler(event);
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
    if (!m_bannerShown) return;
    DrawItem item;
    item.graphic = &m_banner;
    // At the top, between the close button and the toggles, where it hides no control and not
    // the privacy notice along the bottom.
    item.world = Matrix::translation((Stage::kWidth - kBannerWidth) / 2, kBannerMargin);
    list.items.push_back(item);
}

}  // namespace ll
