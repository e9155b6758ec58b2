// The autoplay of the first lesson: both activity orders, every stroke traced, back to the menu
// with the second lesson open, and each screen label reported as it is entered.
#include "tests/shell/game_fixture.h"
#include "tools/autoplay/autoplay.h"

namespace ll {
namespace {

TEST(Autoplay, PlaysTheFirstLessonInBothOrdersAndReportsEachScreen) {
    test::GameFixture g;
    ASSERT_TRUE(g.loaded());
    Autoplay autoplay(g.player(), {"", nullptr, nullptr});
    g.player().onFrame([&] { autoplay.watch(); });
    std::vector<std::string> failures = autoplay.run();
    for (const std::string& f : failures) ADD_FAILURE() << f;
    EXPECT_EQ(autoplay.strokesTraced(), 2 * (69 + 25));
    const std::vector<std::string> screens = {"", "startpage", "menupage", "page4", "menupage", "page4", "menupage"};
    EXPECT_EQ(autoplay.screens(), screens);
    g.s.expectFrame("Mc1", 3);
    g.s.expectFrame("Mc2", 1);
    EXPECT_EQ(g.stage().followed(), nullptr) << "the drag cursor is idle after the page";
    EXPECT_TRUE(g.stage().pointerVisible());
}

}  // namespace
}  // namespace ll
