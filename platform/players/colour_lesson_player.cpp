// colour_lesson_player.cpp - the colour lesson played through its pointer events.
#include "platform/players/colour_lesson_player.h"

#include "engine/stage/stage.h"
#include "lessons/colours/colour_tables.h"

namespace ll {

using namespace colours;

namespace {
constexpr int kMovesPerDrag = 8;
constexpr double kFrameMs = 1000.0 / 24;

std::string panel(const std::string& name) { return std::string(kPanel) + "." + name; }
std::string pictureOf(int k) { return panel(kColours[size_t(k - 1)].picture); }

// Played to its end: not on frame 1 and stopped.
bool shown(const Clip* c) { return c && c->currentFrame() > 1 && !c->isPlaying(); }
}  // namespace

int ColourLessonPlayer::prompted() const {
    Clip* prompt = m_s.piece(panel("drmM"));
    if (!prompt || !prompt->visible() || prompt->look().zoom < 1) return 0;
    const int k = prompt->currentFrame() - 1;
    return k >= 1 && k <= int(kColours.size()) ? k : 0;
}

bool ColourLessonPlayer::brushInHand() const {
    Clip* drag = m_s.piece("dragMc");
    return drag && drag->currentFrame() == kBrushFrame && m_stage.followed() == drag;
}

bool ColourLessonPlayer::dragBrushTo(const std::string& piece) {
    Clip* drag = m_s.piece("dragMc");
    Clip* target = m_s.piece(piece);
    if (!drag || !target) return fail("a brush and '" + piece + "' to carry it to");
    const Point from{drag->x(), drag->y()};
    const Point to = target->bounds().centre();
    m_s.pressAt(from);
    for (int i = 1; i <= kMovesPerDrag; ++i) {
        m_s.wait(Scenario::Millis(kFrameMs));
        const float t = float(i) / kMovesPerDrag;
        m_s.moveTo({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    }
    m_s.releaseAt(to);
    return true;
}

bool ColourLessonPlayer::paint(int k) {
    const std::string picture = pictureOf(k);
    if (!waitFor("the brush in hand and the prompt for colour " + std::to_string(k),
                 [&] { return brushInHand() && prompted() == k; }, 8000))
        return false;
    if (!dragBrushTo(picture)) return false;
    if (!waitFor("picture " + std::to_string(k) + " painted", [&] {
            Clip* c = m_s.piece(picture);
            return c && c->currentFrame() == 2;
        }, 500))
        return false;
    if (!waitUntilArmed()) return false;
    if (onPicturePainted) onPicturePainted(k);
    if (!traceArmedStroke()) return false;
    if (!waitFor("picture " + std::to_string(k) + "'s reward", [&] { return shown(m_s.piece(picture)); }))
        return false;
    const std::string mark = panel(std::string("roundMc.") + kColours[size_t(k - 1)].mark);
    if (!waitFor("picture " + std::to_string(k) + "'s mark", [&] { return shown(m_s.piece(mark)); })) return false;
    if (onPictureDone) onPictureDone(k);
    return true;
}

bool ColourLessonPlayer::playTracing() { return press("things3") && playPictures(); }

bool ColourLessonPlayer::playPictures() {
    if (!press("iconMc")) return false;
    for (int k = 1; k <= int(kColours.size()); ++k)
        if (!paint(k)) return false;
    return waitUntilLive("nextBut3");
}

bool ColourLessonPlayer::findFamily(int k) {
    for (int n = 1; n <= 4; ++n)
        if (!press(itemName(k, n).c_str())) return false;
    if (!waitFor("family " + std::to_string(k) + " shown found", [&] {
            for (int n = 1; n <= 4; ++n)
                if (!shown(m_s.piece(panel(itemName(k, n)))) || !shown(m_s.piece(panel(companionName(k, n)))))
                    return false;
            return true;
        }))
        return false;
    if (onFamilyDone) onFamilyDone(k);
    return true;
}

bool ColourLessonPlayer::playFinding() { return press("things4") && playFamilies(); }

bool ColourLessonPlayer::playFamilies() {
    for (int k = 1; k <= int(kFamilies.size()); ++k)
        if (!findFamily(k)) return false;
    return waitUntilLive("nextBut4");
}

bool ColourLessonPlayer::playPage(Order order) {
    const Activity tracing{[&] { return playTracing(); }, "nextBut3"};
    const Activity finding{[&] { return playFinding(); }, "nextBut4"};
    const bool tracingFirst = order == Order::TracingFirst;
    if (!playInTurn(tracingFirst ? tracing : finding, tracingFirst ? finding : tracing, "nextButt2")) return false;
    return waitFor("the menu", [&] { return m_s.piece("iconMc1") != nullptr; });
}

}  // namespace ll
