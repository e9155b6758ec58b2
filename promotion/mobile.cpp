// mobile.cpp - the more-games panel (feed, pictures, pages, links) and the rate prompt.
#include "promotion/mobile.h"

#include "engine/core/log.h"

#include <algorithm>
#include <cassert>

namespace ll {

namespace {

// What a picture slot shows its picture with: a clip of code, drawing only its bitmap.
const ClipDef& pictureDef() {
    static const ClipDef def = [] {
        ClipDef d;
        d.name = "promotion picture";
        return d;
    }();
    return def;
}

constexpr double kPageSlideSeconds = 0.5;

}  // namespace

// -- the instance ---------------------------------------------------------------------------------

MobileHolder::MobileHolder(Clip& root, MobileServices services) : m_root(root), m_services(std::move(services)) {}

MobileHolder::~MobileHolder() { m_instance.reset(); }

Mobile* MobileHolder::getInstance() {
    if (!m_instance) construct();
    return m_instance.get();
}

Mobile* MobileHolder::construct() {
    if (m_instance) {
        logLine("Singleton... use getInstance()");
        return nullptr;
    }
    m_instance.reset(new Mobile(m_root, m_services));
    m_instance->init();
    return m_instance.get();
}

Mobile::Mobile(Clip& root, MobileServices& services)
    : m_root(root), m_services(services), m_imagesArray(TOTAL_GAMES), m_linksArray(TOTAL_GAMES),
      m_filled(TOTAL_GAMES, false), m_self(std::make_shared<Mobile*>(this)) {}

Mobile::~Mobile() {
    *m_self = nullptr;
    m_services.stage.cancelTimer(m_arrowsTimer);
}

void Mobile::init() {
    Stage& stage = m_services.stage;
    // 1. The rate prompt waits for its button.
    if (Clip* rate = m_root.child("rate_mc")) rate->setVisible(false);
    // 2. The panel, its close button and the feed.
    if (Clip* panel = adMc2()) {
        panel->setVisible(false);
        if (Clip* close = panel->child("close")) {
            close->setMouseChildren(false);
            close->setButtonMode(true);
            stage.addHandler(close, EventType::Click, "closeAd2", [this](Event&) { closeAd2(); });
        }
        std::weak_ptr<Mobile*> self = m_self;
        m_services.loader.loadText(XML_URL2(), [self](std::optional<std::string> text) {
            if (auto s = self.lock(); s && *s) (*s)->processXML2(std::move(text));
        });
    }
    // 3. The arrows, a moment later (the timer goes with the instance).
    m_arrowsTimer = stage.delayedCall(0.5, [this] { wireArrows(); });
}

// -- the feed and its pictures ----------------------------------------------------------------------

void Mobile::processXML2(std::optional<std::string> text) {
    if (!text) return;  // the loader logged why; the panel keeps its empty slots
    m_adXml2 = m_services.xml.parse(*text);
    if (!m_adXml2) return;
    std::vector<FeedSlot> slots = readGameFeed(*m_adXml2, TOTAL_GAMES);
    for (size_t i = 0; i < slots.size(); ++i) {
        m_imagesArray[i] = slots[i].image;
        m_linksArray[i] = slots[i].link;
        if (!slots[i].empty()) logLine(m_imagesArray[i]);
    }
    loadImage(0);
}

void Mobile::loadImage(int n) {
    // Slots the feed left empty are passed over: the chain goes on with the next.
    while (n < TOTAL_GAMES && m_imagesArray[size_t(n)].empty()) ++n;
    m_currentImage = n;
    if (n >= TOTAL_GAMES) return;
    logLine("attempting " + std::to_string(n));
    std::weak_ptr<Mobile*> self = m_self;
    m_services.loader.loadImage(m_imagesArray[size_t(n)], {kPictureWidth, kPictureHeight}, [self](std::shared_ptr<const Image> image) {
        if (auto s = self.lock(); s && *s) (*s)->doneLoad2(std::move(image));
    });
    logLine("still ok for " + std::to_string(n) + " : " + m_imagesArray[size_t(n)]);
}

void Mobile::doneLoad2(std::shared_ptr<const Image> image) {
    const int n = m_currentImage;
    Clip* s = strip();
    Clip* slot = s ? s->child("inside_" + std::to_string(n)) : nullptr;
    // A picture that failed leaves its slot empty (the loader logged why).
    if (image && m_pictureBytes + image->rgba.size() > kMaxPictureBytes) {
        logLine("more games: picture " + std::to_string(n) + " (" + std::to_string(image->width) + " x " +
                std::to_string(image->height) + ") is left out: the panel's pictures would hold more than " +
                std::to_string(kMaxPictureBytes >> 20) + " MB");
        image.reset();
    }
    const bool shown = image && !image->empty() && slot;
    if (shown) {
        m_pictureBytes += image->rgba.size();
        float w = float(image->width), h = float(image->height);
        const float fit = std::min({1.0f, kPictureWidth / w, kPictureHeight / h});
        w *= fit;
        h *= fit;
        // Over the slot's own look (its frame and its waiting dots), centred on the slot.
        slot->addChild(pictureDef(), "picture").setBitmapCentred(std::move(image), w, h);
        slot->setMouseChildren(false);
        slot->setButtonMode(true);
        m_filled[size_t(n)] = true;
        // The slot's index is the one it was wired with, never read back from its name.
        m_services.stage.addHandler(slot, EventType::Press, "adClick2", [this, n](Event&) { adClick2(n); });
    }
    m_currentImage = n + 1;
    logLine(std::string(shown ? "successful" : "failed") + ", continuing with " + std::to_string(m_currentImage));
    if (m_currentImage < TOTAL_GAMES) loadImage(m_currentImage);
}

void Mobile::adClick2(int slot) {
    if (!slotFilled(slot)) return;
    leaveApp(m_linksArray[size_t(slot)], "");
}

// -- the panel ------------------------------------------------------------------------------------

Clip* Mobile::strip() const {
    Clip* panel = adMc2();
    return panel ? panel->child("buttons_mc") : nullptr;
}

void Mobile::openPanel() {
    Clip* panel = adMc2();
    if (!panel) return;
    panel->setVisible(true);
    m_services.hold.cover(*panel);
    if (!m_panelOpen) m_services.hold.hold();
    m_panelOpen = true;
}

void Mobile::closeAd2() {
    // The banner stays hidden until the start screen shows it again.
    m_services.adverts.hideBanner();
    if (Clip* panel = adMc2()) panel->setVisible(false);
    if (m_panelOpen) m_services.hold.release();
    m_panelOpen = false;
}

void Mobile::wireArrows() {
    Clip* panel = adMc2();
    if (!panel) return;
    Stage& stage = m_services.stage;
    if (Clip* right = panel->child("right_arrow")) {
        right->setButtonMode(true);
        stage.addHandler(right, EventType::Press, "rightArrow",
                         [this](Event&) { turnPage(kSecondPageX, kFirstPageX, 1); });
    }
    if (Clip* left = panel->child("left_arrow")) {
        left->setButtonMode(true);
        stage.addHandler(left, EventType::Press, "leftArrow",
                         [this](Event&) { turnPage(kFirstPageX, kSecondPageX, 2); });
    }
    if (Clip* s = strip())
        if (Clip* bg = s->child("bg")) {
            bg->setMouseEnabled(false);
            bg->setMouseChildren(false);
        }
}

void Mobile::turnPage(float from, float to, int dotsFrame) {
    Clip* s = strip();
    // Only from the page the arrow leads away from, and never while the strip moves.
    if (!s || !m_tweenEnded || s->x() != from) return;
    m_tweenEnded = false;
    Stage& stage = m_services.stage;
    std::weak_ptr<Mobile*> self = m_self;
    stage.motions().slide(*s, SlideAxis::X, to, kPageSlideSeconds, Easing::StrongOut, 0, [self] {
        if (auto p = self.lock(); p && *p) (*p)->m_tweenEnded = true;
    });
    if (Clip* panel = adMc2())
        if (Clip* dots = panel->child("dots")) dots->goToAndStop(dotsFrame);
}

// -- the rate prompt ------------------------------------------------------------------------------

void Mobile::showRate() {
    Clip* rate = m_root.child("rate_mc");
    if (!rate) return;
    rate->setVisible(true);
    Stage& stage = m_services.stage;
    const std::pair<const char*, void (Mobile::*)()> buttons[] = {{"later", &Mobile::goLater}, {"rate", &Mobile::goRate}};
    for (const auto& [name, step] : buttons)
        if (Clip* b = rate->child(name)) {
            b->setMouseChildren(false);
            b->setButtonMode(true);
            stage.addHandler(b, EventType::Click, name == std::string_view("rate") ? "goRate" : "goLater",
                             [this, step = step](Event&) { (this->*step)(); });
        }
    m_services.hold.cover(*rate);
    if (!m_rateOpen) m_services.hold.hold();
    m_rateOpen = true;
}

void Mobile::goRate() {
    goLater();
    leaveApp(m_services.rateUrl, m_services.storePageUrl);
}

void Mobile::goLater() {
    if (Clip* rate = m_root.child("rate_mc")) rate->setVisible(false);
    if (m_rateOpen) m_services.hold.release();
    m_rateOpen = false;
}

void Mobile::leaveApp(std::string url, std::string fallback) {
    Browser& browser = m_services.browser;
    m_services.gate.ask([&browser, url = std::move(url), fallback = std::move(fallback)] {
        // A device without the store's own kind of link gets the store's web page.
        if (!browser.open(url) && !fallback.empty()) browser.open(fallback);
    });
}

}  // namespace ll
