// main_class.cpp - start-up, the root frames' entry steps, and the operations the screens share.
#include "shell/main_class.h"

#include "engine/core/log.h"

#include <cassert>
#include <limits>

namespace ll {

MainClass::MainClass(const Services& services)
    : m_services(services), m_sound(services.sound), m_voice(services.sound, m_sound), m_cursor(*this), m_start(*this),
      m_menu(*this), m_closing(*this), m_exit(*this), m_lessons(*this), m_promotion(m_services),
      m_parentRecord(m_services.records), m_playLog(m_parentRecord, m_services.calendar) {}

void MainClass::registerOperations(OperationRegistry& ops) {
    m_sound.registerOperations(ops);
    ops.add("logoDone", [this] { logoDone(); });
    m_start.registerOperations(ops);
    m_lessons.registerOperations(ops);
}

std::string MainClass::missingArt(const Library& library) {
    const ClipDef* root = library.clip("Main");
    if (!root) return "the art has no root clip 'Main'";
    std::string missing;
    if (root->frameCount < 8) missing = "the root clip 'Main' has " + std::to_string(root->frameCount) + " frames, not 8";
    // The screens' frames, as the entry steps are bound to them.
    const char* screens[] = {"startpage", "menupage", "page1", "page2", "page3", "page4", "finalPage"};
    // Frame 1, the logo, is not checked for a label, so label i belongs on frame i + 2:
    // "startpage" on 2, "page1" on 4, "finalPage" on 8. Later entries are joined with ";" to keep
    // the result on one line.
    for (int i = 0; i < 7; ++i) {
        if (root->frameOf(screens[i]) == i + 2) continue;
        missing += missing.empty() ? "the root clip 'Main' lacks" : ";";
        missing += std::string(" the label '") + screens[i] + "' on frame " + std::to_string(i + 2);
    }
    return missing;
}

void MainClass::attach(Stage& stage, const Library& library) {
    m_stage = &stage;
    m_sound.attach(stage);
    m_voice.attach(stage);
    m_sound.onVoiceSilenced([this] { m_voice.stop(); });
    Clip& r = stage.root();
    // The entry steps of the eight root frames; each entry is a new visit of its screen.
    auto entry = [this, &stage, &r](int frame, std::function<void()> steps) {
        stage.setFrameScript(r, frame, [this, steps = std::move(steps)](Clip&) {
            ++m_visit;
            // A line of the screen that was left is not heard on this one.
            m_voice.screenEntered(m_stage->screenLabel());
            steps();
        });
    };
    entry(1, [this] { enterLogo(); });
    entry(2, [this] { m_start.enter(); });
    entry(3, [this] { m_menu.enter(); });
    for (const LessonPageDef& page : kPages) entry(r.def().frameOf(page.label), [this, &page] { m_lessons.enter(page); });
    entry(8, [this] { m_closing.enter(); });
    m_lessons.bind(stage, library);
    // The random-picture clip: each arrival at its frame 1 draws one of its five pictures.
    if (const ClipDef* pictures = library.clip("RandomPicture"))
        stage.bindFrameScript(*pictures, 1, [&stage](Clip& c) { c.goToAndStop(int(5 * stage.random().uniform()) + 1); });
    m_promotion.attach(stage, library, m_gamesFeed,
                       {[this] { return level1Played; }, [this](const std::string& label) { leaveForAdvert(label); },
                        [this](float volume) { m_sound.setGlobalVolume(volume); }});
    m_parentRecord.load();
    m_corner.emplace(stage, m_parentRecord, m_promotion.gate(), m_promotion.hold(), m_services.calendar,
                     ParentsCorner::Hooks{[this](Clip* c) { makeButton(c); }, [this] { cue("clicksound"); },
                                          [this] {
                                              m_sound.setMusic(m_parentRecord.settings.music);
                                              m_sound.setEffects(m_parentRecord.settings.effects);
                                          },
                                          [this] {
                                              // The privacy panel's web view lies over the app's
                                              // drawing: it would hide the corner.
                                              if (m_stage->screenLabel() == "startpage") m_start.dispose_hand();
                                          },
                                          [this] {
                                              // "All open" may have changed what the menu shows.
                                              if (m_stage->screenLabel() == "menupage") m_menu.showIcons();
                                          }});
    // The sound catalogue's voice setting is the corner's voice switch, kept with the others.
    m_sound.setVoiceEnabled(m_parentRecord.settings.voice);
    m_corner->setVoiceSwitch([this] { return m_sound.voiceEnabled(); },
                             [this](bool on) {
                                 m_sound.setVoiceEnabled(on);
                                 m_parentRecord.settings.voice = on;
                                 m_parentRecord.save();
                             });
    // A toggle pressed on a screen is the corner's setting too.
    m_sound.onToggled([this] {
        m_parentRecord.settings.music = m_sound.musicOn();
        m_parentRecord.settings.effects = m_sound.effectsOn();
        m_parentRecord.save();
    });
    // The root is on the screen from the start: initGame runs at once.
    initGame();
}

void MainClass::initGame() {
    root().stop();
    m_promotion.initAds();
}

void MainClass::enterLogo() {
    m_stage->setQuality(Quality::Low);
    root().stop();
    // The exit panel is made with the root and lives for the run.
    if (Clip* panel = piece("mcExitAnim")) m_exit.construct(*panel);
}

void MainClass::logoDone() {
    // The logo hands over to the next root frame, the start screen.
    if (root().currentFrame() == 1) root().goToAndStop(2);
}

std::function<void()> MainClass::guarded(const char* screen, std::function<void()> step, std::optional<uint64_t> visit) {
    return [this, screen, visit, step = std::move(step)] {
        if (m_stage->screenLabel() == screen && (!visit || *visit == m_visit)) step();
    };
}

void MainClass::after(const char* screen, double ms, std::function<void()> step) {
    m_stage->after(ms, guarded(screen, std::move(step), m_visit));
}

void MainClass::poll(const char* screen, double everyMs, std::function<void()> step, std::function<double()> restsUntil) {
    const uint64_t visit = m_visit;
    m_stage->poll(everyMs, guarded(screen, std::move(step), visit), [this, screen, visit, restsUntil = std::move(restsUntil)] {
        return m_stage->screenLabel() == screen && visit == m_visit ? restsUntil() : -std::numeric_limits<double>::infinity();
    });
}

void MainClass::goToScreen(const char* label) {
    if (const LessonPageDef* page = pageDef(m_stage->screenLabel())) m_lessons.leave(*page);
    root().goToAndStop(label);
}

void MainClass::addScreenStep(OperationRegistry& ops, const char* screen, const std::string& name,
                              std::function<void()> step) {
    ops.add(name, guarded(screen, std::move(step)));
}

int& MainClass::selectNo(int lesson) {
    assert(lesson >= 1 && lesson <= 4);
    int* flags[] = {&selectNo1, &selectNo2, &selectNo3, &selectNo4};
    return *flags[lesson - 1];
}

// -- controls -----------------------------------------------------------------------------------

void MainClass::showKeptSoundSettings() {
    const ParentSettings& s = m_parentRecord.settings;
    if (Clip* c = piece("snd_mc")) c->goToAndStop(s.music ? 1 : 2);
    if (Clip* c = piece("snd_mc1")) c->goToAndStop(s.effects ? 1 : 2);
}

void MainClass::makeButton(Clip* clip) {
    if (!clip) return;
    m_stage->makeButton(*clip, "itemOverFun", [this](Event& e) { itemOverFun(e); });
}

void MainClass::hoverAndButtonMode(Clip* clip) {
    if (!clip) return;
    clip->setButtonMode(true);
    m_stage->addHandler(clip, EventType::RollOver, "itemOverFun", [this](Event& e) { itemOverFun(e); });
}

void MainClass::addClick(Clip* clip, const char* name, std::function<void()> fn) {
    if (!clip) return;
    m_stage->addHandler(clip, EventType::Click, name, [fn = std::move(fn)](Event&) { fn(); });
}

namespace {
void grow(Clip& c, float by) {
    c.setScaleX(c.scaleX() + by);
    c.setScaleY(c.scaleY() + by);
}
}  // namespace

void MainClass::itemOverFun(Event& e) {
    cue("rollsound");
    Clip* control = e.currentTarget;
    if (!control) return;
    // The id is kept rather than the pointer, so that outFun looks the clip up again and leaves
    // the sizes alone if it no longer resolves.
    overMc = control->id();
    grow(*control, 0.03f);
    // snd_mc grows twice, from 1 to 1.06 where another control reaches 1.03. outFun has to take
    // off the same amounts, or the size would drift with each hover.
    if (control->name() == "snd_mc") grow(*control, 0.03f);
    m_stage->addHandler(nullptr, EventType::PointerOut, "outFun", [this](Event& out) { outFun(out); });
}

void MainClass::outFun(Event&) {
    Clip* over = m_stage->resolve(overMc);
    if (over && over->name() == "snd_mc") grow(*over, -0.03f);
    if (over) {
        grow(*over, -0.03f);
        overMc = ClipId::None;
    }
    m_stage->removeHandler(nullptr, EventType::PointerOut, "outFun");
}

void MainClass::mmove_Fun(Event&) {
    const std::string& screen = m_stage->screenLabel();
    const LessonPageDef* page = pageDef(screen);
    if (!page || screen == "page1") return;
    Clip* drag = m_cursor.clip();
    Clip* hit = m_cursor.hitArea();
    if (!hit) return;
    const char* controls[] = {"snd_mc", "snd_mc1", "moregames", page->menuBut, "panelMc4.skipbtn"};
    bool overControl = false;
    for (const char* name : controls) {
        if (std::string_view(name) == "panelMc4.skipbtn" && screen != "page4") continue;
        if (Clip* c = piece(name); c && hit->hitTest(*c)) overControl = true;
    }
    if (overControl) {
        drag->setVisible(false);
        m_stage->showPointer();
    } else if (drag->currentFrame() != 1 && drag->currentFrame() != 25) {
        drag->setVisible(true);
        m_stage->hidePointer();
    }
}

void MainClass::gamesUrl() {
    cue("clicksound");
    m_promotion.gamesUrl();
    m_services.adverts.hideBanner();
}

// -- the app ------------------------------------------------------------------------------------

void MainClass::handleClose() { m_exit.show(); }

void MainClass::keyHandler(Event& e) {
    // No key leaves or ends the app by itself.
    e.preventDefault();
    e.stopImmediatePropagation();
    const int k = e.keyCode;
    if (k == Key::Code95 || k == Key::Menu || k == Key::Home || k == Key::Back) {
        // A way out of whatever lies over the screen comes first, one panel a press; the exit
        // panel never opens beneath a panel, where it could not be answered.
        if (m_promotion.closeTopPanel() || m_start.closePrivacyPanel()) return;
        m_exit.show();
    } else {
        m_exit.hide();
    }
}

void MainClass::activateListener() {
    m_stage->setFrameRate(24);
    // The volume comes back unless an advert is still open.
    m_promotion.adverts().setAppActive(true);
}

void MainClass::deactivateListener() {
    m_stage->setFrameRate(0);
    m_promotion.adverts().setAppActive(false);
}

void MainClass::leaveForAdvert(const std::string& label) {
    // What lies over the screen closes first (the promotion's panels give the page its pen
    // back as they close, and the way off the page then puts it away); the privacy panel's
    // web view lies over the app itself.
    m_promotion.closePanels();
    m_corner->close();
    if (m_stage->screenLabel() == "startpage") m_start.dispose_hand();
    goToScreen(label.c_str());
}

}  // namespace ll
