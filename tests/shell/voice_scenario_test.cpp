// The voice in the game, played as a child would: a prompt said with the music ducked under it,
// a line of a screen that was left stopped, the effects toggle silencing the voice, the show-me
// hand saying the prompt again, and the menu's tiles naming their lessons (a locked one the
// lesson to play first).
#include "sound/sound_catalogue.h"
#include "sound/voice.h"
#include "tests/shell/game_fixture.h"
#include "platform/players/letter_lesson_player.h"

namespace ll {
namespace {

using namespace std::chrono_literals;
using test::GameFixture;

// From the menu to letter A's pen, taken: its first stroke armed.
void takeTheFirstPen(GameFixture& g) {
    g.openLesson("Mc1");
    LetterLessonPlayer p{g.s, g.stage()};
    ASSERT_TRUE(p.press("things8") && p.press("itemS1") && p.press("iconMc2")) << p.failure();
}

float volumeOfLatest(GameFixture& g, const char* asset) {
    const auto& log = g.player().sound().log();
    for (auto it = log.rbegin(); it != log.rend(); ++it)
        if (it->kind == RecordingSound::Entry::Kind::Play && it->asset == asset) return g.player().sound().volumeOf(it->id);
    return -1;
}

bool stopped(GameFixture& g, const char* asset) {
    for (const RecordingSound::Entry& e : g.player().sound().log())
        if (e.kind == RecordingSound::Entry::Kind::Stop && e.asset == asset) return true;
    return false;
}

TEST(VoiceInPlay, TheTileNamesItsLessonAndThePenItsLetterOverTheDuckedMusicWhichComesBackAfter) {
    GameFixture g;
    g.toMenu();
    takeTheFirstPen(g);
    g.s.expectSoundCount("voice/lesson_letters", 1);
    g.s.expectSoundCount("voice/letter_a", 1);
    EXPECT_FLOAT_EQ(volumeOfLatest(g, "bg2"), SoundCatalogue::volumeAdjust * Voice::kDuckedMusic);
    g.s.wait(1500ms);
    EXPECT_FLOAT_EQ(volumeOfLatest(g, "bg2"), SoundCatalogue::volumeAdjust);
    EXPECT_FALSE(stopped(g, "voice/letter_a")) << "heard to its end";
}

TEST(VoiceInPlay, LeavingTheScreenStopsItsLine) {
    GameFixture g;
    g.toMenu();
    takeTheFirstPen(g);
    g.s.expectSound("voice/letter_a");
    g.s.tap("menuBut4");
    g.s.expectLabel("menupage");
    EXPECT_TRUE(stopped(g, "voice/letter_a"));
    EXPECT_FLOAT_EQ(volumeOfLatest(g, "bg1"), SoundCatalogue::volumeAdjust) << "the menu's music is not ducked";
}

TEST(VoiceInPlay, WithTheEffectsOffTheGameDoesNotSpeak) {
    GameFixture g;
    g.toStartScreen();
    g.s.tap("snd_mc1");
    g.s.tap("playbut");
    g.s.wait(1200ms);
    g.s.markSounds();
    takeTheFirstPen(g);
    for (const std::string& asset : g.player().sound().playing()) EXPECT_NE(asset.rfind("voice/", 0), 0u) << asset;
    g.s.expectSoundCount("voice/lesson_letters", 0);
    g.s.expectSoundCount("voice/letter_a", 0);
}

TEST(VoiceInPlay, TheShowMeHandsFirstShowingSaysThePromptAgain) {
    GameFixture g;
    g.toMenu();
    takeTheFirstPen(g);
    g.s.markSounds();
    g.s.wait(5000ms);
    g.s.expectSoundCount("voice/letter_a", 0);
    g.s.wait(2000ms);  // the hand shows the stroke 6 s after the last press
    g.s.expectSoundCount("voice/letter_a", 1);
}

TEST(VoiceInPlay, ALockedTileNamesTheLessonToPlayFirst) {
    GameFixture g;
    g.toMenu();
    Clip* locked = g.s.piece("iconMc1.Mc3");
    ASSERT_NE(locked, nullptr);
    ASSERT_EQ(locked->currentFrame(), 2) << "locked";
    g.s.tapAt(locked->bounds().centre());
    g.s.expectLabel("menupage");
    g.s.expectSoundCount("voice/locked_letters", 1);
}

}  // namespace
}  // namespace ll
