// One Mobile per run, the rate prompt, and the grown-ups' gate.
#include "engine/core/log.h"
#include "promotion/data.h"
#include "promotion/mobile.h"
#include "shell/main_class.h"
#include "tests/promotion/promotion_fixture.h"

namespace ll {
namespace {

using namespace std::chrono_literals;
using test::FeedServer;
using test::PromoGame;

TEST(Mobile, OneInstancePerRunAndTheFeedRequestedOnce) {
    FeedServer feed;
    PromoGame p(feed.url());
    p.g.toMenu();  // the start screen's set-up, then the menu's rate button, both fetch it
    p.g.s.expectVisible("rateBtn");
    Clip& root = p.stage().root();
    MobileHolder& holder = *p.g.main().promotion().mobileHolder();
    Mobile* one = holder.getInstance();
    ASSERT_TRUE(one);
    EXPECT_EQ(holder.getInstance(), one);
    EXPECT_EQ(&one->rootMc(), &root);
    EXPECT_EQ(one->XML_URL2(), feed.url());
    LogCapture log;
    EXPECT_EQ(holder.construct(), nullptr);
    EXPECT_TRUE(log.contains("Singleton... use getInstance()"));
    EXPECT_EQ(feed.feedRequests(), 1);
    // A replay sets the start screen up again: still the same instance, no second request.
    p.g.s.tap("Mc1");
    p.g.s.wait(1500ms);
    p.g.s.tap("menuBut4");
    p.g.s.wait(1500ms);
    p.g.s.tap("moregames2");
    p.g.s.wait(100ms);
    EXPECT_EQ(p.filledCount(), 11);
    EXPECT_EQ(holder.getInstance(), one);
    EXPECT_EQ(feed.feedRequests(), 1);
}

TEST(RatePrompt, RateTwiceOpensTheStorePageTwiceAndLaterOpensNothing) {
    FeedServer feed;
    PromoGame p(feed.url());
    p.g.toMenu();
    p.g.s.expectVisible("rate_mc", false);
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        p.g.s.tap("rateBtn");
        p.g.s.expectVisible("rate_mc");
        p.g.s.tap("rate_mc.rate");
        p.g.s.expectVisible("rate_mc", false);
        EXPECT_TRUE(p.gateShown());
        ASSERT_TRUE(test::answerGate(p.g.s, p.stage()));
        // The store's own link cannot be opened here: its web page opens instead.
        ASSERT_EQ(p.opened().size(), size_t(round));
        EXPECT_EQ(p.opened().back(), promotion_settings::kStorePageUrl);
        EXPECT_EQ(p.player->browser().refused().back(), promotion_settings::kRateUrl);
    }
    p.g.s.tap("rateBtn");
    p.g.s.tap("rate_mc.later");
    p.g.s.expectVisible("rate_mc", false);
    EXPECT_FALSE(p.gateShown());
    EXPECT_EQ(p.opened().size(), 2u);
    p.g.s.tap("Mc1");  // the menu takes presses again
    p.g.s.wait(1500ms);
    p.g.s.expectLabel("page4");
}

TEST(ParentalGate, AWrongNumberOrTheCloseButtonLetsNothingOutAndGivesTheScreenBack) {
    FeedServer feed;
    PromoGame p(feed.url());
    p.g.toStartScreen();
    p.openPanel();
    auto asked = [&] {
        std::vector<int> numbers;
        for (int i = 1; i <= 3; ++i) numbers.push_back(p.g.s.piece("gate_mc.word" + std::to_string(i))->currentFrame());
        return numbers;
    };
    p.g.s.tap("ad_mc2.buttons_mc.inside_0");
    ASSERT_TRUE(p.gateShown());
    std::vector<int> numbers = asked();
    for (int n : numbers) EXPECT_TRUE(n >= 1 && n <= 9);
    EXPECT_TRUE(numbers[0] != numbers[1] && numbers[1] != numbers[2] && numbers[0] != numbers[2]);

    // The first number right, the second wrong: the gate closes.
    p.g.s.tap("gate_mc.key" + std::to_string(numbers[0]));
    p.g.s.expectFrame("gate_mc.gate_dots", 2);
    p.g.s.tap("gate_mc.key" + std::to_string(numbers[1] % 9 + 1 == numbers[2] ? numbers[1] % 9 + 2 - (numbers[1] % 9 + 2 > 9 ? 9 : 0) : numbers[1] % 9 + 1));
    EXPECT_FALSE(p.gateShown());
    EXPECT_TRUE(p.opened().empty());

    // The panel beneath takes presses again; the close button lets nothing out either.
    p.g.s.tap("ad_mc2.buttons_mc.inside_0");
    ASSERT_TRUE(p.gateShown());
    p.g.s.expectFrame("gate_mc.gate_dots", 1);
    p.g.s.tap("gate_mc.gate_close");
    EXPECT_FALSE(p.gateShown());
    EXPECT_TRUE(p.opened().empty());

    p.g.s.tap("ad_mc2.buttons_mc.inside_0");
    ASSERT_TRUE(test::answerGate(p.g.s, p.stage()));
    EXPECT_EQ(p.opened().size(), 1u);
    p.g.s.tap("ad_mc2.close");
    p.g.s.expectVisible("ad_mc2", false);
}

}  // namespace
}  // namespace ll
