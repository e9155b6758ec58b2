// letter_lesson_player.cpp - the letter lesson played through its pointer events.
#include "platform/players/letter_lesson_player.h"

namespace ll {

// -- the snake activity ---------------------------------------------------------------------------

bool LetterLessonPlayer::playSheet(int k) { return tapWhenLive(("itemM" + std::to_string(k)).c_str()) && finishSheet(k); }

bool LetterLessonPlayer::traceUntil(const std::string& what, const char* end1, const char* end2) {
    for (;;) {
        bool more = true;
        if (!waitFor(what + "'s next stroke or its end", [&] {
                more = armed();
                return more || live(end1) || live(end2);
            }))
            return false;
        if (!more) return true;
        if (!traceArmedStroke()) return false;
    }
}

bool LetterLessonPlayer::finishSheet(int k) {
    if (!traceUntil("sheet " + std::to_string(k), "nextarrow", "nextBut7")) return false;
    if (onSheetDone) onSheetDone(k);
    return true;
}

bool LetterLessonPlayer::playSnake() { return tapWhenLive("things7") && playSheets(); }

bool LetterLessonPlayer::playSheets() {
    for (int k = 1; k <= 4; ++k) {
        if (!playSheet(k)) return false;
        if (k < 4 && !tapWhenLive("nextarrow")) return false;
    }
    return waitFor("the snake activity's end badge", [&] { return live("nextBut7"); });
}

// -- the letter activity -----------------------------------------------------------------------------

bool LetterLessonPlayer::playLetter(int n) {
    if (!tapWhenLive("iconMc2") || !traceUntil("letter " + std::to_string(n), "nextarrow1", "nextBut8")) return false;
    if (onLetterDone) onLetterDone(n);
    return true;
}

bool LetterLessonPlayer::playLetters(int groups) { return tapWhenLive("things8") && playGroups(groups); }

bool LetterLessonPlayer::playGroups(int groups) {
    int n = 0;
    for (int g = 1; g <= groups; ++g) {
        if (!tapWhenLive(("itemS" + std::to_string(g)).c_str())) return false;
        // The letters of the group, until the next arrow leads back to the group buttons.
        const std::string nextGroup = "itemS" + std::to_string(g + 1);
        for (bool inGroup = true; inGroup;) {
            if (!playLetter(++n)) return false;
            if (live("nextBut8")) return true;
            if (!tapWhenLive("nextarrow1")) return false;
            bool nextLetter = false;
            if (!waitFor("the next letter or the next group", [&] {
                    nextLetter = live("iconMc2");
                    return nextLetter || (g < 4 && live(nextGroup.c_str()));
                }))
                return false;
            inGroup = nextLetter;
        }
    }
    return waitFor("the skip button", [&] { return live("skipbtn"); });
}

bool LetterLessonPlayer::playPage(Order order) {
    const Activity snake{[&] { return playSnake(); }, "nextBut7"};
    const Activity letters{[&] { return playLetters(); }, "nextBut8"};
    const bool snakeFirst = order == Order::SnakeFirst;
    if (!playInTurn(snakeFirst ? snake : letters, snakeFirst ? letters : snake, "nextButt4")) return false;
    return waitFor("the menu", [&] { return m_s.piece("iconMc1") != nullptr; });
}

}  // namespace ll
