// promotion.cpp - binding the promotion to the game: Mobile's root, the rate buttons, the gate.
#include "promotion/promotion.h"

#include "promotion/data.h"

namespace ll {

Promotion::~Promotion() {
    // The instance uses the gate and the hold as it goes: it goes first.
    m_mobile.reset();
}

void Promotion::attach(Stage& stage, const Library& library, const std::string& feedUrl, AdvertEvents::Game game) {
    m_stage = &stage;
    m_hold.emplace(stage);
    m_gate.emplace(stage, *m_hold);
    // The gate is drawn on the game's screen: a web view laid over it would hide it.
    m_gate->onOpenChanged([&view = m_services.webView](bool open) { view.setCovered(open); });
    m_adverts.emplace(stage, m_services.adverts, std::move(game));
    m_adverts->bind(library);
    Services& s = m_services;
    m_mobile.emplace(stage.root(), MobileServices{stage, s.loader, s.xml, s.browser, s.adverts, *m_gate, *m_hold,
                                                  feedUrl.empty() ? promotion_settings::kGamesFeedUrl : feedUrl,
                                                  promotion_settings::kRateUrl, promotion_settings::kStorePageUrl});
    // The rate button: on its frame 1 it fetches the instance, shows a hand and opens the prompt.
    if (const ClipDef* button = library.clip("promo_RateButton"))
        stage.bindFrameScript(*button, 1, [this](Clip& b) {
            Stage& st = *m_stage;
            Mobile* mobile = this->mobile();
            b.setMouseChildren(false);
            b.setButtonMode(true);
            st.addHandler(&b, EventType::Press, "showRate", [mobile](Event&) {
                if (mobile) mobile->showRate();
            });
        });
}

void Promotion::setUp() {
    mobile();
    m_adverts->startScreenEntered();
}

void Promotion::closePanels() {
    // The gate goes first, dropping its waiting action. closeAd2() is kept for an open panel
    // because it also hides the banner; goLater() leaves the hold count alone when the prompt is
    // closed.
    m_gate->close();
    if (Mobile* m = mobile()) {
        if (m->panelOpen()) m->closeAd2();
        m->goLater();
    }
}

bool Promotion::closeTopPanel() {
    if (m_gate->isOpen()) {
        m_gate->close();
        return true;
    }
    Mobile* m = mobile();
    if (m && m->rateOpen()) {
        m->goLater();
        return true;
    }
    if (m && m->panelOpen()) {
        m->closeAd2();
        return true;
    }
    return false;
}

Mobile* Promotion::mobile() { return m_mobile ? m_mobile->getInstance() : nullptr; }

void Promotion::gamesUrl() {
    if (Mobile* m = mobile()) m->openPanel();
}

void Promotion::askGrownUp(std::function<void()> pass) { m_gate->ask(std::move(pass)); }

}  // namespace ll
