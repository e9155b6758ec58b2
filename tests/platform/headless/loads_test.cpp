// Tests of the headless player's loads: the recording loader's canned answers, failures and
// refusals, loads the game starts before the player has its stage, and real loads (RealLoads)
// arriving in the frame step after their start, from a server of the test's own.
#include "platform/headless/headless_player.h"
#include "platform/headless/real_loads.h"
#include "tests/support/test_http_server.h"
#include "tests/support/test_world.h"

#include "engine/core/log.h"

#include <gtest/gtest.h>

namespace ll {
namespace {

using Kind = RecordingLoader::Request::Kind;

// Common ground for the load tests: a player, a minimal world to lend it a stage, the log, and a
// list of what arrived. The player is not attached here, because one test has to start a load
// before it has a stage.
struct HeadlessLoads : ::testing::Test {
    HeadlessPlayer player;
    test::TestWorld world{R"({"clips": {"Root": {"frames": 1}}})"};
    LogCapture log;
    std::vector<std::string> arrived;  // what each done got, in order ("-" for nothing)

    Loader& loader() { return player.loader(); }
    Loader::TextDone text() {
        // Both kinds of load write to the same list, so a test can check the order of arrival
        // across text and images as well as the values. A failed load arrives too, as "-", and so
        // differs from one still waiting.
        return [this](std::optional<std::string> t) { arrived.push_back(t ? *t : "-"); };
    }
    Loader::ImageDone image() {
        return [this](std::shared_ptr<const Image> i) {
            // An image is recorded by its size, so the blank 4 by 3 picture reads "4x3".
            arrived.push_back(i ? std::to_string(i->width) + "x" + std::to_string(i->height) : "-");
        };
    }
    // One frame at 24 frames a second, about 41.7 ms on the simulated clock.
    void step() { player.run(1000.0 / 24); }
};

TEST_F(HeadlessLoads, CannedAnswersArriveInTheNextFrameStep) {
    player.attach(world.stage());
    player.loader().answerText("https://example.org/feed.xml", "<games/>");
    player.loader().answerImage("https://example.org/a.png", Image::blank(4, 3));
    step();
    loader().loadText("https://example.org/feed.xml", text());
    loader().loadImage("https://example.org/a.png", {}, image());
    EXPECT_TRUE(arrived.empty()) << "never inside the call";
    step();
    EXPECT_EQ(arrived, (std::vector<std::string>{"<games/>", "4x3"}));
    ASSERT_EQ(player.loader().requests().size(), 2u);
    EXPECT_EQ(player.loader().requests()[1].kind, Kind::Image);
    EXPECT_EQ(player.loader().requests()[1].url, "https://example.org/a.png");
    EXPECT_DOUBLE_EQ(player.loader().requests()[1].atMs, world.stage().now() - 1000.0 / 24);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(HeadlessLoads, WithoutAnAnswerALoadFailsAndANonWebAddressIsRefused) {
    player.attach(world.stage());
    loader().loadText("https://example.org/unknown.xml", text());
    loader().loadImage("file:///etc/passwd", {}, image());
    step();
    EXPECT_EQ(arrived, (std::vector<std::string>{"-", "-"}));
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_TRUE(log.contains("could not load 'https://example.org/unknown.xml': no answer"));
    EXPECT_TRUE(log.contains("refused 'file:///etc/passwd'"));
    EXPECT_EQ(player.loader().requests().size(), 2u) << "refused ones are recorded too";
}

TEST_F(HeadlessLoads, ALoadStartedBeforeTheStageArrivesInItsFirstStep) {
    // The game makes itself (and may start loading its feed) before the player gets its stage.
    player.loader().answerText("https://example.org/feed.xml", "early");
    // The loader can be used with no stage attached. The answer is kept until there is a frame
    // step to deliver it in, and attach() itself delivers nothing.
    loader().loadText("https://example.org/feed.xml", text());
    player.attach(world.stage());
    EXPECT_TRUE(arrived.empty());
    step();
    EXPECT_EQ(arrived, std::vector<std::string>{"early"});
}

// Adds a local server and real loading to the fixture above. One route answers at once, the other
// is held open so that a load of it runs into the time limit. As real is declared last, it is
// destroyed before the server and the player it was made with.
struct HeadlessRealLoads : HeadlessLoads {
    test::TestHttpServer server;
    std::optional<RealLoads> real;
    HeadlessRealLoads() {
        test::TestHttpServer::Response feed;
        feed.body = "<games><game/></games>";
        server.route("/feed.xml", feed);
        test::TestHttpServer::Response held;
        held.hold = true;
        server.route("/slow", held);
        CurlLoader::Limits limits;
        // Kept short, because the test that loads /slow really waits this long.
        limits.timeoutMs = 200;
        // Held in an optional so that a test can end real loading midway with reset() while the
        // player lives on.
        real.emplace(player, limits);
        player.attach(world.stage());
    }
};

TEST_F(HeadlessRealLoads, ALoadArrivesInTheFrameStepAfterItsStart) {
    loader().loadText(server.url("/feed.xml"), text());
    loader().loadText(server.url("/slow"), text());
    EXPECT_TRUE(arrived.empty());
    step();
    // Both results are in after a single step, though the held one takes 200 ms of real time and
    // the step is only 41.7 ms of simulated time. The step waits for the network, which keeps runs
    // repeatable.
    EXPECT_EQ(arrived, (std::vector<std::string>{"<games><game/></games>", "-"}))
        << "however long the network takes, as far as the simulated clock can tell";
    EXPECT_TRUE(log.contains("no complete answer within 200 ms"));
    EXPECT_EQ(server.requests("/feed.xml"), 1);
}

TEST_F(HeadlessRealLoads, CannedAnswersStillComeFirst) {
    // The address is one the server could answer too, so the text shows which source won, and the
    // request count shows that the network was not asked at all.
    player.loader().answerText(server.url("/feed.xml"), "canned");
    loader().loadText(server.url("/feed.xml"), text());
    step();
    EXPECT_EQ(arrived, std::vector<std::string>{"canned"});
    EXPECT_EQ(server.totalRequests(), 0);
}

TEST_F(HeadlessRealLoads, AfterwardsThePlayerAnswersAloneAgain) {
    // Ends real loading while the player stays attached. With no canned answer set, the same
    // address now fails as in the plain fixture, and the server hears nothing.
    real.reset();
    loader().loadText(server.url("/feed.xml"), text());
    step();
    EXPECT_EQ(arrived, std::vector<std::string>{"-"});
    EXPECT_EQ(server.totalRequests(), 0);
}

}  // namespace
}  // namespace ll
