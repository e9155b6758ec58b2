// The autoplay: the first three lessons, each in both activity orders, every stroke and arrow
// traced, every colour family found and every piece placed, back to the menu with the next
// lesson open, and each screen label reported as it is entered.
#include "tests/shell/game_fixture.h"
#include "tools/autoplay/autoplay.h"

namespace ll {
namespace {

TEST(Autoplay, PlaysTheFirstThreeLessonsInBothOrdersAndReportsEachScreen) {
    test::GameFixture g;
    ASSERT_TRUE(g.loaded());
    Autoplay autoplay(g.player(), {"", nullptr, nullptr});
    g.player().onFrame([&] { autoplay.watch(); });
    std::vector<std::string> failures = autoplay.run();
    for (const std::string& f : failures) ADD_FAILURE() << f;
    EXPECT_EQ(autoplay.strokesTraced(), 2 * (69 + 25) + 2 * 10);
    EXPECT_EQ(autoplay.arrowsTraced(), 2 * 4 * 5);
    EXPECT_EQ(autoplay.piecesPlaced(), 2 * 18);
    const std::vector<std::string> screens = {"",         "startpage", "menupage", "page4", "menupage", "page4", "menupage",
                                              "page2",    "menupage",  "page2",    "menupage", "page3", "menupage", "page3",
                                              "menupage"};
    EXPECT_EQ(autoplay.screens(), screens);
    for (const char* done : {"Mc1", "Mc2", "Mc3"}) g.s.expectFrame(done, 3);
    g.s.expectFrame("Mc4", 1);
    EXPECT_EQ(g.stage().followed(), nullptr) << "the drag cursor is idle after the page";
    EXPECT_TRUE(g.stage().pointerVisible());
}

}  // namespace
}  // namespace ll
