// The autoplay: the first two lessons, each in both activity orders, every stroke and arrow
// traced and every colour family found, back to the menu with the next lesson open, and each
// screen label reported as it is entered.
#include "tests/shell/game_fixture.h"
#include "tools/autoplay/autoplay.h"

namespace ll {
namespace {

TEST(Autoplay, PlaysTheFirstTwoLessonsInBothOrdersAndReportsEachScreen) {
    test::GameFixture g;
    ASSERT_TRUE(g.loaded());
    Autoplay autoplay(g.player(), {"", nullptr, nullptr});
    g.player().onFrame([&] { autoplay.watch(); });
    std::vector<std::string> failures = autoplay.run();
    for (const std::string& f : failures) ADD_FAILURE() << f;
    EXPECT_EQ(autoplay.strokesTraced(), 2 * (69 + 25) + 2 * 10);
    const std::vector<std::string> screens = {"",      "startpage", "menupage", "page4", "menupage", "page4",
                                              "menupage", "page2",  "menupage", "page2", "menupage"};
    EXPECT_EQ(autoplay.screens(), screens);
    g.s.expectFrame("Mc1", 3);
    g.s.expectFrame("Mc2", 3);
    g.s.expectFrame("Mc3", 1);
    EXPECT_EQ(g.stage().followed(), nullptr) << "the drag cursor is idle after the page";
    EXPECT_TRUE(g.stage().pointerVisible());
}

}  // namespace
}  // namespace ll
