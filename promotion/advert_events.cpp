// advert_events.cpp - the banner's start and the reactions to advert events.
#include "promotion/advert_events.h"

#include "engine/core/log.h"
#include "promotion/data.h"

namespace ll {

void AdvertEvents::bind(const Library& library) {
    if (const ClipDef* loading = library.clip("promo_Loading"))
        m_stage.bindFrameScript(*loading, kLoadingEnd, [this](Clip& c) { loadingEnded(c); });
}

void AdvertEvents::initAds() {
    m_adverts.initialise(Data::adMobID);
    m_adverts.onEvent([this](const AdvertNotice& n) { dispatch(n); });
    m_adverts.onSizeMeasured([](float, float) {});
    m_adverts.setUpBanner(Data::adMobBanner, BannerSize::SmartBannerPortrait);
    AdvertRequest request;
    request.tagForChildDirectedTreatment = true;
    m_adverts.loadBanner(request);
    m_adverts.hideBanner();
}

void AdvertEvents::dispatch(const AdvertNotice& n) {
    switch (n.event) {
        case AdvertEvent::Opened: return onAdOpened(n);
        case AdvertEvent::LeftApp: return onAdLeftApp(n);
        case AdvertEvent::Closed: return onAdClosed(n);
        case AdvertEvent::Failed: return onAdFailed(n);
        case AdvertEvent::Loaded: return onAdLoaded(n);
    }
}

void AdvertEvents::setAppActive(bool active) {
    m_active = active;
    applyVolume();
}

void AdvertEvents::interruption(const char* line, const AdvertNotice& n) {
    logLine(line + n.type);
    m_advertOpen = true;
    // Before the start screen has been entered there is no lesson to leave and no menu yet.
    if (m_started) {
        m_sentTo = returnScreen();
        m_game.leaveTo(m_sentTo);
    }
    applyVolume();
}

void AdvertEvents::onAdClosed(const AdvertNotice& n) {
    logLine("onAdClosed > " + n.type);
    m_advertOpen = false;
    applyVolume();
    if (Clip* loading = m_stage.root().child("Loading")) {
        loading->setVisible(true);
        loading->playFrom(kLoadingFrom);
    }
}

void AdvertEvents::onAdFailed(const AdvertNotice& n) {
    logLine("onAdFailed > " + n.type);
    logLine("onAdFailed > " + std::to_string(n.errorCode));
}

void AdvertEvents::onAdLoaded(const AdvertNotice& n) { logLine("onAdLoaded > " + n.type); }

void AdvertEvents::loadingEnded(Clip& loading) {
    loading.stop();
    loading.setVisible(false);
    // Only where the advert left the app: a child who has moved on since stays where they are.
    if (!m_sentTo.empty() && m_stage.screenLabel() == m_sentTo) m_stage.root().goToAndStop(returnScreen());
}

}  // namespace ll
