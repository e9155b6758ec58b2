// The monkey over the whole game: it plays on through fresh games after "Yes" (the records
// kept, as on a device opened again), reaches the lessons, keeps its invariants and reports
// what it covered.
#include "platform/players/monkey.h"

#include "engine/services/game.h"
#include "tests/shell/game_fixture.h"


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

}  // namespace
}  // namespace ll
