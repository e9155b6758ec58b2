// The more-games panel in the whole game: the demo feed over real HTTP, the order its pictures
// arrive in, the page arrows, slots that stay empty, bad feeds, and the lesson under the panel.
#include "engine/core/log.h"
#include "promotion/mobile.h"
#include "tests/promotion/promotion_fixture.h"
#include "tests/promotion/snake_pen.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <deque>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ll {
namespace {

using namespace std::chrono_literals;
using test::FeedServer;
using test::PromoGame;

TEST(MoreGames, TheDemoFeedFillsEverySlotAndALinkOpensOnlyAfterTheGrownUpsGate) {
    FeedServer feed;
    PromoGame p(feed.url());
    LogCapture log;
    p.g.toStartScreen();
    // The count is taken before the panel is opened, so the pictures must come from setting up the
    // start screen and not from opening the panel.
    EXPECT_EQ(p.filledCount(), 11) << "the feed is read when the start screen is set up";
    EXPECT_TRUE(log.contains("attempting 0"));
    EXPECT_TRUE(log.contains("still ok for 0 : " + feed.origin() + "/pictures/game0.png"));
    EXPECT_TRUE(log.contains("successful, continuing with 11"));
    p.openPanel();
    EXPECT_FALSE(p.player->adverts().bannerShown());
    // Each picture is centred on its slot.
    const Rect onScreen = p.slot(4)->child("picture")->bounds();
    // The slot's own origin is the middle of its picture, so the left and top edges lie half a
    // picture's width and height before it.
    const Point centre = p.slot(4)->localToGlobal({0, 0});
    EXPECT_FLOAT_EQ(onScreen.x0, centre.x - Mobile::kPictureWidth / 2);
    EXPECT_FLOAT_EQ(onScreen.y0, centre.y - Mobile::kPictureHeight / 2);
    EXPECT_FLOAT_EQ(onScreen.width(), Mobile::kPictureWidth);

    p.g.s.tap("ad_mc2.buttons_mc.inside_4");
    EXPECT_TRUE(p.gateShown());
    // The tap on the picture may only raise the gate. The address goes out after the right answer,
    // and once.
    EXPECT_TRUE(p.opened().empty());
    ASSERT_TRUE(test::answerGate(p.g.s, p.stage()));
    ASSERT_EQ(p.opened().size(), 1u);
    EXPECT_EQ(p.opened()[0], feed.link(4));
    EXPECT_FALSE(p.gateShown());
    p.g.s.expectVisible("ad_mc2");

    p.g.s.tap("ad_mc2.close");
    p.g.s.expectVisible("ad_mc2", false);
    // Closing the panel does not bring the banner back.
    EXPECT_FALSE(p.player->adverts().bannerShown());
    EXPECT_EQ(p.opened().size(), 1u);
}

// Loads that the test finishes one by one, each in the next frame step like a real one.
class HeldLoader final : public Loader {
public:
    explicit HeldLoader(HeadlessPlayer& player) : m_player(player) {}
    void loadText(const std::string& url, TextDone done) override { m_texts.push_back({url, std::move(done)}); }
    void loadImage(const std::string& url, PictureBox shownIn, ImageDone done) override {
        m_images.push_back({url, std::move(done)});
        m_box = shownIn;
    }
    PictureBox lastBox() const { return m_box; }
    size_t imagesAsked() const { return m_asked + m_images.size(); }
    const std::string& nextImage() const { return m_images.front().first; }
    void finishText(std::optional<std::string> body) {
        auto done = std::move(m_texts.front().second);
        m_texts.pop_front();
        m_player.post([done = std::move(done), body = std::move(body)] { done(body); });
    }
    void finishImage(bool ok, int width = 60, int height = 40) {
        auto done = std::move(m_images.front().second);
        m_images.pop_front();
        ++m_asked;
        std::shared_ptr<const Image> image = ok ? std::make_shared<Image>(Image::blank(width, height)) : nullptr;
        m_player.post([done = std::move(done), image] { done(image); });
    }

private:
    HeadlessPlayer& m_player;
    std::deque<std::pair<std::string, TextDone>> m_texts;
    std::deque<std::pair<std::string, ImageDone>> m_images;
    size_t m_asked = 0;
    PictureBox m_box;
};

TEST(MoreGames, APanelOpenedBeforeAnyPictureArrivedFillsInSlotOrder) {
    // Locals are destroyed in reverse order, so the game goes first, then the loader, and this
    // pointer keeps the player alive until after both.
    auto player = std::make_shared<HeadlessPlayer>();
    HeldLoader held(*player);
    // The forwarding is set before the game is built, so that even its first request ends up in
    // the test's queues.
    player->loader().forwardTo(&held);
    test::GameFixture g(player, {"--feed", "https://maker.example/mobileGameAd2.xml"});
    g.toStartScreen();
    g.s.tap("moregames");
    g.s.wait(100ms);
    g.s.expectVisible("ad_mc2");
    auto filled = [&](int n) {
        Clip* slot = g.s.piece("ad_mc2.buttons_mc.inside_" + std::to_string(n));
        // A slot counts as filled when it has a child named "picture", not merely when the slot
        // itself is there.
        return slot && slot->child("picture");
    };
    EXPECT_EQ(held.imagesAsked(), 0u) << "no picture before the feed";
    held.finishText(test::feedOf(11, "https://maker.example"));
    // One frame step at 24 a second takes about 42 ms, so 50 ms is enough for the posted answer to
    // be handled.
    g.s.wait(50ms);
    for (int n = 0; n < 11; ++n) {
        SCOPED_TRACE(n);
        // One picture at a time, in slot order; a failed one leaves its slot empty.
        ASSERT_EQ(held.imagesAsked(), size_t(n + 1));
        EXPECT_EQ(held.nextImage(), "https://maker.example/pictures/game" + std::to_string(n) + ".png");
        EXPECT_FALSE(filled(n));
        // Picture 3 fails. The next round then expects five requests in all, which shows that a
        // failure still starts the load of picture 4.
        held.finishImage(n != 3);
        g.s.wait(50ms);
        EXPECT_EQ(filled(n), n != 3);
        for (int later = n + 1; later < 11; ++later) EXPECT_FALSE(filled(later));
    }
    // No twelfth request follows the last picture.
    EXPECT_EQ(held.imagesAsked(), 11u);
}

// Pictures far larger than their slots, small on the wire, come at the slots' size; a loader
// that hands over large ones anyway meets the panel's cap, which leaves the rest out.
TEST(MoreGames, PicturesAreKeptAtTheirSlotsSizeAndWithinTheirCap) {
    FeedServer feed;
    Image large = Image::blank(2400, 1800);
    large.fill({250, 200, 0, 255});
    const std::vector<uint8_t> png = encodePng(large);
    for (int n = 0; n < 11; ++n)
        feed.server.route("/pictures/game" + std::to_string(n) + ".png", test::ok(std::string(png.begin(), png.end())));
    {
        PromoGame p(feed.url());
        p.g.toStartScreen();
        ASSERT_EQ(p.filledCount(), 11);
        for (int n = 0; n < 11; ++n) {
            const Image& shown = *p.slot(n)->child("picture")->bitmap();
            EXPECT_EQ(shown.width, 267);
            EXPECT_EQ(shown.height, 200);
        }
    }

    auto player = std::make_shared<HeadlessPlayer>();
    HeldLoader held(*player);
    player->loader().forwardTo(&held);
    test::GameFixture g(player, {"--feed", "https://maker.example/mobileGameAd2.xml"});
    LogCapture log;
    g.toStartScreen();
    held.finishText(test::feedOf(11, "https://maker.example"));
    g.s.wait(50ms);
    EXPECT_EQ(held.lastBox().width, Mobile::kPictureWidth);
    EXPECT_EQ(held.lastBox().height, Mobile::kPictureHeight);
    const size_t each = size_t(1000) * 1000 * 4;
    const size_t fit = Mobile::kMaxPictureBytes / each;
    for (size_t n = 0; n < 11; ++n) {
        held.finishImage(true, 1000, 1000);
        g.s.wait(50ms);
    }
    Clip* strip = g.s.piece("ad_mc2.buttons_mc");
    ASSERT_TRUE(strip);
    for (size_t n = 0; n < 11; ++n)
        EXPECT_EQ(strip->child("inside_" + std::to_string(n))->child("picture") != nullptr, n < fit) << n;
    EXPECT_TRUE(log.contains("more games: picture " + std::to_string(fit) + " (1000 x 1000) is left out"));
}

TEST(MoreGames, ArrowsTurnThePageOnlyFromTheOtherPageAndNeverWhileTheStripSlides) {
    FeedServer feed;
    PromoGame p(feed.url());
    p.g.toStartScreen();
    p.openPanel();
    Clip* strip = p.g.s.piece("ad_mc2.buttons_mc");
    ASSERT_TRUE(strip);
    // The place of the strip and the frame of the dots are checked together, as they must name the
    // same page.
    auto expectAt = [&](float x, int dots) {
        EXPECT_FLOAT_EQ(strip->x(), x);
        p.g.s.expectFrame("ad_mc2.dots", dots);
    };
    expectAt(Mobile::kFirstPageX, 1);
    // The right arrow leads back to the first page, which is already shown, so this tap must
    // change nothing.
    p.g.s.tap("ad_mc2.right_arrow");  // towards the page shown
    p.g.s.wait(600ms);
    expectAt(Mobile::kFirstPageX, 1);

    p.g.s.tap("ad_mc2.left_arrow");
    p.g.s.wait(200ms);
    // The second page lies at the smaller x, so the strip moves left. A place strictly between the
    // two shows that the slide is really under way when the next taps come.
    const float midway = strip->x();
    EXPECT_LT(midway, Mobile::kFirstPageX);
    EXPECT_GT(midway, Mobile::kSecondPageX);
    // If this tap were taken, the strip would turn round and the check below would not find it on
    // the second page.
    p.g.s.tap("ad_mc2.right_arrow");  // while it slides
    p.g.s.tap("ad_mc2.left_arrow");
    // Together with the 200 ms above this makes the 600 ms that the test gives a whole slide, so
    // the two taps may not have started it anew.
    p.g.s.wait(400ms);
    expectAt(Mobile::kSecondPageX, 2);
    p.g.s.tap("ad_mc2.left_arrow");  // towards the page shown
    p.g.s.wait(600ms);
    expectAt(Mobile::kSecondPageX, 2);

    // The second page's slots lie where the first page's were.
    p.g.s.tap("ad_mc2.buttons_mc.inside_7");
    ASSERT_TRUE(test::answerGate(p.g.s, p.stage()));
    ASSERT_EQ(p.opened().size(), 1u);
    EXPECT_EQ(p.opened()[0], feed.link(7));

    p.g.s.tap("ad_mc2.right_arrow");
    p.g.s.wait(600ms);
    expectAt(Mobile::kFirstPageX, 1);
}

TEST(MoreGames, PicturesThatFailLeaveTheirSlotsEmptyAndDeadWhileTheOthersFill) {
    FeedServer feed;
    std::string broken = test::readFile(std::string(LL_DEMO_FEED_DIR) + "/pictures/game5.png");
    broken.resize(40);
    feed.server.route("/pictures/game3.png", test::answer(404));
    feed.server.route("/pictures/game5.png", test::ok(broken));
    // A JPEG whose header claims 5000 x 4000 pixels.
    std::string huge = "\xff\xd8\xff\xe0";
    huge += std::string("\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 16);
    huge += std::string("\xff\xc0\x00\x11\x08\x0f\xa0\x13\x88\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 19);
    feed.server.route("/pictures/game6.png", test::ok(huge));
    feed.server.route("/pictures/game8.png", test::neverAnswers());  // never answers: the time-out
    LogCapture log;
    PromoGame p(feed.url(), 300);
    p.g.toStartScreen();
    p.openPanel();
    for (int n = 0; n < 11; ++n) {
        SCOPED_TRACE(n);
        const bool dead = n == 3 || n == 5 || n == 6 || n == 8;
        EXPECT_EQ(p.filled(n), !dead);
        const std::string next = ", continuing with " + std::to_string(n + 1);
        const auto logged = [&](const std::string& line) { return std::count(log.lines().begin(), log.lines().end(), line); };
        EXPECT_EQ(logged((dead ? "failed" : "successful") + next), 1);
        EXPECT_EQ(logged((dead ? "successful" : "failed") + next), 0);
        if (!dead || n > 6) continue;  // the second page's slots are off the screen
        p.g.s.tap("ad_mc2.buttons_mc.inside_" + std::to_string(n));
        EXPECT_FALSE(p.gateShown()) << "a slot without its picture takes no press";
    }
    EXPECT_TRUE(p.opened().empty());
}

struct BadFeed {
    const char* what;
    std::string body;
    int filled;  // slots filled, from slot 0 on
};

TEST(MoreGames, BadFeedsAreHandledQuietlyWithNothingOpened) {
    FeedServer feed;
    // The addresses use the running server, so the pictures could really be loaded. A slot that
    // stays empty is then due to the rest of its game and not to a picture that was missing
    // anyway.
    const std::string o = feed.origin();
    auto game = [](const std::string& image, const std::string& link) {
        return "<game><image>" + image + "</image><link>" + link + "</link></game>";
    };
    std::string deep;
    // 300 levels and the element round them are more than the 256 the parser allows.
    for (int i = 0; i < 300; ++i) deep += "<a>";
    for (int i = 0; i < 300; ++i) deep += "</a>";
    const std::string pic = o + "/pictures/game0.png";
    // The last feed alone is sound, if short, and fills slots 0 to 2. The others must fill none.
    const BadFeed cases[] = {
        {"links of other kinds", "<g>" + game(pic, "javascript:alert(1)") + game(pic, "data:text/html,<b>hi</b>") +
                                     game(pic, "file:///etc/passwd") + game(pic, "intent://x#Intent;scheme=http;end") +
                                     "</g>",
         0},
        {"a picture of another kind", "<g>" + game("file:///etc/hostname", o + "/games/game0.html") + "</g>", 0},
        {"a deeply nested document", "<g>" + deep + "</g>", 0},
        {"an entity bomb",
         "<?xml version=\"1.0\"?><!DOCTYPE g [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">"
         "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;\">]><g>" + game(pic, "&c;") + "</g>",
         0},
        {"a truncated document", test::feedOf(11, o).substr(0, 300), 0},
        {"not XML at all", "{\"games\": []}", 0},
        {"fewer than eleven games", test::feedOf(3, o), 3},
    };
    for (const BadFeed& c : cases) {
        SCOPED_TRACE(c.what);
        // The new body has to be in place before the game is made, and each case gets a game of
        // its own, so no slot filled by an earlier feed can be counted again.
        feed.feed(c.body);
        PromoGame p(feed.url());
        p.g.toStartScreen();
        p.openPanel();
        EXPECT_EQ(p.filledCount(), c.filled);
        for (int n = 0; n < 6; ++n)
            if (!p.filled(n)) {
                p.g.s.tap("ad_mc2.buttons_mc.inside_" + std::to_string(n));
                EXPECT_FALSE(p.gateShown()) << "slot " << n;
            }
        EXPECT_TRUE(p.opened().empty());
        p.g.s.tap("ad_mc2.close");
        p.g.s.expectVisible("ad_mc2", false);
    }
}

TEST(MoreGames, AFeedServerThatNeverAnswersLeavesThePanelEmpty) {
    FeedServer feed;
    // It is the feed itself that gets no answer here, so no picture is known. The panel must still
    // open and close.
    feed.server.route("/mobileGameAd2.xml", test::neverAnswers());
    PromoGame p(feed.url(), 300);
    p.g.toStartScreen();
    p.openPanel();
    EXPECT_EQ(p.filledCount(), 0);
    p.g.s.tap("ad_mc2.close");
    p.g.s.expectVisible("ad_mc2", false);
}

TEST(MoreGames, TheLessonUnderTheOpenPanelTakesNoInputAndGetsItsPenBack) {
    FeedServer feed;
    PromoGame p(feed.url());
    Clip* pen = test::armSnakePen(p.g);
    ASSERT_TRUE(pen);
    Stage& stage = p.stage();
    // The probes count what reaches the page. They are put in place before the panel opens, so
    // that they are among the handlers it has to silence.
    int pageEvents = 0;
    for (EventType type : {EventType::Press, EventType::Release, EventType::Move, EventType::Click})
        stage.addHandler(nullptr, type, "probe", [&](Event&) { ++pageEvents; });

    p.g.s.tap("moregames");
    p.g.s.wait(100ms);
    p.g.s.expectVisible("ad_mc2");
    EXPECT_EQ(stage.followed(), nullptr) << "no pen under the panel";
    EXPECT_TRUE(stage.pointerVisible());
    // The count is taken with the panel already open, as the tap that opened it may have been
    // heard by the probes.
    const int before = pageEvents;
    const Point penAt{pen->x(), pen->y()};
    // A finger down on the panel (clear of its pictures), moved and lifted.
    p.g.s.pressAt({400, 740});
    p.g.s.moveTo(Point{200, 760});
    p.g.s.releaseAt({200, 760});
    EXPECT_FALSE(p.gateShown());
    EXPECT_EQ(pageEvents, before) << "the page's handlers hear nothing";
    EXPECT_FLOAT_EQ(pen->x(), penAt.x);
    EXPECT_FLOAT_EQ(pen->y(), penAt.y);

    p.g.s.tap("ad_mc2.close");
    p.g.s.wait(50ms);
    // The very same clip must be followed again, not just some pen.
    EXPECT_EQ(stage.followed(), pen) << "the page is given back as it was";
    // This shows that the probes still work, so the silence under the panel was the panel's doing
    // and not that of probes that had stopped hearing.
    p.g.s.tapAt({640, 420});
    EXPECT_GT(pageEvents, before);
}

// The demo feed's own server (tools/demo_feed/serve_demo_feed.py), run for the test on a port
// the system picks, and stopped with it.
class DemoFeedServer {
public:
    // Whatever goes wrong here leaves no usable address behind and does not throw. The test finds
    // out by looking at url().
    DemoFeedServer() {
        int out[2];
        if (pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The script's standard output becomes the writing end of the pipe, from which its address
        // is read below. The child has no use for the reading end and closes it.
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::string script = LL_SOURCE_DIR "/tools/demo_feed/serve_demo_feed.py";
        std::string dir = LL_DEMO_FEED_DIR;
        // The argument list needs characters that may be written to, so each word is a named
        // string, and these live until the process has been started. Port 0 asks the system for a
        // free one.
        std::string python = "python3", port = "--port", zero = "0";
        char* argv[] = {python.data(), script.data(), dir.data(), port.data(), zero.data(), nullptr};
        // A failed start may leave the process number unset, so it is put back to -1, which the
        // destructor takes as nothing to stop.
        if (posix_spawnp(&m_pid, "python3", &actions, nullptr, argv, environ) != 0) m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        // The test must close its own copy of the writing end. While that stayed open, reading
        // from a script that died without a word would wait forever and not meet the end of the
        // file.
        close(out[1]);
        // Its first line: "demo feed on http://127.0.0.1:PORT/mobileGameAd2.xml".
        if (FILE* lines = fdopen(out[0], "r")) {
            char line[256] = {};
            // This waits until the script has printed a line or ended, so the constructor returns
            // once the address is known. Closing the stream below closes the pipe's reading end
            // too.
            if (std::fgets(line, sizeof line, lines)) m_url = line;
            std::fclose(lines);
        }
        // Cuts off the words before the address. The line end is taken off next, as it would
        // otherwise become part of the address the game asks for.
        if (size_t at = m_url.find("http://"); at != std::string::npos) m_url = m_url.substr(at);
        while (!m_url.empty() && (m_url.back() == '\n' || m_url.back() == '\r')) m_url.pop_back();
    }
    ~DemoFeedServer() {
        // The guard matters: kill with -1 would signal every process this user may signal, and
        // with 0 the test's own group.
        if (m_pid <= 0) return;
        kill(m_pid, SIGTERM);
        // The wait comes after the signal, since the server would not end by itself, and it
        // collects the child so that no dead process is left behind.
        waitpid(m_pid, nullptr, 0);
    }
    const std::string& url() const { return m_url; }

private:
    pid_t m_pid = -1;
    std::string m_url;
};

TEST(MoreGames, TheDemoFeedServerFillsThePanel) {
    DemoFeedServer server;
    // A pipe or a start that failed leaves the address empty, and the search then finds nothing,
    // so one check covers these cases.
    ASSERT_NE(server.url().find("/mobileGameAd2.xml"), std::string::npos) << "the server did not start";
    PromoGame p(server.url());
    p.g.toStartScreen();
    p.openPanel();
    EXPECT_EQ(p.filledCount(), 11);
    p.g.s.tap("ad_mc2.buttons_mc.inside_0");
    ASSERT_TRUE(test::answerGate(p.g.s, p.stage()));
    ASSERT_EQ(p.opened().size(), 1u);
    // The port differs from run to run, so only the end is compared: "games/game0.html" has 16
    // characters.
    EXPECT_EQ(p.opened()[0].substr(p.opened()[0].size() - 16), "games/game0.html");
}

}  // namespace
}  // namespace ll
