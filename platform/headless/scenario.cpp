// scenario.cpp - scripted play on the headless target.
//
// Script lines (blank lines and lines starting with '#' are skipped):
//   tap NAME | press NAME | move NAME | release NAME     (NAME: instance name or dotted path)
//   tap X Y  | press X Y  | move X Y  | release X Y      (stage units)
//   key back|menu|home|escape|CODE|LETTER                 background | foreground
//   advert opened|closed|failed|leftApp|loaded            (the advert service's event, next frame)
//   wait MS
//   expect label LABEL | expect frame NAME N | expect visible NAME | expect hidden NAME
//   expect sound ASSET | expect nosound ASSET
#include "platform/headless/scenario.h"

#include <cctype>
#include <charconv>
#include <utility>
#include <algorithm>
#include <sstream>

namespace ll {

Scenario::Scenario(HeadlessPlayer& player, FailureSink onFailure)
    : m_player(player), m_sink(std::move(onFailure)) {}

bool Scenario::fail(const std::string& message) {
    m_failures.push_back(m_where + message);
    if (m_sink) m_sink(m_failures.back());
    return false;
}

// -- look-up ----------------------------------------------------------------------------------

namespace {
bool shown(const Clip& c) {
    for (const Clip* p = &c; p; p = p->parent())
        if (!p->visible()) return false;
    return true;
}

// The topmost clip with this name, preferring shown ones.
void search(Clip& c, std::string_view name, Clip*& best) {
    std::vector<Clip*> kids = c.children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        if ((*it)->name() == name && (!best || (!shown(*best) && shown(**it)))) best = *it;
        if (best && shown(*best)) return;
        search(**it, name, best);
        if (best && shown(*best)) return;
    }
}

bool isWithin(const Clip* c, const Clip& ancestor) {
    for (; c; c = c->parent())
        if (c == &ancestor) return true;
    return false;
}
}  // namespace

Clip* Scenario::piece(std::string_view name) const {
    Clip& root = m_player.stage().root();
    if (name.find('.') != std::string_view::npos) return root.find(name);
    Clip* best = nullptr;
    search(root, name, best);
    return best;
}

std::optional<Point> Scenario::pointOn(const Clip& target) const {
    Rect b = target.bounds();
    if (!b.valid) return std::nullopt;
    Stage& stage = m_player.stage();
    Point centre = b.centre();
    if (!shown(target)) return centre;
    auto lands = [&](Point p) {
        Clip* t = stage.targetAt(p);
        return t && (isWithin(t, target) || isWithin(&target, *t));
    };
    if (lands(centre)) return centre;
    constexpr int kGrid = 7;
    for (int j = 0; j < kGrid; ++j)
        for (int i = 0; i < kGrid; ++i) {
            Point p{b.x0 + (b.x1 - b.x0) * (float(i) + 0.5f) / kGrid, b.y0 + (b.y1 - b.y0) * (float(j) + 0.5f) / kGrid};
            if (lands(p)) return p;
        }
    return centre;
}

std::optional<Point> Scenario::locate(std::string_view name) {
    Clip* c = piece(name);
    if (!c) {
        fail("no piece named '" + std::string(name) + "' on screen '" + m_player.stage().screenLabel() + "'");
        return std::nullopt;
    }
    auto p = pointOn(*c);
    if (!p) fail("piece '" + std::string(name) + "' has no size to press on");
    return p;
}

// -- input ------------------------------------------------------------------------------------

void Scenario::tap(std::string_view name) {
    if (auto p = locate(name)) tapAt(*p);
}
void Scenario::press(std::string_view name) {
    if (auto p = locate(name)) pressAt(*p);
}
void Scenario::moveTo(std::string_view name) {
    if (auto p = locate(name)) moveTo(*p);
}
void Scenario::release(std::string_view name) {
    if (auto p = locate(name)) releaseAt(*p);
}
void Scenario::tapAt(Point p) {
    pressAt(p);
    releaseAt(p);
}
void Scenario::pressAt(Point p) { m_player.stage().pointerDown(p); }
void Scenario::moveTo(Point p) { m_player.stage().pointerMove(p); }
void Scenario::releaseAt(Point p) { m_player.stage().pointerUp(p); }
bool Scenario::key(int keyCode) { return m_player.stage().keyDown(keyCode); }
void Scenario::background() { m_player.stage().deactivate(); }
void Scenario::advert(AdvertEvent event) { m_player.adverts().inject(event); }
void Scenario::foreground() { m_player.stage().activate(); }
void Scenario::wait(Millis duration) { m_player.run(duration.count()); }

bool Scenario::waitForLabel(std::string_view label, Millis limit) {
    const double frame = 1000.0 / 24;
    for (double waited = 0; m_player.stage().screenLabel() != label; waited += frame) {
        if (waited >= limit.count()) return fail("the screen never became '" + std::string(label) + "'");
        m_player.run(frame);
    }
    return true;
}

// -- expectations -----------------------------------------------------------------------------

bool Scenario::expectLabel(std::string_view label) {
    const std::string& now = m_player.stage().screenLabel();
    if (now == label) return true;
    return fail("expected screen '" + std::string(label) + "', but it is '" + now + "'");
}

bool Scenario::expectFrame(std::string_view name, int frame) {
    Clip* c = piece(name);
    if (!c) return fail("expected '" + std::string(name) + "' on frame " + std::to_string(frame) + ", but there is no such piece");
    if (c->currentFrame() == frame) return true;
    return fail("expected '" + std::string(name) + "' on frame " + std::to_string(frame) + ", but it is on frame " +
                std::to_string(c->currentFrame()));
}

bool Scenario::expectVisible(std::string_view name, bool visible) {
    Clip* c = piece(name);
    if (!c) return fail("expected '" + std::string(name) + "' to be " + (visible ? "shown" : "hidden") + ", but there is no such piece");
    if (shown(*c) == visible) return true;
    return fail("expected '" + std::string(name) + "' to be " + (visible ? "shown" : "hidden"));
}

size_t Scenario::soundMark(std::string_view asset) {
    size_t& mark = m_soundMarks[std::string(asset)];
    size_t from = std::max(mark, m_soundFloor);
    mark = m_player.sound().log().size();
    return from;
}

void Scenario::forgetSounds() { m_soundFloor = m_player.sound().log().size(); }

bool Scenario::expectSound(std::string_view asset) {
    if (m_player.sound().startsFrom(asset, soundMark(asset)) > 0) return true;
    return fail("expected the sound '" + std::string(asset) + "' to start");
}

bool Scenario::expectNoSound(std::string_view asset) {
    if (m_player.sound().startsFrom(asset, soundMark(asset)) == 0) return true;
    return fail("expected no start of the sound '" + std::string(asset) + "'");
}

// -- scripts ----------------------------------------------------------------------------------

namespace {
std::vector<std::string> words(std::string_view line) {
    std::vector<std::string> out;
    std::istringstream in{std::string(line)};
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

std::optional<float> toNumber(const std::string& s) {
    // Whole numbers are all a script needs; std::from_chars for floats is not on every target.
    int v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return float(v);
}

std::optional<int> keyCode(const std::string& s) {
    if (s == "back") return Key::Back;
    if (s == "menu") return Key::Menu;
    if (s == "home") return Key::Home;
    if (s == "escape") return Key::Escape;
    if (s.size() == 1 && std::isalpha(static_cast<unsigned char>(s[0]))) return std::toupper(static_cast<unsigned char>(s[0]));
    if (auto n = toNumber(s)) return int(*n);
    return std::nullopt;
}
}  // namespace

bool Scenario::runLine(std::string_view line) {
    std::vector<std::string> w = words(line);
    if (w.empty() || w[0][0] == '#') return true;
    const std::string& verb = w[0];
    if ((verb == "tap" || verb == "press" || verb == "move" || verb == "release") && (w.size() == 2 || w.size() == 3)) {
        std::optional<Point> at;
        if (w.size() == 3) {
            auto x = toNumber(w[1]), y = toNumber(w[2]);
            if (!x || !y) return fail("bad point '" + w[1] + " " + w[2] + "'");
            at = Point{*x, *y};
        } else {
            at = locate(w[1]);
            if (!at) return false;
        }
        if (verb == "tap") tapAt(*at);
        else if (verb == "press") pressAt(*at);
        else if (verb == "move") moveTo(*at);
        else releaseAt(*at);
        return true;
    }
    if (verb == "key" && w.size() == 2) {
        auto code = keyCode(w[1]);
        if (!code) return fail("unknown key '" + w[1] + "'");
        key(*code);
        return true;
    }
    if (verb == "advert" && w.size() == 2) {
        for (AdvertEvent e : {AdvertEvent::Opened, AdvertEvent::Closed, AdvertEvent::Failed, AdvertEvent::LeftApp,
                              AdvertEvent::Loaded})
            if (w[1] == advertEventName(e)) return advert(e), true;
        return fail("unknown advert event '" + w[1] + "'");
    }
    if (verb == "background" && w.size() == 1) return background(), true;
    if (verb == "foreground" && w.size() == 1) return foreground(), true;
    if (verb == "wait" && w.size() == 2) {
        auto ms = toNumber(w[1]);
        if (!ms || *ms < 0) return fail("bad wait '" + w[1] + "'");
        wait(Millis(*ms));
        return true;
    }
    if (verb == "expect" && w.size() >= 3) {
        const std::string& what = w[1];
        if (what == "label" && w.size() == 3) return expectLabel(w[2]);
        if (what == "frame" && w.size() == 4) {
            auto n = toNumber(w[3]);
            if (!n) return fail("bad frame '" + w[3] + "'");
            return expectFrame(w[2], int(*n));
        }
        if (what == "visible" && w.size() == 3) return expectVisible(w[2], true);
        if (what == "hidden" && w.size() == 3) return expectVisible(w[2], false);
        if (what == "sound" && w.size() == 3) return expectSound(w[2]);
        if (what == "nosound" && w.size() == 3) return expectNoSound(w[2]);
    }
    return fail("cannot read the step '" + std::string(line) + "'");
}

int Scenario::runScript(std::string_view text, std::string_view scriptName) {
    int failed = 0, lineNo = 0;
    std::istringstream in{std::string(text)};
    for (std::string line; std::getline(in, line);) {
        m_where = std::string(scriptName) + ":" + std::to_string(++lineNo) + ": ";
        size_t before = m_failures.size();
        runLine(line);
        if (m_failures.size() > before) ++failed;
    }
    m_where.clear();
    return failed;
}

}  // namespace ll
