// animal_lesson_player.cpp - the animals and find-the-place lesson played through its pointer
// events.
#include "platform/players/animal_lesson_player.h"

#include "engine/stage/stage.h"

#include <string>

namespace ll {

namespace {
constexpr int kSteps = 8;

Point lerp(Point a, Point b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

Point centre(const Clip& c) { return c.bounds().centre(); }

// `stem` followed by n, appended in two steps (g++ 12 at -O3 reports a false -Wrestrict for a
// short literal plus a temporary string).
std::string numbered(const char* stem, int n) {
    std::string name = stem;
    name += std::to_string(n);
    return name;
}

// The pages in the order the player fills them, and the button that turns to each from the
// page before: back over the start to page 6, forward over the end to page 1, then on.
struct PageStep {
    int page;
    const char* button;
};
constexpr PageStep kPageOrder[] = {{6, "v2"}, {1, "v3"}, {2, "v1"}, {3, "v3"}, {4, "v1"}, {5, "v3"}};
}  // namespace

Clip* AnimalLessonPlayer::shownBox() const {
    for (const char* name : {"boxMc1", "boxMc2"}) {
        Clip* box = m_s.piece(name);
        if (box && box->x() == 36 && box->y() == -9) return box;
    }
    return nullptr;
}

int AnimalLessonPlayer::shownPage() const {
    Clip* box = shownBox();
    return box ? box->currentFrame() : 0;
}

bool AnimalLessonPlayer::turnPage(const char* button) {
    const int before = shownPage();
    if (!press(button)) return false;
    return waitFor(std::string("the page turn of ") + button, [&] { return shownPage() != 0 && shownPage() != before; });
}

bool AnimalLessonPlayer::placePiece(int n) {
    const std::string name = numbered("bb", n);
    if (!waitUntilLive(name.c_str())) return false;
    Clip* box = shownBox();
    Clip* place = box ? box->child(numbered("b", n)) : nullptr;
    if (!place) return fail("the place of piece " + std::to_string(n) + " on the shown page");
    carry(name.c_str(), centre(*place));
    if (place->currentFrame() != 2) return fail("piece " + std::to_string(n) + " did not fill its place");
    ++m_pieces;
    return true;
}

bool AnimalLessonPlayer::playFind() {
    if (!press("things6")) return false;
    if (!waitFor("the viewer", [&] { return shownPage() == 1; })) return false;
    for (const PageStep& step : kPageOrder) {
        if (!turnPage(step.button)) return false;
        if (shownPage() != step.page) return fail("the viewer shows page " + std::to_string(shownPage()));
        for (int n = 3 * step.page - 2; n <= 3 * step.page; ++n)
            if (!placePiece(n)) return false;
        // The last place's elastic zoom settles before the picture.
        m_s.wait(Scenario::Millis(1600));
        if (onPageFull) onPageFull(step.page);
    }
    return waitUntilLive("nextBut5");
}

void AnimalLessonPlayer::carry(const char* name, Point to) {
    Clip* c = m_s.piece(name);
    if (!c) return;
    const Point from = centre(*c);
    m_s.pressAt(from);
    for (int i = 1; i <= kSteps; ++i) {
        aFrame();
        m_s.moveTo(lerp(from, to, float(i) / kSteps));
    }
    m_s.releaseAt(to);
}

bool AnimalLessonPlayer::useTray() {
    if (!waitUntilLive("iconMc1", 8000)) return false;
    Clip* tray = m_s.piece("iconMc1");
    const Point from = centre(*tray);
    m_s.pressAt(from);
    Clip* drag = m_s.piece("dragMc");
    const int carried = drag ? drag->currentFrame() : 1;
    if (carried == 45) {  // the second tool: the finger lifts, the tool stays on the cursor
        m_s.releaseAt(from);
        ++m_carried;
        return true;
    }
    Clip* target = carried == 44 || carried >= 57 ? m_s.piece("tin1") : m_s.piece("hitS");
    if (!target) return fail("where the tray's thing goes (cursor frame " + std::to_string(carried) + ")");
    const Point to = centre(*target);
    for (int i = 1; i <= kSteps; ++i) {
        aFrame();
        m_s.moveTo(lerp(from, to, float(i) / kSteps));
    }
    m_s.releaseAt(to);
    if (drag && drag->currentFrame() != 1) return fail("the drop of cursor frame " + std::to_string(carried) + " did not take");
    ++m_carried;
    return true;
}

bool AnimalLessonPlayer::playTurns(int turns) {
    for (int turn = 1; turn <= turns;) {
        bool tray = false, arrow = false, next = false;
        const std::string what = "the next step of turn " + std::to_string(turn);
        if (!waitFor(what, [&] {
                tray = live("iconMc1");
                arrow = armed();
                next = live("NextButM") || live("nextBut6");
                return tray || arrow || next;
            }, 12000))
            return false;
        if (next) {
            // The turn is over: the animal shows its finished care, once its message has come
            // (and before the end badge, which covers it, has grown).
            if (onTurnDone) {
                if (turn < turns) m_s.wait(Scenario::Millis(800));
                onTurnDone(turn);
            }
            if (++turn > turns) break;
            if (!press("NextButM")) return false;
        } else if (arrow) {
            if (!traceArmedStroke()) return false;
        } else if (tray && !useTray()) {
            return false;
        }
    }
    return true;
}

bool AnimalLessonPlayer::playAnimals() {
    if (!press("things5") || !playTurns(4)) return false;
    return waitUntilLive("nextBut6");
}

bool AnimalLessonPlayer::playPage(Order order) {
    const Activity find{[&] { return playFind(); }, "nextBut5"};
    const Activity animals{[&] { return playAnimals(); }, "nextBut6"};
    const bool findFirst = order == Order::FindFirst;
    if (!playInTurn(findFirst ? find : animals, findFirst ? animals : find, "nextButt3")) return false;
    return waitFor("the menu", [&] { return m_s.piece("Mc1") != nullptr; });
}

}  // namespace ll
