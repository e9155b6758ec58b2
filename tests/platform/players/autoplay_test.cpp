// The autoplay of the whole game: the four lessons in menu order, each in both activity orders,
// every stroke and arrow traced, every colour family found, every piece carried to its place and
// every animal cared for, every item counted and every picture matched, through the closing
// screen's replay, each screen label reported as it is entered, with the voice lines it heard;
// and a second run of it that draws every frame alike.
#include "platform/players/autoplay.h"
#include "sound/voice_catalogue.h"
#include "tests/shell/game_fixture.h"

#include <set>

namespace ll {
namespace {

TEST(Autoplay, PlaysTheWholeGameAndReportsEachScreen) {
    test::GameFixture g;
    ASSERT_TRUE(g.loaded());
    Autoplay autoplay(g.player(), {"", nullptr, nullptr});
    g.player().onFrame([&] { autoplay.watch(); });
    std::vector<std::string> failures = autoplay.run();
    for (const std::string& f : failures) ADD_FAILURE() << f;
    EXPECT_EQ(autoplay.strokesTraced(), 2 * (69 + 25) + 2 * 10);
    EXPECT_EQ(autoplay.arrowsTraced(), 2 * 4 * 5);
    EXPECT_EQ(autoplay.piecesPlaced(), 2 * 18);
    EXPECT_EQ(autoplay.itemsCounted(), 2 * 55);
    EXPECT_EQ(autoplay.picturesMatched(), 2 * 14);
    const std::vector<std::string> screens = {"",         "startpage", "menupage", "page4",    "menupage",  "page4",
                                              "menupage", "page2",     "menupage", "page2",    "menupage",  "page3",
                                              "menupage", "page3",     "menupage", "page1",    "menupage",  "page1",
                                              "finalPage", "startpage"};
    EXPECT_EQ(autoplay.screens(), screens);
    EXPECT_EQ(g.stage().followed(), nullptr) << "the drag cursor is idle after the pages";
    EXPECT_TRUE(g.stage().pointerVisible());

    // The voice: every line heard is one of the catalogue's, and a whole game says the lines of
    // every family a child meets on the way (the menu's locked tiles are never pressed). The
    // autoplay drops a matched picture or takes a piece quicker than its name is said, and a
    // line that waits too long is dropped: of those, some are heard.
    std::set<std::string> heard;
    for (const std::string& id : autoplay.voiceLineIds()) {
        EXPECT_NE(voiceLine(id), nullptr) << id;
        heard.insert(id);
    }
    struct Family {
        VoiceFamily family;
        int atLeast;  // different lines of it heard
    };
    const Family families[] = {
        {VoiceFamily::Letter, 26},      {VoiceFamily::LetterWord, 26}, {VoiceFamily::Snake, 1},
        {VoiceFamily::Paint, 10},       {VoiceFamily::Painted, 10},    {VoiceFamily::Find, 9},
        {VoiceFamily::Number, 10},      {VoiceFamily::CountPrompt, 10}, {VoiceFamily::CountTotal, 10},
        {VoiceFamily::Match, 4},        {VoiceFamily::Care, 16},        {VoiceFamily::Piece, 12},
        {VoiceFamily::Praise, 5},       {VoiceFamily::Lesson, 4},       {VoiceFamily::Closing, 1},
    };
    for (const Family& f : families) {
        int n = 0;
        std::string unheard;
        for (int k = 1; k <= voiceFamilySize(f.family); ++k) {
            const std::string id = voiceId(f.family, k);
            if (heard.count(id)) ++n;
            else unheard += " " + id;
        }
        EXPECT_GE(n, f.atLeast) << "not heard:" << unheard;
    }
    EXPECT_GT(autoplay.voiceLinesHeard(), autoplay.differentVoiceLinesHeard()) << "both orders of every lesson say them again";

    // A second game, played by a second autoplay in the same process (where anything left over
    // from the first, or keyed by an address, would show), draws the same frames.
    test::GameFixture again;
    ASSERT_TRUE(again.loaded());
    Autoplay replay(again.player(), {"", nullptr, nullptr});
    again.player().onFrame([&] { replay.watch(); });
    EXPECT_TRUE(replay.run().empty());
    EXPECT_NE(autoplay.framesHash(), kDrawListHashSeed);
    EXPECT_EQ(replay.framesHash(), autoplay.framesHash()) << "two runs of the whole game drew different frames";
}

}  // namespace
}  // namespace ll
