// monkey.cpp - random play and the invariants checked after every event.
#include "platform/headless/monkey.h"

#include <chrono>
#include <functional>

namespace ll {
namespace {

constexpr const char* kScreens[] = {"", "startpage", "menupage", "page1", "page2", "page3", "page4", "finalPage"};
constexpr size_t kMaxHandlers = 200;
constexpr size_t kMaxTimers = 500;

// Five characters beginning with "page": "page1" passes, while "menupage" and "finalPage" do not.
bool isLessonPage(const std::string& label) { return label.size() == 5 && label.rfind("page", 0) == 0; }

// A hidden clip hides its whole subtree, but one that merely takes no clicks is still searched for
// buttons inside it. The fixed order, parent before children, lets the same random index find the
// same clip again.
void collectButtons(Clip& c, std::vector<Clip*>& out) {
    if (!c.visible()) return;
    if (c.buttonMode() && c.mouseEnabled()) out.push_back(&c);
    for (Clip* child : c.children()) collectButtons(*child, out);
}

}  // namespace

Clip* Monkey::randomLiveButton() {
    std::vector<Clip*> buttons;
    collectButtons(m_player.stage().root(), buttons);
    // Must come before the draw, whose upper end would be -1 for an empty list.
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
        m_scenario.tapAt(randomPoint());
    } else if (kind < 65) {
        // Mostly the buttons a child would aim for - but never "Yes", which would end the run.
        Clip* b = randomLiveButton();
        if (b && b->name() != "Yes")
            if (auto p = m_scenario.pointOn(*b)) m_scenario.tapAt(*p);
    } else if (kind < 75) {
        m_scenario.moveTo(randomPoint());
    } else if (kind < 82) {
        // A drag: down, a few moves, up.
        m_scenario.pressAt(randomPoint());
        for (int i = 0; i < 4; ++i) {
            m_scenario.moveTo(randomPoint());
            m_scenario.wait(Millis(40));
        }
        m_scenario.releaseAt(randomPoint());
    } else if (kind < 87) {
        const int keys[] = {Key::Back, Key::Menu, Key::Home, Key::Code95, 'A', 'Q', '7'};
        m_scenario.key(keys[m_random.between(0, 6)]);
    } else if (kind < 90) {
        m_scenario.background();
        m_scenario.wait(Millis(m_random.between(0, 3000)));
        m_scenario.foreground();
    } else {
        m_scenario.wait(Millis(m_random.between(100, 2500)));
    }
    // Some time passes between a child's actions.
    m_scenario.wait(Millis(m_random.between(0, 300)));
    (void)stage;
}

void Monkey::check(int event) {
    Stage& stage = m_player.stage();
    auto broken = [&](const std::string& what) {
        m_broken.push_back("event " + std::to_string(event) + " on '" + stage.screenLabel() + "': " + what);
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

std::vector<std::string> Monkey::run(int events) {
    // Stops early once there are 20 reports. One check can add up to five, so a run that had 19
    // may end with 24.
    for (int i = 0; i < events && m_broken.size() < 20; ++i) {
        act();
        check(i);
    }
    return m_broken;
}

}  // namespace ll
