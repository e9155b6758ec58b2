// monkey.cpp - random play and the invariants checked after every event.
#include "platform/players/monkey.h"

#include <chrono>
#include <functional>

namespace ll {
namespace {

constexpr const char* kScreens[] = {"", "startpage", "menupage", "page1", "page2", "page3", "page4", "finalPage"};
constexpr size_t kMaxHandlers = 200;
constexpr size_t kMaxTimers = 500;
constexpr size_t kEventsReported = 12;

// `what` followed by the point, for the report. Built by appending: g++ 12 at -O3 reports a
// false -Wrestrict for a literal + std::string.
std::string at(std::string what, Point p) {
    what += std::to_string(int(p.x));
    what += ',';
    what += std::to_string(int(p.y));
    return what;
}

bool isLessonPage(const std::string& label) { return label.size() == 5 && label.rfind("page", 0) == 0; }

void collectButtons(Clip& c, std::vector<Clip*>& out) {
    if (!c.visible()) return;
    if (c.buttonMode() && c.mouseEnabled()) out.push_back(&c);
    for (Clip* child : c.children()) collectButtons(*child, out);
}

}  // namespace

Clip* Monkey::randomLiveButton() {
    std::vector<Clip*> buttons;
    collectButtons(m_player.stage().root(), buttons);
    if (buttons.empty()) return nullptr;
    return buttons[size_t(m_random.between(0, int(buttons.size()) - 1))];
}

void Monkey::act() {
    Stage& stage = m_player.stage();
    auto randomPoint = [this] {
        return Point{float(m_random.uniform() * Stage::kWidth), float(m_random.uniform() * Stage::kHeight)};
    };
    using Millis = Scenario::Millis;
    int kind = m_random.between(0, 99);
    if (kind < 35) {
        const Point p = randomPoint();
        note(at("tap ", p));
        m_scenario.tapAt(p);
    } else if (kind < 65) {
        // Mostly the buttons a child would aim for - but never "Yes", which would end the run.
        Clip* b = randomLiveButton();
        if (b && b->name() != "Yes")
            if (auto p = m_scenario.pointOn(*b)) {
                std::string event = "tap '";
                event += b->name();
                note(at(event + "' at ", *p));
                m_scenario.tapAt(*p);
            }
    } else if (kind < 75) {
        const Point p = randomPoint();
        note(at("move ", p));
        m_scenario.moveTo(p);
    } else if (kind < 82) {
        // A drag: down, a few moves, up.
        Point p = randomPoint();
        std::string drag = at("drag ", p);
        m_scenario.pressAt(p);
        for (int i = 0; i < 4; ++i) {
            p = randomPoint();
            drag = at(drag + " ", p);
            m_scenario.moveTo(p);
            m_scenario.wait(Millis(40));
        }
        p = randomPoint();
        note(at(drag + " up ", p));
        m_scenario.releaseAt(p);
    } else if (kind < 87) {
        const int keys[] = {Key::Back, Key::Menu, Key::Home, Key::Code95, 'A', 'Q', '7'};
        const int k = keys[m_random.between(0, 6)];
        note("key " + std::to_string(k));
        m_scenario.key(k);
    } else if (kind < 90) {
        const int away = m_random.between(0, 3000);
        note("background for " + std::to_string(away) + " ms");
        m_scenario.background();
        m_scenario.wait(Millis(away));
        m_scenario.foreground();
    } else {
        const int ms = m_random.between(100, 2500);
        note("wait " + std::to_string(ms) + " ms");
        m_scenario.wait(Millis(ms));
    }
    // Some time passes between a child's actions.
    m_scenario.wait(Millis(m_random.between(0, 300)));
    (void)stage;
}

void Monkey::check(int event) {
    Stage& stage = m_player.stage();
    auto broken = [&](const std::string& what) {
        std::string report = "seed " + std::to_string(m_seed) + ", event " + std::to_string(event) + " on '" +
                             stage.screenLabel() + "': " + what + "; the last events:";
        for (const std::string& e : m_recent) report += "\n    " + e;
        m_broken.push_back(std::move(report));
    };
    const std::string& label = stage.screenLabel();
    bool known = false;
    for (const char* s : kScreens) known = known || label == s;
    if (!known) broken("unknown screen");
    if (m_screens.empty() || m_screens.back() != label) m_screens.push_back(label);
    if (!isLessonPage(label)) {
        if (stage.followed()) broken("'" + stage.followed()->name() + "' still follows the pointer");
        if (!stage.pointerVisible()) broken("the system pointer is hidden");
    }
    if (stage.handlerCount() > kMaxHandlers) broken(std::to_string(stage.handlerCount()) + " handlers registered");
    if (stage.pendingTimers() > kMaxTimers) broken(std::to_string(stage.pendingTimers()) + " timers pending");
}

void Monkey::note(std::string event) {
    m_recent.push_back(std::move(event));
    if (m_recent.size() > kEventsReported) m_recent.pop_front();
}

std::vector<std::string> Monkey::run(int events) {
    for (int i = 0; i < events && m_broken.size() < 20; ++i) {
        act();
        check(i);
    }
    return m_broken;
}

}  // namespace ll
