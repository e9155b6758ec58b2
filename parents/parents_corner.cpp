// parents_corner.cpp - opening the corner through the gate, its pages and switches.
#include "parents/parents_corner.h"

#include "engine/core/log.h"

#include <string>

namespace ll {

int ParentsCorner::whenFrame(std::optional<int> lastDay, int today) {
    if (!lastDay) return 1;
    const int ago = today - *lastDay;
    if (ago <= 0) return 2;
    if (ago <= 6) return 2 + ago;
    if (ago <= 13) return 9;
    if (ago <= 59) return 10;
    return 11;
}

void ParentsCorner::onClick(Clip* c, const char* name, std::function<void()> fn) {
    if (!c) return;
    m_hooks.makeButton(c);
    m_stage.addHandler(c, EventType::Click, name, [this, fn = std::move(fn)](Event&) {
        m_hooks.clickSound();
        fn();
    });
}

void ParentsCorner::wireButton() {
    Clip* button = m_stage.root().child("parents_but");
    if (!button) return;
    m_hooks.makeButton(button);
    m_stage.addHandler(button, EventType::Click, "parentsCorner", [this](Event&) {
        m_hooks.clickSound();
        m_gate.ask([this] { open(); });
    });
}

void ParentsCorner::open() {
    Clip* c = corner();
    if (!c) {
        logLine("parents: the art has no parents' corner");
        return;
    }
    if (m_open) return;
    m_open = true;
    if (m_hooks.opened) m_hooks.opened();
    m_hold.hold();
    m_hold.cover(*c);
    c->setVisible(true);
    onClick(c->child("close"), "closeCorner", [this] { close(); });
    for (int n = 1; n <= 4; ++n)
        onClick(c->child("tab" + std::to_string(n)), "cornerTab", [this, n] { showPage(Page(n)); });
    showPage(Page::Settings);
}

void ParentsCorner::close() {
    if (!m_open) return;
    m_open = false;
    if (Clip* c = corner()) c->setVisible(false);
    m_hold.release();
    if (m_hooks.closed) m_hooks.closed();
}

Clip* ParentsCorner::pagePiece(const char* name) const {
    Clip* c = corner();
    Clip* pages = c ? c->child("page_mc") : nullptr;
    return pages ? pages->child(name) : nullptr;
}

void ParentsCorner::showPage(Page page) {
    Clip* c = corner();
    if (!c) return;
    for (int n = 1; n <= 4; ++n)
        if (Clip* tab = c->child("tab" + std::to_string(n))) tab->goToAndStop(n == int(page) ? 2 : 1);
    if (Clip* pages = c->child("page_mc")) pages->goToAndStop(int(page));
    // A page's pieces are made afresh each time it is shown: wire and fill them.
    wirePage();
    if (page == Page::Settings) showSettings();
    if (page == Page::Played) showPlayed();
}

void ParentsCorner::flip(bool& setting) {
    setting = !setting;
    m_record.save();
    m_hooks.settingsChanged();
    showSettings();
}

void ParentsCorner::wirePage() {
    ParentSettings& s = m_record.settings;
    onClick(pagePiece("sw_music"), "switchMusic", [this, &s] { flip(s.music); });
    onClick(pagePiece("sw_effects"), "switchEffects", [this, &s] { flip(s.effects); });
    onClick(pagePiece("sw_lessons"), "switchLessons", [this, &s] { flip(s.allOpen); });
    onClick(pagePiece("sw_keep"), "switchKeep", [this, &s] { flip(s.keepProgress); });
    onClick(pagePiece("sw_voice"), "switchVoice", [this] {
        if (!m_voiceOn) return;
        m_setVoice(!m_voiceOn());
        showSettings();
    });
    onClick(pagePiece("forget"), "forgetAsk", [this] {
        if (Clip* ask = pagePiece("forget_ask")) ask->setVisible(true);
    });
    if (Clip* ask = pagePiece("forget_ask")) {
        m_hold.cover(*ask);
        onClick(ask->child("yes"), "forgetYes", [this] {
            m_record.forgetPlayed();
            showPlayed();
        });
        onClick(ask->child("no"), "forgetNo", [this] {
            if (Clip* a = pagePiece("forget_ask")) a->setVisible(false);
        });
    }
}

void ParentsCorner::showSettings() {
    const ParentSettings& s = m_record.settings;
    auto show = [this](const char* name, bool first) {
        if (Clip* c = pagePiece(name)) c->goToAndStop(first ? 1 : 2);
    };
    show("sw_music", s.music);
    show("sw_effects", s.effects);
    show("sw_lessons", !s.allOpen);
    show("sw_keep", s.keepProgress);
    const bool voice = bool(m_voiceOn);
    for (const char* name : {"sw_voice", "voice_label"})
        if (Clip* c = pagePiece(name)) {
            c->setVisible(voice);
            c->setMouseEnabled(voice && std::string_view(name) == "sw_voice");
        }
    if (voice) show("sw_voice", m_voiceOn());
}

void ParentsCorner::showPlayed() {
    const Played& p = m_record.played;
    const int today = m_calendar.today();
    for (int i = 0; i < kLessonCount; ++i) {
        const std::string n = std::to_string(i + 1);
        if (Clip* c = pagePiece(("when" + n).c_str())) c->goToAndStop(whenFrame(p.lessons[size_t(i)].lastDay, today));
        if (Clip* c = pagePiece(("done" + n).c_str())) c->goToAndStop(p.lessons[size_t(i)].finished ? 2 : 1);
    }
    for (int m = 0; m < kMeasureCount; ++m)
        if (Clip* c = pagePiece(("meter" + std::to_string(m + 1)).c_str())) c->goToAndStop(p.reached[size_t(m)] + 1);
    if (Clip* ask = pagePiece("forget_ask")) ask->setVisible(false);
}

}  // namespace ll
