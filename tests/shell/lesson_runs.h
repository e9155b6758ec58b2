// lesson_runs.h - the four lessons in play order, each with the pieces that finish it, and a
// step that plays one through from the menu (every lesson for real).
#pragma once

#include "platform/players/animal_lesson_player.h"
#include "platform/players/colour_lesson_player.h"
#include "platform/players/counting_lesson_player.h"
#include "platform/players/letter_lesson_player.h"
#include "tests/shell/game_fixture.h"

#include <string_view>

namespace ll::test {

struct PageRun {
    const char* icon;
    const char* label;
    const char* things1;
    const char* next1;
    const char* things2;
    const char* next2;
    const char* nextButt;
};
// The lessons in play order, with the pieces that finish them.
constexpr PageRun kRuns[] = {
    {"Mc1", "page4", "things7", "nextBut7", "things8", "nextBut8", "nextButt4"},
    {"Mc2", "page2", "things3", "nextBut3", "things4", "nextBut4", "nextButt2"},
    {"Mc3", "page3", "things6", "nextBut5", "things5", "nextBut6", "nextButt3"},
    {"Mc4", "page1", "things2", "nextBut1", "things1", "nextBut2", "nextButt1"},
};

// Plays the page shown through with a lesson's own player, in `order`.
template <class Player>
void playThrough(GameFixture& g, typename Player::Order order) {
    Player player(g.s, g.stage());
    EXPECT_TRUE(player.playPage(order)) << player.failure();
}

inline void finish(GameFixture& g, const PageRun& r) {
    g.openLesson(r.icon);
    g.s.expectLabel(r.label);
    if (std::string_view(r.label) == "page4") {
        // The letter lesson is played for real: every stroke of both activities traced.
        playThrough<LetterLessonPlayer>(g, LetterLessonPlayer::Order::SnakeFirst);
        return;
    }
    if (std::string_view(r.label) == "page2") {
        // So is the colour lesson: every picture painted and every family found.
        playThrough<ColourLessonPlayer>(g, ColourLessonPlayer::Order::TracingFirst);
        return;
    }
    if (std::string_view(r.label) == "page3") {
        // So is the animal lesson: every piece placed, every animal cared for.
        playThrough<AnimalLessonPlayer>(g, AnimalLessonPlayer::Order::FindFirst);
        return;
    }
    if (std::string_view(r.label) == "page1") {
        // And the counting lesson: every item counted, every picture matched.
        playThrough<CountingLessonPlayer>(g, CountingLessonPlayer::Order::MatchingFirst);
        g.s.wait(Scenario::Millis(1200));
        return;
    }
    g.finishPage(r.things1, r.next1, r.things2, r.next2, r.nextButt);
}

}  // namespace ll::test
