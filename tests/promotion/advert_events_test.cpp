// The advert banner and the reactions to advert events, in the whole game on the headless
// target, whose stand-in service takes the events a test injects.
#include "engine/core/log.h"
#include "promotion/advert_events.h"
#include "promotion/data.h"
#include "tests/promotion/snake_pen.h"
#include "tests/shell/game_fixture.h"
#include "tests/shell/lesson_runs.h"

namespace ll {
namespace {

using namespace std::chrono_literals;
using test::GameFixture;

// Runs the game `n` frame steps on.
void frames(GameFixture& g, int n) { g.player().run(n * 1000.0 / 24); }

// The tests below read 0 as muted and 1 as sounding.
float volume(GameFixture& g) { return g.player().sound().globalVolume(); }

TEST(Adverts, TheServiceStartsWithTheAppAndTheBannerFollowsItsTable) {
    GameFixture g;
    StandInAdverts& adverts = g.player().adverts();
    EXPECT_EQ(adverts.appId(), Data::adMobID);
    EXPECT_EQ(adverts.bannerUnit(), Data::adMobBanner);
    // The one load happens before the start screen is reached, so showing the banner there needs
    // no second request.
    EXPECT_EQ(adverts.bannerLoads(), 1);
    EXPECT_TRUE(adverts.everyRequestChildDirected());
    EXPECT_FALSE(adverts.bannerShown()) << "loaded, hidden";
    g.toStartEntry();
    EXPECT_TRUE(adverts.bannerShown());
    g.s.wait(1500ms);
    g.s.tap("moregames");
    EXPECT_FALSE(adverts.bannerShown());
    g.s.tap("ad_mc2.close");
    g.s.tap("playbut");
    g.s.wait(1500ms);
    EXPECT_FALSE(adverts.bannerShown()) << "hidden until the start screen is set up again";
}

TEST(Adverts, AnAdvertFromALessonLandsOnTheMenuMutedAndAgainNineFramesAfterItCloses) {
    // Both ways of leaving must end in the same state. Each gets a new game, so nothing of the
    // first round is left over in the second.
    for (AdvertEvent leaving : {AdvertEvent::Opened, AdvertEvent::LeftApp}) {
        SCOPED_TRACE(std::string(advertEventName(leaving)));
        GameFixture g;
        ASSERT_TRUE(test::armSnakePen(g));
        LogCapture log;
        g.s.advert(leaving);
        // Checks on an event come one frame step after it is raised, when the game has had its
        // turn to act on it.
        frames(g, 1);
        g.s.expectLabel("menupage");
        EXPECT_EQ(volume(g), 0);
        EXPECT_TRUE(log.contains(leaving == AdvertEvent::Opened ? "onAdOpened > banner" : "onAdLeftApp > banner"));
        // Nothing of the page goes on acting: no pen, the pointer shown, no page handlers.
        EXPECT_EQ(g.stage().followed(), nullptr);
        EXPECT_TRUE(g.stage().pointerVisible());
        // Handlers are looked up by name, so these names must stay those the lesson page gives its
        // own. A name that no page uses would pass here without testing a thing.
        for (EventType type : {EventType::Press, EventType::Release, EventType::Move})
            for (const char* name : {"downfun4", "upfun4", "moveFun4"}) EXPECT_FALSE(g.stage().hasHandler(nullptr, type, name));

        g.s.advert(AdvertEvent::Closed);
        frames(g, 1);
        EXPECT_TRUE(log.contains("onAdClosed > banner"));
        EXPECT_EQ(volume(g), 1);
        g.s.expectVisible("Loading");
        g.s.expectFrame("Loading", AdvertEvents::kLoadingFrom);
        // The step above has already shown kLoadingFrom. Eight more steps reach frame 52 and one
        // more reaches kLoadingEnd, where the clip is hidden: nine steps from its first frame to
        // its last.
        frames(g, 8);
        g.s.expectFrame("Loading", 52);
        frames(g, 1);
        g.s.expectFrame("Loading", AdvertEvents::kLoadingEnd);
        g.s.expectVisible("Loading", false);
        g.s.expectLabel("menupage");
        g.s.tap("Mc1");  // the menu works as ever
        g.s.wait(1500ms);
        g.s.expectLabel("page4");
    }
}

TEST(Adverts, AnAdvertClosesEveryPanelAndTheWebViewOnItsWayOff) {
    GameFixture g;
    g.toStartScreen();
    g.s.tap("privacy_button");
    // The view has to be open before the event, or the check that it closes would prove nothing.
    ASSERT_TRUE(g.player().webView().shown());
    g.s.advert(AdvertEvent::Opened);
    frames(g, 1);
    g.s.expectLabel("menupage");
    EXPECT_FALSE(g.player().webView().shown()) << "the web view lies over the app: it closes";
    g.s.advert(AdvertEvent::Closed);
    // Ten steps are one to take the event and nine for the loading clip to run out, as counted in
    // the test above.
    frames(g, 10);

    // The more-games panel over a lesson page.
    g.openLesson("Mc1");
    g.s.tap("moregames");
    g.s.wait(100ms);
    g.s.expectVisible("ad_mc2");
    g.s.advert(AdvertEvent::LeftApp);
    frames(g, 1);
    g.s.expectLabel("menupage");
    g.s.expectVisible("ad_mc2", false);
    g.s.expectVisible("gate_mc", false);
    EXPECT_TRUE(g.stage().pointerVisible());
    g.s.advert(AdvertEvent::Closed);
    frames(g, 10);
    g.s.tap("Mc1");
    g.s.wait(1500ms);
    g.s.expectLabel("page4");
}

TEST(Adverts, AfterTheLastLessonTheyLandOnTheClosingScreen) {
    GameFixture g;
    g.toMenu();
    // With all the runs finished the game stands on its closing screen, and from then on an advert
    // must leave it there and not send the child back to the menu.
    for (const test::PageRun& r : test::kRuns) test::finish(g, r);
    g.s.expectLabel("finalPage");
    g.s.advert(AdvertEvent::Opened);
    frames(g, 1);
    g.s.expectLabel("finalPage");
    EXPECT_EQ(volume(g), 0);
    g.s.advert(AdvertEvent::Closed);
    frames(g, 10);
    g.s.expectLabel("finalPage");
    EXPECT_EQ(volume(g), 1);
    g.s.tap("replayBut");
    g.s.wait(100ms);
    g.s.expectLabel("startpage");
}

TEST(Adverts, TheTransitionMovesNothingOnceTheChildHasGoneOn) {
    GameFixture g;
    g.toMenu();
    // The two events are raised with no frame step between them, so the single step below has to
    // deal with both.
    g.s.advert(AdvertEvent::Opened);
    g.s.advert(AdvertEvent::Closed);
    frames(g, 1);
    g.s.tap("Mc1");  // while the curtain lifts
    // The clip has nine steps left at this point, so twelve carry the game past its end. A
    // transition that set the screen again when it finished would pull the child off the lesson.
    frames(g, 12);
    g.s.expectLabel("page4");
}

TEST(Adverts, AnEventBeforeTheStartScreenMovesNothing) {
    GameFixture g;
    g.s.wait(500ms);
    g.s.advert(AdvertEvent::Opened);
    frames(g, 1);
    g.s.expectLabel("logo");
    // The sound is muted even though the screen stays on the logo: muting does not wait for the
    // start screen, and moving does.
    EXPECT_EQ(volume(g), 0);
    g.s.advert(AdvertEvent::Closed);
    frames(g, 1);
    EXPECT_EQ(volume(g), 1);
    g.toStartEntry();  // the logo still hands over
    g.s.expectLabel("startpage");
}

// Two things mute the game, being in the background and an open advert, and they overlap here in
// both orders. The volume may return to 1 only when neither holds any more, so ending one of them
// must not undo the mute of the other.
TEST(Adverts, ComingBackFromTheBackgroundDuringAnOpenAdvertStaysMuted) {
    GameFixture g;
    g.toMenu();
    g.s.background();
    EXPECT_EQ(volume(g), 0);
    g.s.foreground();
    EXPECT_EQ(volume(g), 1);
    g.s.advert(AdvertEvent::Opened);
    frames(g, 1);
    g.s.background();
    g.s.foreground();
    EXPECT_EQ(volume(g), 0) << "the advert is still open";
    g.s.background();
    g.s.advert(AdvertEvent::Closed);
    frames(g, 1);
    EXPECT_EQ(volume(g), 0) << "closed while the app is away";
    g.s.foreground();
    EXPECT_EQ(volume(g), 1);
}

TEST(Adverts, FailedAndLoadedOnlyWriteTheirLinesAndScriptsRaiseEvents) {
    GameFixture g;
    g.toMenu();
    LogCapture log;
    Scenario script(g.player(), nullptr);
    // The script holds one command to a line and goes on after a failure, and the result counts
    // the failures. The unknown event is on the last line, so the expectations before it must all
    // have held for the count to be 1.
    const int failures = script.runScript("advert failed\nadvert loaded\nwait 100\nexpect label menupage\n"
                                          "advert opened\nwait 50\nexpect label menupage\nadvert unheard\n");
    EXPECT_EQ(failures, 1) << "only the unknown event";
    EXPECT_TRUE(log.contains("onAdFailed > banner"));
    EXPECT_TRUE(log.contains("onAdFailed > 3"));
    EXPECT_TRUE(log.contains("onAdLoaded > banner"));
    // The script opened an advert and did not close it, so the game is still muted.
    EXPECT_EQ(volume(g), 0);
}

}  // namespace
}  // namespace ll
