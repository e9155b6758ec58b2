// start_screen.cpp - the start screen's entry, its title sequence, Play and the privacy notice.
#include "shell/start_screen.h"

#include "shell/main_class.h"
#include "shell/privacy_page.h"
#include "shell/settings.h"

namespace ll {

namespace {
constexpr const char* kScreen = "startpage";
}

void StartScreen::registerOperations(OperationRegistry& ops) {
    ops.add("funVv2", [this] { funVv2(); });
    ops.add("funVv1", [this] { funVv1(); });
    ops.add("funVv4", [this] { funVv4(); });
    ops.add("funVv5", [this] { funVv5(); });
}

void StartScreen::enter() {
    MainClass& app = m_app;
    Stage& stage = app.stage();
    Clip& root = app.root();

    // 1. The exit panel, the close button, the keys and the app's lifecycle.
    if (Clip* panel = app.piece("mcExitAnim")) panel->setVisible(false);
    app.addClick(app.piece("closeBtn"), "handleClose", [&app] { app.handleClose(); });
    stage.addHandler(nullptr, EventType::KeyDown, "keyHandler", [&app](Event& e) { app.keyHandler(e); });
    stage.addHandler(nullptr, EventType::Activate, "activateListener", [&app](Event&) { app.activateListener(); });
    stage.addHandler(nullptr, EventType::Deactivate, "deactivateListener", [&app](Event&) { app.deactivateListener(); });

    // 2. A new web view, and the consent.
    app.services().webView.hide();
    m_loadingPrivacyPage = false;
    Record record = app.services().records.read(kRecordName);
    if (record.count("user")) hidePrivacyBar();

    // 3. The privacy notice's buttons.
    app.addClick(app.piece("close_privacy"), "consent", [this] { closePrivacyBar(); });
    app.addClick(app.piece("learn_more"), "hand_show", [this] { hand_show(); });
    app.addClick(app.piece("privacy_button"), "hand_show", [this] { hand_show(); });
    app.addClick(app.piece("privacy_panel.dispose"), "dispose_hand", [this] { dispose_hand(); });

    // 4. Silence, and the screen's reveal.
    root.stop();
    app.sound().stopAll();
    if (Clip* mask = app.piece("maskanim")) mask->playFrom(2);

    // 5. The progression starts over, unless a grown-up asked in the parents' corner to keep it:
    // then the lessons finished before come back.
    const ParentRecord& kept = app.parentRecord();
    for (int k = 1; k <= 4; ++k)
        app.selectNo(k) = kept.settings.keepProgress && kept.played.lessons[size_t(k - 1)].finished ? 1 : 0;
    app.level1Played = 0;

    // 6. Play and more games.
    Clip* play = app.piece("playbut");
    app.addClick(play, "playbutfunc", [this] { playbutfunc(); });
    app.makeButton(play);
    Clip* more = app.piece("moregames");
    app.addClick(more, "gamesUrl", [&app] { app.gamesUrl(); });
    app.makeButton(more);

    // 7.
    app.overMc = ClipId::None;

    // 8. The sound objects and the title track; the toggles show the kept settings first.
    app.showKeptSoundSettings();
    app.sound().makeSoundObjects();
    app.sound().bg1soundChannel();

    // 9. The title sequence's pieces wait off the screen.
    for (const char* name : {"titleMc", "playbut", "moregames"})
        if (Clip* c = app.piece(name)) c->setVisible(false);
    if (Clip* c = app.piece("Modelu1")) c->setX(-1900);
    if (Clip* c = app.piece("Modelu2")) c->setX(1900);

    // 10.
    if (stage.screenLabel() == kScreen) app.after(kScreen, 100, [this] { funVv2(); });

    // 11. The two toggles.
    SoundCatalogue& sound = app.sound();
    app.hoverAndButtonMode(app.piece("snd_mc"));
    stage.addHandler(&root, EventType::Press, "music", [&sound](Event& e) { sound.music(e); });
    app.hoverAndButtonMode(app.piece("snd_mc1"));
    stage.addHandler(&root, EventType::Press, "musicFun1", [&sound](Event& e) { sound.musicFun1(e); });

    // 12. The pointer-hiding rule of the lesson pages.
    stage.addHandler(nullptr, EventType::Move, "mmove_Fun", [&app](Event& e) { app.mmove_Fun(e); });

    // The parents' button, behind the grown-ups' gate.
    app.parents().wireButton();

    // 13. The cross-promotion object (made on the first entry only) and the advert banner.
    app.promotion().setUp();
    app.services().adverts.showBanner();
}

// -- the title sequence ---------------------------------------------------------------------------

namespace {
// Shows a piece and brings it in with a zoom and the photo flash.
void popIn(MainClass& app, const char* name) {
    Clip* c = app.piece(name);
    if (!c) return;
    c->setVisible(true);
    app.stage().motions().zoomIn(*c, 0.5);
    app.stage().motions().photo(*c, 1.2);
}

void replayStars(MainClass& app) {
    if (Clip* star = app.piece("starMc")) star->playFrom(2);
}
}  // namespace

void StartScreen::funVv2() {
    m_app.cue("panel2sound");
    replayStars(m_app);
    MotionSystem& motions = m_app.stage().motions();
    const std::pair<const char*, float> figures[] = {{"Modelu1", 223}, {"Modelu2", 1028}};
    for (const auto& [name, x] : figures)
        if (Clip* c = m_app.piece(name)) {
            motions.slide(*c, SlideAxis::X, x, 1);
            motions.photo(*c, 1.2);
        }
    m_app.after(kScreen, 200, [this] { funVv1(); });
}

void StartScreen::funVv1() {
    m_app.cue("cutsound");
    replayStars(m_app);
    popIn(m_app, "titleMc");
    m_app.after(kScreen, 100, [this] { funVv4(); });
}

void StartScreen::funVv4() {
    m_app.cue("dressupsound");
    popIn(m_app, "playbut");
    m_app.after(kScreen, 300, [this] { funVv5(); });
}

void StartScreen::funVv5() {
    m_app.cue("dressupsound");
    popIn(m_app, "moregames");
}

void StartScreen::playbutfunc() {
    m_app.cue("clicksound");
    m_app.level1Played = 0;
    m_app.root().goToAndStop("menupage");
}

// -- the privacy notice -----------------------------------------------------------------------------

void StartScreen::hidePrivacyBar() {
    for (const char* name : {"privacy_bar", "close_privacy", "learn_more"})
        if (Clip* c = m_app.piece(name)) c->setVisible(false);
}

void StartScreen::closePrivacyBar() {
    Record record = m_app.services().records.read(kRecordName);
    record["user"] = settings::kConsentMarker;
    m_app.services().records.write(kRecordName, record);
    hidePrivacyBar();
}

void StartScreen::hand_show() {
    if (Clip* panel = m_app.piece("privacy_panel")) panel->setVisible(true);
    WebView& view = m_app.services().webView;
    view.onLocationChanging([this](NavigationRequest& r) { onLocationChanging(r); });
    // The page's own load is not a followed link: it is let through.
    m_loadingPrivacyPage = true;
    showPrivacyPage(view, Rect::fromXYWH(80, 162, 1000, 510));
    m_loadingPrivacyPage = false;
}

void StartScreen::onLocationChanging(NavigationRequest& request) {
    if (m_loadingPrivacyPage) return;
    request.preventDefault();
    // Nothing leaves the app without a grown-up. (A view that cannot tell where a link led
    // reports no address: it only stays on the privacy page.)
    if (!isWebAddress(request.url)) return;
    Browser& browser = m_app.services().browser;
    m_app.promotion().askGrownUp([&browser, url = request.url] { browser.open(url); });
}

void StartScreen::dispose_hand() {
    m_app.services().webView.hide();
    if (Clip* panel = m_app.piece("privacy_panel")) panel->setVisible(false);
}

bool StartScreen::closePrivacyPanel() {
    Clip* panel = m_app.piece("privacy_panel");
    if (!panel || !panel->visible()) return false;
    dispose_hand();
    return true;
}

}  // namespace ll
