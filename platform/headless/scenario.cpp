// scenario.cpp - scripted play on the headless target, and the script language.
//
// A script is one step a line; blank lines and lines starting with '#' are skipped. The run
// stops at the first step that fails (the failure names the script and the line), and after the
// step on which the game asked to end (the exit panel's "Yes"): the game has ended there.
//
// Input
//   tap NAME | press NAME | move NAME | release NAME   NAME: an instance name or a dotted path;
//                                  tap and press fail on a piece that is missing, hidden or
//                                  covered everywhere, move and release fail on a missing one
//   tap X Y  | press X Y  | move X Y  | release X Y    a point in stage units
//   key K                          K: back, menu, home, escape, space, enter, tab, backspace,
//                                  left, right, up, down, or one letter or digit ("key 5" is
//                                  the digit 5)
//   key code N                     the key with code N (engine/stage/event.h; 95 is a device key)
//   background | foreground        the app goes to the background, comes back
//   wait MS                        the simulated clock moves on; MS may have a fraction (41.5),
//                                  and is at most an hour
// Expectations (numbers match to the digits written: 223 holds for 222.5 to 223.5, 0.06 for
// 0.055 to 0.065)
//   expect label LABEL             the screen; the logo is "logo"
//   expect frame NAME N            the piece's current frame
//   expect visible NAME            the piece and all its parents are shown
//   expect hidden NAME             it is not, or there is no such piece on the screen at all
//   expect x NAME V | expect y NAME V            its position in its parent's units
//   expect scale NAME V | expect scale NAME VX VY  its own scale (V: both directions)
//   expect alpha NAME V            its own opacity
//   expect pointer shown | expect pointer hidden   the system pointer
//   expect following NAME | expect following nothing   the piece that follows the pointer
//   expect volume V                the global volume
//   expect volume ASSET V          the volume of the latest playback of ASSET, now
//   expect repeats ASSET N         the repeat count the latest playback of ASSET started with
//   mark sounds                    sound counts start again from here
//   expect sound ASSET N           ASSET started exactly N times since the mark
//   expect sound ASSET             ASSET started since the last expectation about it
//   expect nosound ASSET           ASSET did not
// Reading
//   show NAME                      prints the piece's position, scale, alpha, frame, visibility
#include "platform/headless/scenario.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <sstream>
#include <utility>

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

std::string str(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}
}  // namespace

Clip* Scenario::piece(std::string_view name) const {
    Clip& root = m_player.stage().root();
    if (name.find('.') != std::string_view::npos) return root.find(name);
    Clip* best = nullptr;
    search(root, name, best);
    return best;
}

std::string Scenario::screen() const {
    const std::string& label = m_player.stage().screenLabel();
    return label.empty() ? "logo" : label;
}

std::optional<Point> Scenario::pointOn(const Clip& target) const {
    Rect b = target.bounds();
    if (!b.valid || !shown(target)) return std::nullopt;
    Stage& stage = m_player.stage();
    auto lands = [&](Point p) {
        Clip* t = stage.targetAt(p);
        return t && (isWithin(t, target) || isWithin(&target, *t));
    };
    Point centre = b.centre();
    if (lands(centre)) return centre;
    constexpr int kGrid = 7;
    for (int j = 0; j < kGrid; ++j)
        for (int i = 0; i < kGrid; ++i) {
            Point p{b.x0 + (b.x1 - b.x0) * (float(i) + 0.5f) / kGrid, b.y0 + (b.y1 - b.y0) * (float(j) + 0.5f) / kGrid};
            if (lands(p)) return p;
        }
    return std::nullopt;
}

std::optional<Point> Scenario::locate(std::string_view name, bool mustTakePress) {
    const std::string n(name);
    Clip* c = piece(name);
    if (!c) {
        fail("no piece named '" + n + "' on screen '" + screen() + "'");
        return std::nullopt;
    }
    Rect b = c->bounds();
    if (!b.valid) {
        fail("piece '" + n + "' has no size to press on");
        return std::nullopt;
    }
    if (!mustTakePress) {
        if (auto p = pointOn(*c)) return p;
        return b.centre();
    }
    if (!shown(*c)) {
        fail("piece '" + n + "' is hidden: there is nothing to press");
        return std::nullopt;
    }
    auto p = pointOn(*c);
    if (!p) fail("no point of '" + n + "' takes a press: other pieces cover it, or it takes no input");
    return p;
}

std::string Scenario::describe(std::string_view name) const {
    const Clip* c = piece(name);
    if (!c) return std::string(name) + ": not on screen '" + screen() + "'";
    return std::string(name) + ": x " + str(c->x()) + ", y " + str(c->y()) + ", scale " + str(c->scaleX()) + " " +
           str(c->scaleY()) + ", alpha " + str(c->alpha()) + ", frame " + std::to_string(c->currentFrame()) + " of " +
           std::to_string(c->totalFrames()) + ", " + (shown(*c) ? "shown" : "hidden");
}

// -- input ------------------------------------------------------------------------------------

void Scenario::tap(std::string_view name) {
    if (auto p = locate(name, true)) tapAt(*p);
}
void Scenario::press(std::string_view name) {
    if (auto p = locate(name, true)) pressAt(*p);
}
void Scenario::moveTo(std::string_view name) {
    if (auto p = locate(name, false)) moveTo(*p);
}
void Scenario::release(std::string_view name) {
    if (auto p = locate(name, false)) releaseAt(*p);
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
void Scenario::foreground() { m_player.stage().activate(); }
void Scenario::wait(Millis duration) { m_player.run(duration.count()); }

bool Scenario::waitForLabel(std::string_view label, Millis limit) {
    const double frame = 1000.0 / 24;
    for (double waited = 0; screen() != label; waited += frame) {
        if (waited >= limit.count()) return fail("the screen never became '" + std::string(label) + "'");
        m_player.run(frame);
    }
    return true;
}

// -- expectations -----------------------------------------------------------------------------

bool Scenario::expectLabel(std::string_view label) {
    const std::string now = screen();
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
    if (!c) return visible ? fail("expected '" + std::string(name) + "' to be shown, but there is no such piece") : true;
    if (shown(*c) == visible) return true;
    return fail("expected '" + std::string(name) + "' to be " + (visible ? "shown" : "hidden"));
}

bool Scenario::expectValue(std::string_view name, Value what, double expected, double tolerance) {
    static const char* const kNames[] = {"x", "y", "horizontal scale", "vertical scale", "alpha"};
    const std::string label = std::string(kNames[int(what)]) + " of '" + std::string(name) + "'";
    Clip* c = piece(name);
    if (!c) return fail("expected the " + label + " to be " + str(expected) + ", but there is no such piece");
    double v = what == Value::X ? c->x() : what == Value::Y ? c->y() : what == Value::ScaleX ? c->scaleX()
             : what == Value::ScaleY ? c->scaleY() : c->alpha();
    if (std::abs(v - expected) <= tolerance) return true;
    return fail("expected the " + label + " to be " + str(expected) + ", but it is " + str(v));
}

size_t Scenario::soundMark(std::string_view asset) {
    size_t& mark = m_soundMarks[std::string(asset)];
    size_t from = std::max(mark, m_soundFloor);
    mark = m_player.sound().log().size();
    return from;
}

void Scenario::markSounds() { m_soundFloor = m_player.sound().log().size(); }

bool Scenario::expectSound(std::string_view asset) {
    if (m_player.sound().startsFrom(asset, soundMark(asset)) > 0) return true;
    return fail("expected the sound '" + std::string(asset) + "' to start");
}

bool Scenario::expectNoSound(std::string_view asset) {
    if (m_player.sound().startsFrom(asset, soundMark(asset)) == 0) return true;
    return fail("expected no start of the sound '" + std::string(asset) + "'");
}

bool Scenario::expectSoundCount(std::string_view asset, int count) {
    int n = m_player.sound().startsFrom(asset, m_soundFloor);
    if (n == count) return true;
    return fail("expected the sound '" + std::string(asset) + "' to start " + std::to_string(count) +
                " time(s) since the mark, but it started " + std::to_string(n));
}

const RecordingSound::Entry* Scenario::latestStart(std::string_view asset) const {
    const auto& log = m_player.sound().log();
    for (auto it = log.rbegin(); it != log.rend(); ++it)
        if (it->kind == RecordingSound::Entry::Kind::Play && it->asset == asset) return &*it;
    return nullptr;
}

bool Scenario::expectRepeats(std::string_view asset, int repeats) {
    const RecordingSound::Entry* e = latestStart(asset);
    if (!e) return fail("expected a playback of '" + std::string(asset) + "', but it never started");
    if (e->loops == repeats) return true;
    return fail("expected the latest playback of '" + std::string(asset) + "' to repeat " + std::to_string(repeats) +
                " time(s), but it repeats " + std::to_string(e->loops));
}

bool Scenario::expectPlaybackVolume(std::string_view asset, double volume, double tolerance) {
    const RecordingSound::Entry* e = latestStart(asset);
    if (!e) return fail("expected a playback of '" + std::string(asset) + "', but it never started");
    if (!m_player.sound().isPlaying(asset)) return fail("expected the latest playback of '" + std::string(asset) + "' at volume " + str(volume) + ", but it was stopped");
    double v = m_player.sound().volumeOf(e->id);
    if (std::abs(v - volume) <= tolerance) return true;
    return fail("expected the latest playback of '" + std::string(asset) + "' at volume " + str(volume) + ", but it is at " + str(v));
}

bool Scenario::expectGlobalVolume(double volume, double tolerance) {
    double v = m_player.sound().globalVolume();
    if (std::abs(v - volume) <= tolerance) return true;
    return fail("expected the global volume " + str(volume) + ", but it is " + str(v));
}

bool Scenario::expectPointerShown(bool shownNow) {
    if (m_player.stage().pointerVisible() == shownNow) return true;
    return fail(std::string("expected the system pointer to be ") + (shownNow ? "shown" : "hidden"));
}

bool Scenario::expectFollowing(std::string_view name) {
    const Clip* f = m_player.stage().followed();
    const std::string now = f ? f->name() : "";
    if (name.empty() ? !f : f && (f == piece(name) || now == name)) return true;
    return fail("expected " + (name.empty() ? std::string("nothing") : "'" + std::string(name) + "'") +
                " to follow the pointer, but " + (f ? "'" + now + "' does" : std::string("nothing does")));
}

// -- scripts ----------------------------------------------------------------------------------

namespace {
std::vector<std::string> words(std::string_view line) {
    std::vector<std::string> out;
    std::istringstream in{std::string(line)};
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// A number as written, with the tolerance its digits give (half a unit of the last one).
// Read by hand: floating-point std::from_chars is not on every target.
struct Number {
    double value = 0;
    double tolerance = 0.5;
};

std::optional<Number> toNumber(const std::string& s) {
    size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
    Number n;
    bool digits = false;
    for (; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); ++i, digits = true)
        n.value = n.value * 10 + (s[i] - '0');
    if (i < s.size() && s[i] == '.') {
        double unit = 1;
        for (++i; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); ++i, digits = true) {
            unit /= 10;
            n.value += (s[i] - '0') * unit;
        }
        n.tolerance = unit / 2;
    }
    if (!digits || i != s.size()) return std::nullopt;
    if (negative) n.value = -n.value;
    return n;
}

std::optional<int> toWhole(const std::string& s) {
    int v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return v;
}

std::optional<int> keyCode(const std::string& s) {
    static const std::pair<const char*, int> kNamed[] = {
        {"back", Key::Back},   {"menu", Key::Menu},   {"home", Key::Home},         {"escape", Key::Escape},
        {"space", Key::Space}, {"enter", Key::Enter}, {"tab", Key::Tab},           {"backspace", Key::Backspace},
        {"left", Key::Left},   {"right", Key::Right}, {"up", Key::Up},             {"down", Key::Down},
    };
    for (const auto& [name, code] : kNamed)
        if (s == name) return code;
    if (s.size() == 1 && std::isalnum(static_cast<unsigned char>(s[0]))) return std::toupper(static_cast<unsigned char>(s[0]));
    return std::nullopt;
}
}  // namespace

bool Scenario::runLine(std::string_view line, const std::function<void(const std::string&)>& output) {
    std::vector<std::string> w = words(line);
    if (w.empty() || w[0][0] == '#') return true;
    const std::string& verb = w[0];
    if ((verb == "tap" || verb == "press" || verb == "move" || verb == "release") && (w.size() == 2 || w.size() == 3)) {
        std::optional<Point> at;
        if (w.size() == 3) {
            auto x = toNumber(w[1]), y = toNumber(w[2]);
            if (!x || !y) return fail("bad point '" + w[1] + " " + w[2] + "'");
            at = Point{float(x->value), float(y->value)};
        } else {
            at = locate(w[1], verb == "tap" || verb == "press");
            if (!at) return false;
        }
        if (verb == "tap") tapAt(*at);
        else if (verb == "press") pressAt(*at);
        else if (verb == "move") moveTo(*at);
        else releaseAt(*at);
        return true;
    }
    if (verb == "key" && w.size() == 3 && w[1] == "code") {
        auto code = toWhole(w[2]);
        if (!code || *code <= 0) return fail("bad key code '" + w[2] + "'");
        key(*code);
        return true;
    }
    if (verb == "key" && w.size() == 2) {
        auto code = keyCode(w[1]);
        if (!code) return fail("unknown key '" + w[1] + "' (for a key by its code: key code N)");
        key(*code);
        return true;
    }
    if (verb == "background" && w.size() == 1) return background(), true;
    if (verb == "foreground" && w.size() == 1) return foreground(), true;
    if (verb == "wait" && w.size() == 2) {
        auto ms = toNumber(w[1]);
        // Simulated time is cheap, not free: an hour is more than any scenario needs.
        constexpr double kLongestWaitMs = 3600 * 1000;
        if (!ms || ms->value < 0 || ms->value > kLongestWaitMs) return fail("bad wait '" + w[1] + "' (0 to 3600000 ms)");
        wait(Millis(ms->value));
        return true;
    }
    if (verb == "mark" && w.size() == 2 && w[1] == "sounds") return markSounds(), true;
    if (verb == "show" && w.size() == 2) {
        if (output) output(m_where + describe(w[1]));
        return true;
    }
    if (verb == "expect" && w.size() >= 3) {
        const std::string& what = w[1];
        const size_t n = w.size();
        if (what == "label" && n == 3) return expectLabel(w[2]);
        if (what == "frame" && n == 4) {
            auto f = toWhole(w[3]);
            if (!f) return fail("bad frame '" + w[3] + "'");
            return expectFrame(w[2], *f);
        }
        if (what == "visible" && n == 3) return expectVisible(w[2], true);
        if (what == "hidden" && n == 3) return expectVisible(w[2], false);
        struct Named {
            const char* word;
            Value value;
        };
        for (Named v : {Named{"x", Value::X}, Named{"y", Value::Y}, Named{"alpha", Value::Alpha}})
            if (what == v.word && n == 4) {
                auto num = toNumber(w[3]);
                if (!num) return fail("bad number '" + w[3] + "'");
                return expectValue(w[2], v.value, num->value, num->tolerance);
            }
        if (what == "scale" && (n == 4 || n == 5)) {
            auto sx = toNumber(w[3]), sy = toNumber(w[n - 1]);
            if (!sx || !sy) return fail("bad scale '" + w[3] + (n == 5 ? " " + w[4] : "") + "'");
            bool okX = expectValue(w[2], Value::ScaleX, sx->value, sx->tolerance);
            return okX && expectValue(w[2], Value::ScaleY, sy->value, sy->tolerance);
        }
        if (what == "pointer" && n == 3 && (w[2] == "shown" || w[2] == "hidden")) return expectPointerShown(w[2] == "shown");
        if (what == "following" && n == 3) return expectFollowing(w[2] == "nothing" ? "" : w[2]);
        if (what == "volume" && (n == 3 || n == 4)) {
            auto v = toNumber(w[n - 1]);
            if (!v) return fail("bad volume '" + w[n - 1] + "'");
            return n == 3 ? expectGlobalVolume(v->value, v->tolerance) : expectPlaybackVolume(w[2], v->value, v->tolerance);
        }
        if (what == "repeats" && n == 4) {
            auto r = toWhole(w[3]);
            if (!r) return fail("bad repeat count '" + w[3] + "'");
            return expectRepeats(w[2], *r);
        }
        if (what == "sound" && n == 3) return expectSound(w[2]);
        if (what == "sound" && n == 4) {
            auto c = toWhole(w[3]);
            if (!c || *c < 0) return fail("bad count '" + w[3] + "'");
            return expectSoundCount(w[2], *c);
        }
        if (what == "nosound" && n == 3) return expectNoSound(w[2]);
    }
    return fail("cannot read the step '" + std::string(line) + "'");
}

int Scenario::runScript(std::string_view text, std::string_view scriptName,
                        const std::function<void(const std::string&)>& output) {
    int lineNo = 0;
    m_endedOnLine = 0;
    std::istringstream in{std::string(text)};
    for (std::string line; std::getline(in, line);) {
        m_where = std::string(scriptName) + ":" + std::to_string(++lineNo) + ": ";
        const size_t before = m_failures.size();
        runLine(line, output);
        if (m_failures.size() > before) {
            m_where.clear();
            return 1;
        }
        if (m_player.app().quitRequested()) {
            m_endedOnLine = lineNo;
            if (output) output(m_where + "the game ended here");
            break;
        }
    }
    m_where.clear();
    return 0;
}

}  // namespace ll
