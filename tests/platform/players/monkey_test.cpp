// The monkey over the whole game: it plays on through fresh games after "Yes" (the records
// kept, as on a device opened again), reaches the lessons, keeps its invariants and reports
// what it covered.
#include "platform/players/monkey.h"

#include "engine/services/game.h"
#include "lessons/colours/colour_tables.h"
#include "platform/players/colour_lesson_player.h"
#include "shell/main_class.h"
#include "tests/shell/game_fixture.h"

#include <map>

namespace ll {
namespace {

TEST(Monkey, PlaysOnThroughFreshGamesAndReportsWhatItCovered) {
    HeadlessPlayer player;
    Services services = player.services();
    GameSetup setup{services, LL_SOURCE_DIR, nullptr, {"--all-lessons-open"}};
    std::unique_ptr<Game> game = createGame(setup);
    ASSERT_TRUE(game);
    player.attach(game->stage());
    int fresh = 0;
    auto freshGame = [&] {
        player.detach([&] { game.reset(); });
        EXPECT_FALSE(player.app().quitRequested()) << "the new game starts without the old one's request to end";
        game = createGame(setup);
        if (!game) return false;
        player.attach(game->stage());
        ++fresh;
        return true;
    };
    // As if "Yes" had just been pressed: the game has asked to end (the monkey takes "Yes"
    // itself now and then, on a path that any change of the game moves).
    player.app().quit();
    Monkey monkey(player, 1, freshGame);
    const std::vector<std::string> broken = monkey.run(3000);
    for (const std::string& b : broken) ADD_FAILURE() << b;
    const MonkeyCoverage& covered = monkey.coverage();
    EXPECT_GE(fresh, 1);
    EXPECT_EQ(covered.games, fresh + 1);
    EXPECT_EQ(&player.stage(), &game->stage()) << "the monkey plays the fresh game";
    EXPECT_TRUE(covered.handlers.count("playbutfunc"));
    for (const char* screen : {"logo", "startpage", "menupage"}) EXPECT_TRUE(covered.screens.count(screen)) << screen;
    EXPECT_FALSE(covered.opened.empty());
}

// A counting item goes into the target of its number, which its name does not tell: the items
// of number n follow those of 1 .. n - 1 (Num2 and Num3 are the two of number 2). Aiming by the
// number in the name would take Num3 to NumM3, where the lesson refuses it.
TEST(Monkey, TakesACountingItemToItsNumbersTarget) {
    test::GameFixture g(std::make_shared<HeadlessPlayer>(), {"--all-lessons-open"});
    g.toMenu();
    g.openLesson("Mc4");
    g.s.expectLabel("page1");
    g.s.tap("things1");
    g.s.wait(std::chrono::milliseconds(1500));
    g.s.expectFrame("things1", 3);
    Monkey monkey(g.player(), 7, nullptr);
    const std::map<const char*, const char*> itemToTarget = {
        {"Num1", "NumM1"}, {"Num3", "NumM2"}, {"Num4", "NumM3"}, {"Num10", "NumM4"}, {"Num11", "NumM5"}, {"Num55", "NumM10"}};
    for (const auto& [item, target] : itemToTarget) {
        const Clip* carried = g.stage().root().findDeep(item);
        const Clip* hit = g.stage().root().findDeep(target);
        hit = hit ? hit->child("hit") : nullptr;
        ASSERT_TRUE(carried && hit) << item << " or " << target;
        // The aim is random: most drags go to the item's place, the rest anywhere live.
        int toItsTarget = 0;
        for (int i = 0; i < 40; ++i) toItsTarget += monkey.targetFor(*carried) == hit;
        EXPECT_GE(toItsTarget, 20) << item << " is taken to " << target << " " << toItsTarget << " times of 40";
    }
}

// An armed arrow is traced by the monkey's own trace along the activity's expected move, the
// finger a little off the line: the colour lesson's first picture, painted by the brush, has its
// arrow up; within a few events the monkey has traced it and the picture plays its reward.
TEST(Monkey, TracesTheArrowTheActivityWaitsFor) {
    for (uint64_t seed : {1, 2, 3}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        test::GameFixture g(std::make_shared<HeadlessPlayer>(), {"--all-lessons-open"});
        g.toMenu();
        g.stage().root().goToAndStop("page2");
        g.s.wait(std::chrono::milliseconds(1500));
        ColourLessonPlayer p(g.s, g.stage());
        const std::string picture = std::string(colours::kPanel) + "." + colours::kColours[0].picture;
        ASSERT_TRUE(p.press("things3") && p.press("iconMc")) << p.failure();
        for (int frame = 0; frame < 200 && !(p.brushInHand() && p.prompted() == 1); ++frame)
            g.s.wait(std::chrono::milliseconds(42));
        ASSERT_TRUE(p.dragBrushTo(picture) && p.waitUntilArmed()) << p.failure();
        Monkey monkey(g.player(), seed, nullptr, [&] { return g.main().lessons().expectedMove(*pageDef("page2")); });
        int events = 0;
        while (events < 12 && g.s.piece(picture)->currentFrame() == 2) {
            EXPECT_TRUE(monkey.run(1).empty());
            ++events;
        }
        EXPECT_GE(g.s.piece(picture)->currentFrame(), 3) << "the arrow is still up after " << events << " events";
    }
}

}  // namespace
}  // namespace ll
