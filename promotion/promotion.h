// promotion.h - what the game's MainClass holds of the promotion: the grown-ups' gate, the
// input hold of its panels, the binding of Mobile to the root and the rate buttons of the art.
//
// MainClass makes one Promotion with its services and calls, in this order: attach() once the
// stage exists (makes the root's MobileHolder and the rate button's frame script), setUp() from
// the start screen's last set-up step (the Mobile instance, made on the first entry only), and
// gamesUrl() for every more-games button.
// Depends on: engine, promotion/mobile.h, promotion/parental_gate.h, promotion/data.h.
#pragma once

#include "engine/art/library.h"
#include "engine/stage/stage.h"
#include "promotion/advert_events.h"
#include "promotion/input_hold.h"
#include "promotion/mobile.h"
#include "promotion/parental_gate.h"

#include <memory>
#include <optional>
#include <string>

namespace ll {

class Promotion {
public:
    explicit Promotion(Services& services) : m_services(services) {}
    ~Promotion();
    Promotion(const Promotion&) = delete;
    Promotion& operator=(const Promotion&) = delete;

    // `feedUrl` replaces the games feed's address for this run when not empty (the demo feed);
    // `game` is what the advert events move.
    void attach(Stage& stage, const Library& library, const std::string& feedUrl, AdvertEvents::Game game);
    // Start-up: the advert service and its banner.
    void initAds() { m_adverts->initAds(); }
    // The start screen's set-up: fetches the Mobile instance for the root; advert events move
    // the app from now on.
    void setUp();
    // Closes the more-games panel, the rate prompt and the gate, whichever are open.
    void closePanels();
    // Closes the uppermost of the gate, the rate prompt and the more-games panel (in that order:
    // the gate opens over the other two) and returns true; false when none is open. The back
    // key takes a child out of a panel this way before it asks to leave the app.
    bool closeTopPanel();
    // Opens the more-games panel.
    void gamesUrl();
    // Runs `pass` once a grown-up has answered the gate. While the gate is open the web view
    // is covered.
    void askGrownUp(std::function<void()> pass);

    ParentalGate& gate() { return *m_gate; }
    AdvertEvents& adverts() { return *m_adverts; }
    InputHold& hold() { return *m_hold; }
    // The run's one Mobile, made on the first call (null before attach()).
    Mobile* mobile();
    // Where it lives (null before attach()): its singleton rule, for tests.
    MobileHolder* mobileHolder() { return m_mobile ? &*m_mobile : nullptr; }

private:
    Services& m_services;
    Stage* m_stage = nullptr;
    std::optional<InputHold> m_hold;
    std::optional<ParentalGate> m_gate;
    std::optional<AdvertEvents> m_adverts;
    std::optional<MobileHolder> m_mobile;
};

}  // namespace ll
