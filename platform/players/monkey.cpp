// monkey.cpp - random play, the invariants checked after every event, and what it covered.
#include "platform/players/monkey.h"

#include "lessons/counting/counting_tables.h"
#include "shell/lesson_pages.h"

#include <algorithm>
#include <cctype>

namespace ll {
namespace {

constexpr const char* kScreens[] = {"", "startpage", "menupage", "page1", "page2", "page3", "page4", "finalPage"};
constexpr size_t kMaxHandlers = 200;
constexpr size_t kMaxTimers = 500;
constexpr size_t kEventsReported = 12;
// Of the presses that pick "Yes", the share that are made: each one ends a game, and a fresh
// one takes a while to reach the lessons again.
constexpr double kYesShare = 0.02;
// Of the drags and carries, the share that go to a piece with the same number in its name.
constexpr double kSameNumberShare = 0.8;
// While an activity is open, the share of pieces picked from its panel.
constexpr double kOpenPanelShare = 0.9;
// Among an open activity's pieces, how many times a button counts: what the activity asks for
// next is a button among many shown pieces (the counting activity shows 55 items and 10 targets).
constexpr int kOpenPanelButtonWeight = 8;
// While an activity is open, the share of events that are drags of its pieces before the rest.
constexpr double kOpenPanelDragShare = 0.5;
// While an activity waits for an arrow to be traced, the share of events that trace it.
constexpr double kTraceShare = 0.4;
// How far a traced point may lie off the arrow's line, either way, in stage units.
constexpr float kTraceJitter = 6;
// Of the presses on the page's menu button while an activity is open, the share that are made:
// a lesson's activity takes many events, and one press on the menu throws it away.
constexpr double kLeaveActivityShare = 0.1;
// Once a lesson is done (its final badge's way on can be pressed), the share of pieces picked
// that are its way on.
constexpr double kWayOnShare = 0.5;

// `what` followed by the point, for the report. Built by appending: g++ 12 at -O3 reports a
// false -Wrestrict for a literal + std::string.
std::string at(std::string what, Point p) {
    what += std::to_string(int(p.x));
    what += ',';
    what += std::to_string(int(p.y));
    return what;
}

std::string quoted(const Clip& c) {
    std::string s = "'";
    s += c.name();
    s += "'";
    return s;
}

bool isLessonPage(const std::string& label) { return label.size() == 5 && label.rfind("page", 0) == 0; }

// The digits of a name ("a12" -> "12"); empty when it has none.
std::string numberIn(const std::string& name) {
    std::string digits;
    for (char c : name)
        if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
    return digits;
}

// Named, shown pieces that take input: the ones a child's finger finds.
void collectLive(Clip& c, std::vector<Clip*>& out, int buttonWeight = 2) {
    if (!c.visible() || c.alpha() <= 0) return;
    if (c.mouseEnabled() && !c.name().empty()) out.insert(out.end(), size_t(c.buttonMode() ? buttonWeight : 1), &c);
    if (!c.mouseChildren()) return;
    for (Clip* child : c.children()) collectLive(*child, out, buttonWeight);
}

// Named, shown pieces with a size, whether they take input or not: the places a carried piece
// may be put (a drop is often judged by where it lands, not by what takes it).
void collectShown(Clip& c, std::vector<Clip*>& out) {
    if (!c.visible() || c.alpha() <= 0) return;
    if (!c.name().empty()) out.push_back(&c);
    for (Clip* child : c.children()) collectShown(*child, out);
}

// The place a piece goes that its name's number does not tell: a counting item (`Num1` ..
// `Num55`) goes into its number's target (`NumM1` .. `NumM10`), whose `hit` takes it. Null
// for any other piece.
Clip* placeNotNamed(Stage& stage, const Clip& carried) {
    if (stage.screenLabel() != counting::kPage) return nullptr;
    const std::string number = numberIn(carried.name());
    if (number.empty() || number.size() > 2 || carried.name() != counting::itemName(std::stoi(number))) return nullptr;
    const int i = std::stoi(number);
    if (i < 1 || i > counting::kItems) return nullptr;
    Clip* target = stage.root().findDeep(counting::targetName(counting::numberOfItem(i)));
    Clip* hit = target ? target->child("hit") : nullptr;
    return hit && hit->visible() && hit->bounds().valid ? hit : nullptr;
}

}  // namespace

Monkey::Monkey(HeadlessPlayer& player, uint64_t seed, FreshGame freshGame, MoveSource expected)
    : m_player(player),
      m_scenario(player),
      m_random(seed),
      m_seed(seed),
      m_freshGame(std::move(freshGame)),
      m_expected(std::move(expected)) {
    watch();
}

void Monkey::watch() {
    m_player.stage().watchHandlers([this](const std::string& name) { m_coverage.handlers.insert(name); });
}

std::vector<Clip*> Monkey::livePieces() {
    std::vector<Clip*> pieces;
    collectLive(m_player.stage().root(), pieces);
    return pieces;
}

// The panel of the activity open on this page, if one is (its button shows frame 3).
Clip* Monkey::openPanel() {
    const LessonPageDef* page = pageDef(m_player.stage().screenLabel());
    if (!page) return nullptr;
    for (const ActivityDef& a : page->activities)
        if (const Clip* button = m_scenario.piece(a.button); button && button->currentFrame() == 3)
            return m_scenario.piece(page->panel);
    return nullptr;
}

bool Monkey::heldBack(const Clip* c) {
    const LessonPageDef* page = pageDef(m_player.stage().screenLabel());
    // The press may land on a part of the button: the button is what it presses.
    for (; c; c = c->parent()) {
        if (c->name() == "Yes") return m_random.uniform() >= kYesShare;
        if (page && c->name() == page->menuBut && openPanel()) return m_random.uniform() >= kLeaveActivityShare;
    }
    return false;
}

Clip* Monkey::randomLivePiece() {
    if (const LessonPageDef* page = pageDef(m_player.stage().screenLabel()))
        if (Clip* on = m_scenario.piece(page->nextButt); pressable(on) && m_random.uniform() < kWayOnShare) return on;
    std::vector<Clip*> pieces;
    // While an activity is open, mostly its own pieces: the ones a child plays it with.
    if (Clip* panel = openPanel(); panel && m_random.uniform() < kOpenPanelShare)
        collectLive(*panel, pieces, kOpenPanelButtonWeight);
    if (pieces.empty()) pieces = livePieces();
    if (pieces.empty()) return nullptr;
    Clip* c = pieces[size_t(m_random.between(0, int(pieces.size()) - 1))];
    return heldBack(c) ? nullptr : c;
}

Clip* Monkey::targetFor(const Clip& carried) {
    const std::string number = numberIn(carried.name());
    if (!number.empty() && m_random.uniform() < kSameNumberShare) {
        if (Clip* place = placeNotNamed(m_player.stage(), carried)) return place;
        std::vector<Clip*> shown, same;
        collectShown(m_player.stage().root(), shown);
        for (Clip* c : shown)
            if (c != &carried && numberIn(c->name()) == number && c->bounds().valid) same.push_back(c);
        if (!same.empty()) return same[size_t(m_random.between(0, int(same.size()) - 1))];
    }
    Clip* c = randomLivePiece();
    return c == &carried ? nullptr : c;
}

std::optional<Point> Monkey::dropPointOn(const Clip& target) {
    if (auto p = m_scenario.pointOn(target)) return p;
    const Rect b = target.bounds();
    if (b.valid) return b.centre();
    return std::nullopt;
}

Point Monkey::randomPoint() {
    return Point{float(m_random.uniform() * Stage::kWidth), float(m_random.uniform() * Stage::kHeight)};
}

void Monkey::tapPiece() {
    Clip* c = randomLivePiece();
    if (!c) return;
    if (auto p = m_scenario.pointOn(*c)) {
        note(at("tap " + quoted(*c) + " at ", *p));
        m_scenario.tapAt(*p);
    }
}

// Down on a live piece, a few steps across, up on another: what a child does with a piece to
// put somewhere.
void Monkey::dragPieceToPiece() {
    using Millis = Scenario::Millis;
    Clip* from = randomLivePiece();
    std::optional<Point> start = from ? m_scenario.pointOn(*from) : std::nullopt;
    if (!start) return;
    // Names and ids only from here: a press or a move may change the screen under the drag.
    const ClipId fromId = from->id();
    std::string drag = at("drag " + quoted(*from) + " from ", *start);
    m_scenario.pressAt(*start);
    m_scenario.wait(Millis(40));
    Clip* to = nullptr;
    if (Clip* still = m_player.stage().resolve(fromId)) to = targetFor(*still);
    std::optional<Point> end = to ? dropPointOn(*to) : std::nullopt;
    if (end) drag += " to " + quoted(*to);
    const Point goal = end ? *end : randomPoint();
    for (int i = 1; i <= 4; ++i) {
        const float t = float(i) / 4;
        m_scenario.moveTo({start->x + (goal.x - start->x) * t, start->y + (goal.y - start->y) * t});
        m_scenario.wait(Millis(40));
    }
    note(at(drag + " up at ", goal));
    m_scenario.releaseAt(goal);
}

void Monkey::traceAlong(const std::vector<Point>& path) {
    using Millis = Scenario::Millis;
    auto near = [this](Point p) {
        return Point{p.x + float(m_random.uniform() * 2 - 1) * kTraceJitter,
                     p.y + float(m_random.uniform() * 2 - 1) * kTraceJitter};
    };
    // A frame between moves: the pen follows the finger once a frame.
    const Millis frame(42);
    Point p = near(path.front());
    std::string trace = at("trace from ", p);
    m_scenario.pressAt(p);
    m_scenario.moveTo(p);
    m_scenario.wait(frame);
    for (size_t i = 1; i < path.size(); ++i)
        for (int step = 1; step <= 3; ++step) {
            const float t = float(step) / 3;
            p = near({path[i - 1].x + (path[i].x - path[i - 1].x) * t, path[i - 1].y + (path[i].y - path[i - 1].y) * t});
            m_scenario.moveTo(p);
            m_scenario.wait(frame);
        }
    // Still on the end at a later move: the arrow takes then.
    p = near(path.back());
    m_scenario.moveTo(p);
    m_scenario.wait(frame);
    note(at(trace + " over " + std::to_string(path.size() - 2) + " way points up at ", p));
    m_scenario.releaseAt(p);
}

// A piece that follows the pointer is taken to a target and put down with a tap there.
void Monkey::carryToTarget() {
    using Millis = Scenario::Millis;
    Clip* carried = m_player.stage().followed();
    if (!carried) return;
    Clip* to = targetFor(*carried);
    std::optional<Point> end = to ? dropPointOn(*to) : std::nullopt;
    if (!end) return;
    note(at("carry " + quoted(*carried) + " to " + quoted(*to) + " at ", *end));
    const Point from = m_player.stage().pointer();
    for (int i = 1; i <= 3; ++i) {
        const float t = float(i) / 3;
        m_scenario.moveTo({from.x + (end->x - from.x) * t, from.y + (end->y - from.y) * t});
        m_scenario.wait(Millis(40));
    }
    m_scenario.tapAt(*end);
}

void Monkey::act() {
    using Millis = Scenario::Millis;
    // An armed arrow is traced now and then: random drags do not trace it.
    if (m_expected && m_random.uniform() < kTraceShare)
        if (const ExpectedMove move = m_expected(); move.kind == ExpectedMove::Kind::Trace)
            if (const std::vector<Point> path = pathOf(m_player.stage(), move); path.size() >= 2) {
                traceAlong(path);
                m_scenario.wait(Millis(m_random.between(0, 300)));
                return;
            }
    if (m_player.stage().followed() && m_random.uniform() < 0.5) {
        carryToTarget();
        m_scenario.wait(Millis(m_random.between(0, 300)));
        return;
    }
    // While an activity is open, half the events more are drags of its pieces: most of what
    // a lesson asks for is putting things in their places.
    if (openPanel() && m_random.uniform() < kOpenPanelDragShare) {
        dragPieceToPiece();
        m_scenario.wait(Millis(m_random.between(0, 300)));
        return;
    }
    const int kind = m_random.between(0, 99);
    if (kind < 32) {
        tapPiece();
    } else if (kind < 58) {
        dragPieceToPiece();
    } else if (kind < 66) {
        const Point p = randomPoint();
        // The ways out are taken as seldom here as when they are aimed at.
        if (heldBack(m_player.stage().targetAt(p))) return;
        note(at("tap ", p));
        m_scenario.tapAt(p);
    } else if (kind < 72) {
        const Point p = randomPoint();
        note(at("move ", p));
        m_scenario.moveTo(p);
    } else if (kind < 78) {
        // A drag anywhere: down, a few moves, up.
        Point p = randomPoint();
        if (heldBack(m_player.stage().targetAt(p))) return;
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
    } else if (kind < 82) {
        const int keys[] = {Key::Back, Key::Menu, Key::Home, Key::Code95, 'A', 'Q', '7'};
        const int k = keys[m_random.between(0, 6)];
        note("key " + std::to_string(k));
        m_scenario.key(k);
    } else if (kind < 84) {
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
    m_coverage.screens.insert(label.empty() ? std::string("logo") : label);
    if (!isLessonPage(label)) {
        if (stage.followed()) broken("'" + stage.followed()->name() + "' still follows the pointer");
        if (!stage.pointerVisible()) broken("the system pointer is hidden");
    }
    if (stage.handlerCount() > kMaxHandlers) broken(std::to_string(stage.handlerCount()) + " handlers registered");
    if (stage.pendingTimers() > kMaxTimers) broken(std::to_string(stage.pendingTimers()) + " timers pending");
    // An activity's button shows frame 3 while the activity is open and frame 2 once finished.
    if (const LessonPageDef* page = pageDef(label))
        for (const ActivityDef& a : page->activities)
            if (const Clip* button = m_scenario.piece(a.button)) {
                if (button->currentFrame() == 3) m_coverage.opened.insert(a.button);
                if (button->currentFrame() == 2) m_coverage.finished.insert(a.button);
            }
}

void Monkey::note(std::string event) {
    m_recent.push_back(std::move(event));
    if (m_recent.size() > kEventsReported) m_recent.pop_front();
}

std::vector<std::string> Monkey::run(int events) {
    for (int i = 0; i < events && m_broken.size() < 20 && !m_ended; ++i) {
        act();
        if (m_player.app().quitRequested()) {
            // The game ended (by "Yes"): the device opens it again.
            note("the game ended; a fresh one starts");
            if (!m_freshGame()) {
                m_broken.push_back("seed " + std::to_string(m_seed) + ": no fresh game could be made");
                m_ended = true;
                break;
            }
            ++m_coverage.games;
            watch();
        }
        check(i);
    }
    return m_broken;
}

}  // namespace ll
