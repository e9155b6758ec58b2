// counting_lesson_player.cpp - the counting lesson played through its pointer events.
#include "platform/players/counting_lesson_player.h"

#include "engine/stage/piece_lookup.h"
#include "engine/stage/stage.h"
#include "lessons/counting/counting_tables.h"

namespace ll {

using namespace counting;

namespace {
std::string numbered(const char* stem, int k) {
    std::string s = stem;
    s += std::to_string(k);
    return s;
}
}  // namespace

bool CountingLessonPlayer::asking(int n) const {
    Clip* prompt = m_s.piece("panelMc1.drmMc");
    if (!prompt || !settledOnScreen(*prompt)) return false;
    return prompt->currentFrame() >= promptFrame(n, 1) && prompt->currentFrame() <= promptFrame(n, n);
}

Clip* CountingLessonPlayer::liveItem(int n) const {
    for (int i = firstItem(n); i <= lastItem(n); ++i)
        if (Clip* item = m_s.piece(numbered("panelMc1.Num", i)); item && live(*item)) return item;
    return nullptr;
}

std::optional<Point> CountingLessonPlayer::dropPoint(int n) const {
    Clip* hit = m_s.piece(numbered("panelMc1.NumM", n) + ".hit");
    if (!hit) return std::nullopt;
    return hit->bounds().centre();
}

bool CountingLessonPlayer::placeItem(int n) {
    const std::string what = "an item of " + std::to_string(n) + " to be asked for";
    Clip* item = nullptr;
    if (!waitFor(what, [&] { return asking(n) && (item = liveItem(n)) != nullptr; })) return false;
    std::optional<Point> from = m_s.pointOn(*item);
    std::optional<Point> to = dropPoint(n);
    if (!from || !to) return fail("no place to drag an item of " + std::to_string(n) + " to");
    Clip* target = m_s.piece(numbered("panelMc1.NumM", n));
    const int before = target ? target->currentFrame() : 0;
    drag(*from, *to);
    if (!target || !target->isPlaying() || target->currentFrame() == before)
        return fail("target " + std::to_string(n) + " did not take the item (it is " + describe(target) + ")");
    ++m_items;
    return true;
}

bool CountingLessonPlayer::playNumber(int n) {
    for (int k = 1; k <= n; ++k)
        if (!placeItem(n)) return false;
    Clip* target = m_s.piece(numbered("panelMc1.NumM", n));
    if (!waitFor("target " + std::to_string(n) + "'s last landing", [&] { return target && !target->isPlaying(); }))
        return false;
    if (onTargetFilled) onTargetFilled(n);
    return true;
}

bool CountingLessonPlayer::playNumbers() {
    for (int n = 1; n <= kNumbers; ++n)
        if (!playNumber(n)) return false;
    return waitUntilLive("nextBut2");
}

bool CountingLessonPlayer::playCounting() { return press("things1") && playNumbers(); }

bool CountingLessonPlayer::placePicture(int m) {
    const std::string name = numbered("panelMc1.a", m);
    if (!waitUntilLive(name.c_str())) return false;
    Clip* picture = m_s.piece(name);
    Clip* place = m_s.piece(numbered("panelMc1.b", m));
    std::optional<Point> from = picture ? m_s.pointOn(*picture) : std::nullopt;
    if (!from || !place) return fail("picture " + std::to_string(m) + " or its place is not there");
    drag(*from, place->bounds().centre());
    if (place->currentFrame() != 2) return fail("place " + std::to_string(m) + " did not take its picture");
    ++m_pictures;
    if (onMatch) onMatch(m);
    return true;
}

bool CountingLessonPlayer::playPictures() {
    for (int m = 1; m <= kPictures; ++m)
        if (!placePicture(m)) return false;
    return waitUntilLive("nextBut1");
}

bool CountingLessonPlayer::playMatching() { return press("things2") && playPictures(); }

bool CountingLessonPlayer::playPage(Order order) {
    const Activity counting{[&] { return playCounting(); }, "nextBut2"};
    const Activity matching{[&] { return playMatching(); }, "nextBut1"};
    const bool countingFirst = order == Order::CountingFirst;
    if (!playInTurn(countingFirst ? counting : matching, countingFirst ? matching : counting, "nextButt1")) return false;
    return waitFor("the closing screen", [&] { return m_stage.screenLabel() == "finalPage"; });
}

}  // namespace ll
