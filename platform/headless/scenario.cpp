// scenario.cpp - scripted play on the headless target, and the script language.
//
// A script is one step a line; blank lines and lines starting with '#' are skipped. The run
// stops at the first step that fails (the failure names the script and the line), and after the
// step on which the game asked to end (the exit panel's "Yes"): the game has ended there.
// Numbers in expectations match to the digits written: 223 holds for 222.5 to 223.5, 0.06 for
// 0.055 to 0.065.
//
// The steps are the table in Scenario::verbs() below, each with its usage and what it does;
// Scenario::language() prints it (`little-lessons --headless --script-help`).
#include "platform/headless/scenario.h"

#include "engine/stage/piece_lookup.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <span>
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
std::string str(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}
}  // namespace

Clip* Scenario::piece(std::string_view name) const { return findPiece(m_player.stage().root(), name); }

std::string Scenario::screen() const {
    const std::string& label = m_player.stage().screenLabel();
    return label.empty() ? "logo" : label;
}

std::optional<Point> Scenario::pointOn(const Clip& target) const {
    return pressPointOn(m_player.stage(), target);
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
    if (!shownOnScreen(*c)) {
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
           std::to_string(c->totalFrames()) + ", " + (shownOnScreen(*c) ? "shown" : "hidden");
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
void Scenario::pressAt(Point p) { m_player.loop().pointerDown(p); }
void Scenario::moveTo(Point p) { m_player.loop().pointerMove(p); }
void Scenario::releaseAt(Point p) { m_player.loop().pointerUp(p); }
bool Scenario::key(int keyCode) { return m_player.loop().key(keyCode); }
void Scenario::background() { m_player.loop().setActive(false); }
void Scenario::advert(AdvertEvent event) { m_player.adverts().inject(event); }
void Scenario::foreground() { m_player.loop().setActive(true); }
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
    if (shownOnScreen(*c) == visible) return true;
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
    // Appended piece by piece: g++ 12 at -O3 reports a false -Wrestrict for "'" + std::string(...).
    std::string message = "expected ";
    if (name.empty()) message += "nothing";
    else message.append("'").append(name).append("'");
    message += " to follow the pointer, but ";
    if (f) message.append("'").append(now).append("' does");
    else message += "nothing does";
    return fail(message);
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

// One row a step: the words it starts with, what follows them, how many words that is, what
// it does (the help), and the doing. Rows are tried in order, so "key code" comes before "key".
struct Scenario::Verb {
    std::string_view section;  // the part of the help it is listed in
    std::string_view name;     // its leading words: "tap", "expect label", "key code"
    std::string_view usage;    // what follows them: "NAME | X Y"
    int minArgs;
    int maxArgs;
    std::string_view help;
    bool (*run)(Scenario& s, const std::vector<std::string>& args, const Output& output);
};

std::span<const Scenario::Verb> Scenario::verbs() {
    using Args = const std::vector<std::string>&;
    // A press, move or release at a point in stage units, or where one on the named piece goes.
    enum class Input { Tap, Press, Move, Release };
    static constexpr auto input = [](Scenario& s, Args a, Input kind) {
        std::optional<Point> p;
        if (a.size() == 1) {
            p = s.locate(a[0], kind == Input::Tap || kind == Input::Press);
        } else if (auto x = toNumber(a[0]), y = toNumber(a[1]); x && y) {
            p = Point{float(x->value), float(y->value)};
        } else {
            return s.fail("bad point '" + a[0] + " " + a[1] + "'");
        }
        if (!p) return false;
        if (kind == Input::Tap)
            s.tapAt(*p);
        else if (kind == Input::Press)
            s.pressAt(*p);
        else if (kind == Input::Move)
            s.moveTo(*p);
        else
            s.releaseAt(*p);
        return true;
    };
    static constexpr auto value = [](Scenario& s, Args a, Value v) {
        auto n = toNumber(a[1]);
        if (!n) return s.fail("bad number '" + a[1] + "'");
        return s.expectValue(a[0], v, n->value, n->tolerance);
    };
    static const Verb kVerbs[] = {
        {"Input", "tap", "NAME | X Y", 1, 2,
         "presses and releases on the piece (an instance name or a dotted path; it must be shown and take the press "
         "somewhere) or at the point in stage units",
         [](Scenario& s, Args a, const Output&) { return input(s, a, Input::Tap); }},
        {"Input", "press", "NAME | X Y", 1, 2, "presses there, as tap finds the place, and holds",
         [](Scenario& s, Args a, const Output&) { return input(s, a, Input::Press); }},
        {"Input", "move", "NAME | X Y", 1, 2, "moves the pointer there (a hidden piece: the middle of its bounds)",
         [](Scenario& s, Args a, const Output&) { return input(s, a, Input::Move); }},
        {"Input", "release", "NAME | X Y", 1, 2, "releases there, as move finds the place",
         [](Scenario& s, Args a, const Output&) { return input(s, a, Input::Release); }},
        {"Input", "key code", "N", 1, 1, "the key with code N (engine/stage/event.h; 95 is a device key)",
         [](Scenario& s, Args a, const Output&) {
             auto code = toWhole(a[0]);
             if (!code || *code <= 0) return s.fail("bad key code '" + a[0] + "'");
             s.key(*code);
             return true;
         }},
        {"Input", "key", "K", 1, 1,
         "K: back, menu, home, escape, space, enter, tab, backspace, left, right, up, down, or one letter or digit "
         "(\"key 5\" is the digit 5)",
         [](Scenario& s, Args a, const Output&) {
             auto code = keyCode(a[0]);
             if (!code) return s.fail("unknown key '" + a[0] + "' (for a key by its code: key code N)");
             s.key(*code);
             return true;
         }},
        {"Input", "background", "", 0, 0, "the app goes to the background",
         [](Scenario& s, Args, const Output&) { return s.background(), true; }},
        {"Input", "foreground", "", 0, 0, "the app comes back",
         [](Scenario& s, Args, const Output&) { return s.foreground(), true; }},
        {"Input", "advert", "E", 1, 1,
         "E: opened, closed, failed, leftApp, loaded; the advert service's event, delivered in the next frame step",
         [](Scenario& s, Args a, const Output&) {
             for (AdvertEvent e : {AdvertEvent::Opened, AdvertEvent::Closed, AdvertEvent::Failed, AdvertEvent::LeftApp,
                                   AdvertEvent::Loaded})
                 if (a[0] == advertEventName(e)) return s.advert(e), true;
             return s.fail("unknown advert event '" + a[0] + "'");
         }},
        {"Input", "wait", "MS", 1, 1,
         "the simulated clock moves on; MS may have a fraction (41.5), and is at most an hour",
         [](Scenario& s, Args a, const Output&) {
             auto ms = toNumber(a[0]);
             // Simulated time is cheap, not free: an hour is more than any scenario needs.
             constexpr double kLongestWaitMs = 3600 * 1000;
             if (!ms || ms->value < 0 || ms->value > kLongestWaitMs)
                 return s.fail("bad wait '" + a[0] + "' (0 to 3600000 ms)");
             s.wait(Millis(ms->value));
             return true;
         }},
        {"Expectations", "expect label", "LABEL", 1, 1, "the screen; the logo is \"logo\"",
         [](Scenario& s, Args a, const Output&) { return s.expectLabel(a[0]); }},
        {"Expectations", "expect frame", "NAME N", 2, 2, "the piece's current frame",
         [](Scenario& s, Args a, const Output&) {
             auto f = toWhole(a[1]);
             if (!f) return s.fail("bad frame '" + a[1] + "'");
             return s.expectFrame(a[0], *f);
         }},
        {"Expectations", "expect visible", "NAME", 1, 1, "the piece and all its parents are shown",
         [](Scenario& s, Args a, const Output&) { return s.expectVisible(a[0], true); }},
        {"Expectations", "expect hidden", "NAME", 1, 1, "it is not, or there is no such piece on the screen at all",
         [](Scenario& s, Args a, const Output&) { return s.expectVisible(a[0], false); }},
        {"Expectations", "expect x", "NAME V", 2, 2, "its position in its parent's units",
         [](Scenario& s, Args a, const Output&) { return value(s, a, Value::X); }},
        {"Expectations", "expect y", "NAME V", 2, 2, "likewise",
         [](Scenario& s, Args a, const Output&) { return value(s, a, Value::Y); }},
        {"Expectations", "expect scale", "NAME V | NAME VX VY", 2, 3, "its own scale (V: both directions)",
         [](Scenario& s, Args a, const Output&) {
             auto sx = toNumber(a[1]), sy = toNumber(a.back());
             if (!sx || !sy) return s.fail("bad scale '" + a[1] + (a.size() == 3 ? " " + a[2] : "") + "'");
             bool okX = s.expectValue(a[0], Value::ScaleX, sx->value, sx->tolerance);
             return okX && s.expectValue(a[0], Value::ScaleY, sy->value, sy->tolerance);
         }},
        {"Expectations", "expect alpha", "NAME V", 2, 2, "its own opacity",
         [](Scenario& s, Args a, const Output&) { return value(s, a, Value::Alpha); }},
        {"Expectations", "expect pointer", "shown | hidden", 1, 1, "the system pointer",
         [](Scenario& s, Args a, const Output&) {
             if (a[0] != "shown" && a[0] != "hidden")
                 return s.fail("the pointer is shown or hidden, not '" + a[0] + "'");
             return s.expectPointerShown(a[0] == "shown");
         }},
        {"Expectations", "expect following", "NAME | nothing", 1, 1, "the piece that follows the pointer",
         [](Scenario& s, Args a, const Output&) { return s.expectFollowing(a[0] == "nothing" ? "" : a[0]); }},
        {"Expectations", "expect volume", "V | ASSET V", 1, 2,
         "the global volume, or the volume of the latest playback of ASSET, now",
         [](Scenario& s, Args a, const Output&) {
             auto v = toNumber(a.back());
             if (!v) return s.fail("bad volume '" + a.back() + "'");
             return a.size() == 1 ? s.expectGlobalVolume(v->value, v->tolerance)
                                  : s.expectPlaybackVolume(a[0], v->value, v->tolerance);
         }},
        {"Expectations", "expect repeats", "ASSET N", 2, 2,
         "the repeat count the latest playback of ASSET started with",
         [](Scenario& s, Args a, const Output&) {
             auto r = toWhole(a[1]);
             if (!r) return s.fail("bad repeat count '" + a[1] + "'");
             return s.expectRepeats(a[0], *r);
         }},
        {"Expectations", "mark sounds", "", 0, 0, "sound counts start again from here",
         [](Scenario& s, Args, const Output&) { return s.markSounds(), true; }},
        {"Expectations", "expect sound", "ASSET | ASSET N", 1, 2,
         "ASSET started since the last expectation about it; with N: exactly N times since the mark",
         [](Scenario& s, Args a, const Output&) {
             if (a.size() == 1) return s.expectSound(a[0]);
             auto c = toWhole(a[1]);
             if (!c || *c < 0) return s.fail("bad count '" + a[1] + "'");
             return s.expectSoundCount(a[0], *c);
         }},
        {"Expectations", "expect nosound", "ASSET", 1, 1, "ASSET did not start since the last expectation about it",
         [](Scenario& s, Args a, const Output&) { return s.expectNoSound(a[0]); }},
        {"Reading", "show", "NAME", 1, 1, "prints the piece's position, scale, alpha, frame, visibility",
         [](Scenario& s, Args a, const Output& output) {
             if (output) output(s.m_where + s.describe(a[0]));
             return true;
         }},
    };
    return kVerbs;
}

namespace {
// How many of the line's words the verb's name takes (0: the line is not this verb).
size_t nameMatch(std::string_view name, const std::vector<std::string>& w) {
    std::vector<std::string> n = words(name);
    if (w.size() < n.size()) return 0;
    for (size_t i = 0; i < n.size(); ++i)
        if (w[i] != n[i]) return 0;
    return n.size();
}
}  // namespace

std::string Scenario::language() {
    constexpr size_t kColumn = 36, kWidth = 100;
    std::string out;
    std::string_view section;
    for (const Verb& v : verbs()) {
        if (v.section != section) out.append(out.empty() ? "" : "\n").append(section = v.section).append("\n");
        std::string row = "  " + std::string(v.name) + (v.usage.empty() ? "" : " ") + std::string(v.usage);
        row.resize(std::max(row.size() + 1, kColumn), ' ');
        bool first = true;
        for (const std::string& word : words(v.help)) {
            if (!first && row.size() + 1 + word.size() > kWidth) {
                out.append(row).append("\n");
                row.assign(kColumn, ' ');
                first = true;
            }
            row.append(first ? "" : " ").append(word);
            first = false;
        }
        out.append(row).append("\n");
    }
    return out;
}

bool Scenario::runLine(std::string_view line, const Output& output) {
    std::vector<std::string> w = words(line);
    if (w.empty() || w[0][0] == '#') return true;
    const Verb* known = nullptr;
    for (const Verb& v : verbs()) {
        const size_t taken = nameMatch(v.name, w);
        if (!taken) continue;
        const std::vector<std::string> args(w.begin() + std::ptrdiff_t(taken), w.end());
        if (int(args.size()) >= v.minArgs && int(args.size()) <= v.maxArgs) return v.run(*this, args, output);
        if (!known) known = &v;
    }
    std::string message = "cannot read the step '" + std::string(line) + "'";
    if (known) message.append(" (").append(known->name).append(" ").append(known->usage).append(")");
    return fail(message);
}

int Scenario::runScript(std::string_view text, std::string_view scriptName, const Output& output) {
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
