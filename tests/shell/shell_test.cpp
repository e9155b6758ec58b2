// Scenarios of the app shell: start-up, the start screen and its privacy notice, the menu and
// the progression, the lesson page frame, the closing screen, the exit panel, the sound.
#include "engine/art/library.h"
#include "platform/players/colour_lesson_player.h"
#include "platform/players/letter_lesson_player.h"
#include "shell/game.h"
#include "shell/main_class.h"
#include "tests/shell/game_fixture.h"
#include "tests/shell/lesson_runs.h"
#include "tests/support/grown_up.h"

#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace ll {
namespace {

using test::GameFixture;
using namespace std::chrono_literals;

using test::finish;
using test::kRuns;
using test::PageRun;

// -- start-up -----------------------------------------------------------------------------------

TEST(StartUp, TheLogoPlaysThenHandsOverToTheStartScreen) {
    // The checks up to the first wait run while the logo is showing: the fixture's constructor
    // loads the game and attaches its stage, but waits for nothing.
    GameFixture g;
    ASSERT_TRUE(g.loaded());
    EXPECT_EQ(g.stage().quality(), Quality::Low);
    g.s.tapAt({640, 430});  // where Play will be: nothing listens yet
    g.s.key(Key::Back);
    // Each name is asked for both with a null clip and with the root clip, under three event
    // types, so a handler registered too early in either place fails the test.
    for (EventType type : {EventType::Press, EventType::Release, EventType::KeyDown})
        for (const char* name : {"music", "musicFun1", "keyHandler", "downfun10"}) {
            EXPECT_FALSE(g.stage().hasHandler(nullptr, type, name));
            EXPECT_FALSE(g.stage().hasHandler(&g.stage().root(), type, name));
        }
    g.s.expectVisible("mcExitAnim", false);
    // Tapping Play gives the `btns` cue once the start screen is up, so silence here shows that
    // the early tap on the same spot reached nothing.
    g.s.expectNoSound("btns");
    // The two waits bracket the hand-over. Counted from here, the logo must still show after 3.5 s
    // and must be gone by 3.8 s, well within the 5 s that toStartEntry() allows.
    g.s.wait(3500ms);
    g.s.expectLabel("logo");
    g.s.wait(300ms);
    g.s.expectLabel("startpage");
    g.s.expectSound("bg1");
}

TEST(StartUp, ArtReadOnAThreadOfItsOwnHandsOverOnTheSameStepAsInPlace) {
    // As the desktop loads: the art is read on another thread while the caller waits, the stage
    // made after. The logo's frames and its hand-over to the start screen must not change.
    int handed = 0;
    // The hook must run `work` before it returns, because the constructor goes on to use the
    // loaded game; the join sees to that. The counter is raised on the calling thread, not on the
    // reader, so it needs no lock.
    GameFixture behind(std::make_shared<HeadlessPlayer>(), {}, [&handed](const std::function<void()>& work) {
        ++handed;
        std::thread reader(work);
        reader.join();
    });
    GameFixture inPlace;
    ASSERT_TRUE(behind.loaded());
    ASSERT_TRUE(inPlace.loaded());
    // The slow part has to arrive as one piece of work; a second call would mean that loading had
    // been split up.
    EXPECT_EQ(handed, 1);
    // Loading must not use up any of the logo's frames, so the root still stands on its first one.
    EXPECT_EQ(behind.stage().root().currentFrame(), 1);
    // Both games are stepped until the same label appears, so equal step counts and equal clocks
    // mean that the hand-over fell on the same step in both.
    behind.toStartEntry();
    inPlace.toStartEntry();
    EXPECT_EQ(behind.stage().stepCount(), inPlace.stage().stepCount());
    EXPECT_EQ(behind.stage().now(), inPlace.stage().now());
}

TEST(StartScreen, TheTitleSequenceBringsInPlayAt400msAndMoreGamesAt700ms) {
    GameFixture g;
    // toStartScreen() would wait 1.5 s more and pass both title steps, so the test stops at the
    // entry and does its own timing.
    g.toStartEntry();
    g.s.expectVisible("playbut", false);
    g.s.wait(350ms);
    g.s.expectVisible("titleMc");
    g.s.expectVisible("playbut", false);
    g.s.wait(100ms);  // 450 ms after entry: funVv4 ran at 400 ms
    g.s.expectVisible("playbut");
    g.s.expectVisible("moregames", false);
    // Play between the two: the last title step finds the menu and does nothing.
    g.s.tap("playbut");
    g.s.expectSound("btns");
    g.s.expectLabel("menupage");
    // 450 ms have passed since the entry, and 600 more bring the clock to at least 1050 ms, well
    // past the 700 ms step. Had that step acted on the menu, it would have started the cue a
    // second time.
    g.s.wait(600ms);
    EXPECT_EQ(g.player().sound().starts("dreeupsud1"), 1) << "only the Play step's cue, not the late one";
}

TEST(ClosingScreen, TheRandomPictureShowsTheFrameItDraws) {
    GameFixture g;
    g.toMenu();
    // Three lessons are played before the reseeding, so that just the last one, which leads to the
    // closing screen, runs on the chosen seed.
    for (int i = 0; i < 3; ++i) finish(g, kRuns[i]);
    // A seed whose first draw is not picture 1, so that a clip left on its frame 1 shows.
    uint64_t seed = 1;
    // Repeats the draw expected of the closing screen: a uniform value of 0.5 gives 2.5, cut to 2,
    // plus 1, so picture 3. Each try builds its own generator, so the search takes no numbers from
    // the stage's.
    auto firstDraw = [](uint64_t s) { return int(5 * Random(s).uniform()) + 1; };
    while (firstDraw(seed) == 1) ++seed;
    g.stage().random().reseed(seed);
    finish(g, kRuns[3]);
    g.s.expectLabel("finalPage");
    g.s.expectFrame("randomMc", firstDraw(seed));
}

TEST(StartScreen, ReplayFromTheClosingScreenClearsTheProgressAndThePrivacyBarStaysHidden) {
    GameFixture g;
    g.toMenu();
    g.s.expectFrame("Mc1", 1);
    for (const PageRun& r : kRuns) finish(g, r);
    g.s.expectLabel("finalPage");
    g.s.expectSound("finalsnd");
    g.s.tap("replayBut");
    g.s.wait(100ms);
    g.s.expectLabel("startpage");
    // Play is hidden when the start screen is entered and comes in with a title step, so the
    // sequence has to run again before it can be tapped.
    g.s.wait(1500ms);
    g.s.tap("playbut");
    g.s.wait(500ms);
    g.s.expectLabel("menupage");
    struct Icon {
        const char* name;
        int frame;
    };
    // These are the frames of a first visit: Mc1 open on 1 and the others locked on 2. Progress
    // kept from the finished round would show as frame 3.
    for (Icon i : {Icon{"Mc1", 1}, Icon{"Mc2", 2}, Icon{"Mc3", 2}, Icon{"Mc4", 2}}) g.s.expectFrame(i.name, i.frame);
}

// -- the privacy notice ---------------------------------------------------------------------------

TEST(Privacy, ConsentHidesTheBarForGoodAcrossRuns) {
    // The player is made outside the fixture because it holds the record store, which has to
    // outlive the first game.
    auto player = std::make_shared<HeadlessPlayer>();
    {
        // The inner scope destroys the first game before the second is made, so what the second
        // one knows of the consent can come only from the stored record.
        GameFixture g(player);
        g.toStartScreen();
        g.s.expectVisible("privacy_bar");
        g.s.tap("close_privacy");
        g.s.expectVisible("privacy_bar", false);
        g.s.expectVisible("learn_more", false);
        ASSERT_TRUE(player->records().read("nocookiesvar").count("user"));
    }
    GameFixture again(player);  // the app started again on the same device
    again.toStartScreen();
    again.s.expectVisible("privacy_bar", false);
    again.s.tap("privacy_button");
    EXPECT_TRUE(player->webView().shown()) << "the privacy page is still at hand";
}

TEST(Privacy, OnAPhoneATouchJustAboveLearnMoreOpensThePage) {
    GameFixture g;
    g.toStartScreen();
    g.stage().setViewScale(390.0f / 800);  // 844 x 390 CSS px
    const Rect more = g.s.piece("learn_more")->bounds();
    ASSERT_LT(more.height() * g.stage().viewScale(), 2 * Stage::kTouchReach) << "smaller than a finger on a phone";
    // 20 CSS px above its middle, towards its left end, where nothing else takes a press.
    const Point above{more.centre().x - 40 / g.stage().viewScale(), more.centre().y - 20 / g.stage().viewScale()};
    ASSERT_FALSE(more.contains(above));
    g.s.tapAt(above);
    g.s.expectVisible("privacy_panel");
    EXPECT_TRUE(g.player().webView().shown());
}

TEST(Privacy, WhatARecordHoldsDecidesTheBar) {
    struct Case {
        const char* what;
        std::optional<std::string> text;
        bool barShown;
    };
    // One rule explains the table: the bar stays hidden when the record parses as an object with a
    // `user` key, whatever the value of that key. A missing, broken or non-object record shows the
    // bar.
    const Case cases[] = {
        {"no record", std::nullopt, true},
        {"user with an empty text counts", R"({"user": ""})", false},
        {"other keys do not", R"({"name": "x"})", true},
        {"a corrupt record counts as none", "{\"user\": tru", true},
        {"a record that is not an object", "[\"user\"]", true},
        {"user with a value that is not a text counts", R"({"user": 0})", false},
        {"user among other keys of any kind counts", R"({"n": 5, "user": true, "list": [1]})", false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        auto player = std::make_shared<HeadlessPlayer>();
        // The text is stored raw, so that records which do not parse can be set up too, and before
        // the game is made, so that it starts with them. The first case stores nothing.
        if (k.text) player->records().setRaw("nocookiesvar", *k.text);
        // Declared before the game, the capture is in place while the game starts and goes away
        // after it.
        LogCapture quiet;
        GameFixture g(player);
        g.toStartScreen();
        g.s.expectVisible("privacy_bar", k.barShown);
        // Closing the bar must also repair the store: what was corrupt or of the wrong shape
        // before has to decode afterwards and hold `user`, or the bar would come back on the next
        // run.
        if (k.barShown) {
            g.s.tap("close_privacy");
            bool ok = false;
            Record r = decodeRecord(*player->records().raw("nocookiesvar"), ok);
            EXPECT_TRUE(ok) << "the record is replaced cleanly";
            EXPECT_TRUE(r.count("user"));
        }
    }
}

TEST(Privacy, ThePanelShowsThePageAndSendsFollowedLinksToTheBrowser) {
    GameFixture g;
    g.toStartScreen();
    g.s.tap("learn_more");
    RecordingWebView& view = g.player().webView();
    ASSERT_TRUE(view.shown());
    EXPECT_EQ(view.url().substr(view.url().size() - 19), "privacy-mobile.html");
    EXPECT_EQ(view.shippedCopy(), "privacy-mobile.html") << "the copy that ships with the game, for when offline";
    EXPECT_FLOAT_EQ(view.viewport().x0, 80);
    EXPECT_FLOAT_EQ(view.viewport().y0, 162);
    EXPECT_FLOAT_EQ(view.viewport().width(), 1000);
    EXPECT_FLOAT_EQ(view.viewport().height(), 510);
    g.s.expectVisible("privacy_panel");
    // A view laid over the game takes the presses it covers: the close button stands clear of it.
    EXPECT_FALSE(view.viewport().inflated(Stage::kTouchReach).contains(g.s.piece("privacy_panel.dispose")->bounds().centre()));
    EXPECT_FALSE(view.followLink("https://example.org/more"));
    EXPECT_TRUE(g.player().browser().opened().empty()) << "not before a grown-up answered";
    EXPECT_TRUE(view.covered()) << "the gate is drawn under the view: the view steps aside";
    ASSERT_TRUE(test::answerGate(g.s, g.stage()));
    ASSERT_EQ(g.player().browser().opened().size(), 1u);
    EXPECT_EQ(g.player().browser().opened().back(), "https://example.org/more");
    EXPECT_FALSE(view.covered());
    // A wrong answer opens nothing and gives the page back too.
    EXPECT_FALSE(view.followLink("https://example.org/other"));
    ASSERT_TRUE(view.covered());
    const int first = g.stage().root().child("gate_mc")->child("word1")->currentFrame();
    g.s.tap("gate_mc.key" + std::to_string(first == 1 ? 2 : 1));
    g.s.expectVisible("gate_mc", false);
    EXPECT_FALSE(view.covered());
    EXPECT_EQ(g.player().browser().opened().size(), 1u);
    EXPECT_NE(view.url().find("privacy-mobile.html"), std::string::npos) << "the view keeps the privacy page";
    g.s.tap("privacy_panel.dispose");
    EXPECT_FALSE(view.shown());
    g.s.expectVisible("privacy_panel", false);
}

// -- the menu and the progression -----------------------------------------------------------------

TEST(Menu, FirstVisitOnlyTheFirstLessonReacts) {
    GameFixture g;
    g.toMenu();
    // A locked icon must give no button cue and must not change the screen; the short wait leaves
    // time for a delayed change to show.
    for (const char* locked : {"Mc2", "Mc3", "Mc4"}) {
        SCOPED_TRACE(locked);
        g.s.tap(locked);
        g.s.expectNoSound("btns");
        g.s.wait(100ms);
        g.s.expectLabel("menupage");
    }
    g.s.tap("Mc1");
    g.s.expectSound("btns");
    EXPECT_FALSE(g.stage().hasHandler(nullptr, EventType::Press, "downfun10")) << "a second press can do nothing more";
    g.s.expectLabel("page4");
}

TEST(Menu, ALockedTileShakesAndThePointSoundShowsTheLessonToPlay) {
    GameFixture g;
    g.toMenu();
    Clip* locked = g.s.piece("Mc3");
    ASSERT_NE(locked, nullptr);
    const float home = locked->x();
    g.s.markSounds();
    const Point at = locked->bounds().centre();
    g.s.tapAt(at);
    g.s.wait(84ms);
    EXPECT_NE(locked->x(), home) << "the tile shakes";
    g.s.tapAt(at);  // a second press is answered too, but does not stack a second shake
    g.s.wait(500ms);
    EXPECT_FLOAT_EQ(locked->x(), home) << "and comes back to its place";
    EXPECT_TRUE(g.s.expectSoundCount("point", 2));
    g.s.expectNoSound("btns");
    g.s.expectLabel("menupage");
    Clip* point = g.s.piece("pointsnd");
    ASSERT_NE(point, nullptr);
    EXPECT_GT(point->currentFrame(), 3);
    EXPECT_NEAR(point->x(), g.s.piece("Mc1")->localToGlobal({0, 0}).x, 1) << "over the lesson to play next";
    g.s.tap("Mc1");
    g.s.expectLabel("page4");
}

TEST(Menu, EachFinishedLessonOpensTheNextAndStaysPlayable) {
    GameFixture g;
    g.toMenu();
    // Each row holds the frames of the four icons after that many finished lessons: 1 is open to
    // play next, 2 is locked, 3 is finished. After one lesson the row is 3, 1, 2, 2. The frames
    // are checked before the next lesson is played.
    const int expected[5][4] = {{1, 2, 2, 2}, {3, 1, 2, 2}, {3, 3, 1, 2}, {3, 3, 3, 1}, {3, 3, 3, 3}};
    for (int done = 0; done < 4; ++done) {
        SCOPED_TRACE("lessons finished: " + std::to_string(done));
        for (int k = 0; k < 4; ++k) g.s.expectFrame(("Mc" + std::to_string(k + 1)).c_str(), expected[done][k]);
        finish(g, kRuns[done]);
        // The fourth lesson leads to the closing screen instead of the menu, so the menu is
        // expected after the first three.
        if (done < 3) g.s.expectLabel("menupage");
    }
    g.s.expectLabel("finalPage");
}

// With every lesson open, each icon opens its lesson from the first visit; finished ones
// still show so.
TEST(Menu, WithAllLessonsOpenEveryIconOpensItsLesson) {
    const char* screens[] = {"page4", "page2", "page3", "page1"};
    for (int k = 1; k <= 4; ++k) {
        const std::string icon = "Mc" + std::to_string(k);
        SCOPED_TRACE(icon);
        GameFixture g(std::make_shared<HeadlessPlayer>(), {"--all-lessons-open"});
        g.toMenu();
        for (int other = 1; other <= 4; ++other) g.s.expectFrame(("Mc" + std::to_string(other)).c_str(), 1);
        g.s.tap(icon.c_str());
        g.s.wait(100ms);
        g.s.expectLabel(screens[k - 1]);
    }
    GameFixture g(std::make_shared<HeadlessPlayer>(), {"--all-lessons-open"});
    g.toMenu();
    finish(g, kRuns[0]);
    for (int k = 1; k <= 4; ++k) g.s.expectFrame(("Mc" + std::to_string(k)).c_str(), k == 1 ? 3 : 1);
}

TEST(Menu, LeavingALessonByItsMenuButtonFinishesNothing) {
    GameFixture g;
    g.toMenu();
    // Mc2 is locked until the first lesson is finished, so that one is played before Mc2 can be
    // opened.
    finish(g, kRuns[0]);
    g.openLesson("Mc2");
    g.s.tap("things3");
    g.s.wait(300ms);
    g.s.tap("menuBut2");
    g.s.expectSound("btns");
    g.s.wait(200ms);
    g.s.expectLabel("menupage");
    // Had leaving counted as finishing, Mc3 would have opened on frame 1 and Mc2 would stand on 3.
    g.s.expectFrame("Mc3", 2);
    g.s.expectFrame("Mc2", 1);
}

// -- the lesson page frame ------------------------------------------------------------------------

TEST(LessonFrame, TheIntroBringsTheFiguresThenTheControls) {
    GameFixture g;
    g.toMenu();
    // Cues are counted as a difference from this point, so what was heard earlier does not matter.
    int panelCues = g.player().sound().starts("panel2");
    g.s.tap("Mc1");
    g.s.wait(100ms);
    Clip* first = g.s.piece("Model13");
    ASSERT_NE(first, nullptr);
    // At 100 ms the first intro step, due at 300 ms, has not run, so the figure still waits to the
    // left of the screen.
    EXPECT_FLOAT_EQ(first->x(), -1000);
    g.s.expectVisible("menuBut4", false);
    g.s.expectVisible("finaldrm4", false);
    // This brings the visit to 2 s, past the intro steps at 300 and 800 ms and the later
    // appearance of the menu button. The two steps account for the two `panel2` cues.
    g.s.wait(1900ms);
    EXPECT_FLOAT_EQ(first->x(), 161);
    EXPECT_FLOAT_EQ(g.s.piece("Model23")->x(), 1185);
    g.s.expectVisible("menuBut4");
    EXPECT_TRUE(g.s.piece("things7")->buttonMode());
    EXPECT_EQ(g.player().sound().starts("panel2") - panelCues, 2);
}

// The page is left between the first and the second intro step (as an advert that leaves the
// app does, whenever it comes): the second step finds another screen and does nothing.
TEST(LessonFrame, AnIntroStepAfterThePageWasLeftDoesNothing) {
    GameFixture g;
    g.toMenu();
    int panelCues = g.player().sound().starts("panel2");
    g.s.tap("Mc1");
    g.s.wait(500ms);  // the first step ran at 300 ms
    EXPECT_EQ(g.player().sound().starts("panel2") - panelCues, 1);
    // The position is read while the page is still shown and checked at the end, because the piece
    // belongs to the page being left.
    float x = g.s.piece("Model23")->x();
    g.stage().root().goToAndStop("menupage");
    // The first step's cue is dropped here, so a `panel2` heard in the next 1.5 s could come only
    // from the second step, due at 800 ms of the visit.
    g.s.forgetSounds();
    g.s.wait(1500ms);
    g.s.expectNoSound("panel2");
    g.s.expectLabel("menupage");
    EXPECT_FLOAT_EQ(x, 1600) << "the second figure had not moved yet";
}

TEST(LessonFrame, TheMenuButtonLeavesOnlyOnceTheIntroShowedIt) {
    GameFixture g;
    g.toMenu();
    g.s.tap("Mc1");
    g.s.wait(1000ms);
    // The button is still hidden 1 s into the visit, so the tap goes to its position rather than
    // to its name. By 1.5 s it is shown and the same button leaves the page.
    g.s.tapAt(g.s.piece("menuBut4")->bounds().centre());  // where it is, still hidden: nothing
    g.s.expectLabel("page4");
    g.s.wait(500ms);
    g.s.tap("menuBut4");
    g.s.expectSound("btns");
    g.s.expectLabel("menupage");
    // Each name is tried with each event type, so a handler left behind under any of these pairs
    // is found. One that stayed would go on answering input on the menu.
    for (const char* h : {"downfun4", "upfun4", "moveFun4"})
        for (EventType t : {EventType::Press, EventType::Release, EventType::Move})
            EXPECT_FALSE(g.stage().hasHandler(nullptr, t, h)) << h;
}

TEST(LessonFrame, TheFinalBadgeComesOnlyWhenBothActivitiesAreDone) {
    GameFixture g;
    g.toMenu();
    g.openLesson("Mc1");
    g.s.tap("things7");
    g.s.expectSound("introsud");
    g.s.wait(100ms);
    // An activity's button stands on frame 1 when untouched, on 3 while its activity is open and
    // on 2 once it is done.
    g.s.expectFrame("things7", 3);
    g.s.expectFrame("panelMc4", 2);
    g.s.tapAt(g.s.piece("things7")->bounds().centre());  // an open activity's button takes no input
    g.s.expectNoSound("introsud");
    // The player does the activity's work and leaves the next button to the test, so that the
    // state between the two activities can be checked.
    LetterLessonPlayer letters(g.s, g.stage());
    ASSERT_TRUE(letters.playSheets()) << letters.failure();
    g.s.tap("nextBut7");
    g.s.wait(1300ms);
    g.s.expectFrame("things7", 2);
    // One activity of two is done, so the badge must still be hidden here.
    g.s.expectVisible("finaldrm4", false);
    g.s.tap("things8");
    ASSERT_TRUE(letters.playGroups()) << letters.failure();
    g.s.forgetSounds();  // the activities' own bubbles (rewards, end badges) do not count
    g.s.tap("nextBut8");
    g.s.wait(1500ms);
    g.s.expectVisible("finaldrm4");
    g.s.expectSound("bubble");
    g.s.tap("nextButt4");
    g.s.wait(500ms);
    g.s.expectLabel("menupage");
    g.s.expectFrame("Mc2", 1);
}

TEST(LessonFrame, LeavingMidActivityAndComingBackStartsThePageAfresh) {
    GameFixture g;
    g.toMenu();
    g.openLesson("Mc1");
    // The activity is left unfinished on purpose: its button had moved off frame 1, and the second
    // visit must find both buttons and the panel back on their first frames.
    g.s.tap("things8");
    g.s.wait(900ms);
    g.s.tap("menuBut4");
    g.s.wait(300ms);
    g.openLesson("Mc1");
    g.s.expectFrame("things7", 1);
    g.s.expectFrame("things8", 1);
    g.s.expectFrame("panelMc4", 1);
}

TEST(LessonFrame, TheMenuButtonLeavesTheDragCursorIdleAndParked) {
    GameFixture g;
    g.toMenu();
    g.openLesson("Mc1");
    // carry() makes the stage follow the drag cursor and hides the system pointer; leaving the
    // page has to undo both.
    g.carry(54);  // the letter pen
    g.s.tap("menuBut4");
    EXPECT_EQ(g.stage().followed(), nullptr);
    EXPECT_TRUE(g.stage().pointerVisible());
    g.s.wait(300ms);
    g.openLesson("Mc1");
    // The piece is looked up again after coming back, not kept from the first visit, since the
    // page may have been built anew.
    Clip* fresh = g.s.piece("dragMc");
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->currentFrame(), 1);
    // The design area ends at x = 1280.
    EXPECT_GT(fresh->x(), 1280) << "parked off the screen";
    EXPECT_EQ(g.stage().followed(), nullptr);
}

TEST(LessonFrame, HoverGrowsTheMusicToggleTwiceAsMuchAsOtherControls) {
    GameFixture g;
    g.toMenu();
    g.openLesson("Mc1");
    struct Case {
        const char* control;
        float growth;
    };
    // The growth is added to the scale, not multiplied into it: a toggle at scale 1 goes to 1.06.
    // Both axes are compared with the starting scaleX, so a control listed here must start with
    // equal scales.
    for (Case k : {Case{"snd_mc", 0.06f}, Case{"snd_mc1", 0.03f}, Case{"menuBut4", 0.03f}}) {
        SCOPED_TRACE(k.control);
        Clip* c = g.s.piece(k.control);
        ASSERT_NE(c, nullptr);
        float before = c->scaleX();
        g.s.moveTo(k.control);
        EXPECT_NEAR(c->scaleX() - before, k.growth, 1e-4);
        EXPECT_NEAR(c->scaleY() - before, k.growth, 1e-4);
        // A spot away from the controls. The scale has to return to its starting value, or
        // repeated hovering would make the control grow further and further.
        g.s.moveTo(Point{640, 790});
        EXPECT_NEAR(c->scaleX(), before, 1e-4);
    }
}

TEST(LessonFrame, ThePointerHidingRuleHidesTheCarriedCursorOverControlsExceptOnPage1) {
    GameFixture g;
    g.toMenu();
    g.openLesson("Mc1");
    Clip* drag = g.s.piece("dragMc");
    // Set up by hand instead of with carry(), which would hide the system pointer itself. Here it
    // is the move off the control that must hide it.
    g.stage().follow(*drag);
    drag->goToAndStop(54);
    g.s.moveTo("snd_mc");
    g.s.expectVisible("dragMc", false);
    EXPECT_TRUE(g.stage().pointerVisible());
    g.s.moveTo(Point{640, 430});
    g.s.expectVisible("dragMc");
    EXPECT_FALSE(g.stage().pointerVisible());
    // The cursor is visible before these two moves and must be hidden after them, unlike on frame
    // 54, where moving off the control brought it back.
    drag->goToAndStop(25);
    g.s.moveTo("snd_mc");
    g.s.moveTo(Point{640, 430});
    g.s.expectVisible("dragMc", false);  // on the plain tracing frame nothing changes
}

// Every way off a lesson page puts the drag cursor away and shows the system pointer: here the
// final badge's next button, with something still carried.
TEST(LessonFrame, TheNextButtonLeavesTheDragCursorIdleAndThePointerShown) {
    GameFixture g;
    g.toMenu();
    finish(g, kRuns[0]);
    g.openLesson("Mc2");
    ColourLessonPlayer colours(g.s, g.stage());
    // The steps are run one by one rather than with playPage(), so that the test can stop at the
    // badge. With && a step runs only if the one before it succeeded, and failure() reports the
    // one that broke the chain.
    ASSERT_TRUE(colours.playTracing() && colours.press("nextBut3") && colours.playFinding() && colours.press("nextBut4"))
        << colours.failure();
    g.s.wait(1500ms);
    g.s.expectVisible("finaldrm2");
    g.carry(24);  // the brush
    g.s.tap("nextButt2");
    g.s.expectLabel("menupage");
    EXPECT_EQ(g.stage().followed(), nullptr);
    EXPECT_TRUE(g.stage().pointerVisible());
    for (const char* h : {"downfun2", "upfun2", "moveFun2"})
        for (EventType t : {EventType::Press, EventType::Release, EventType::Move})
            EXPECT_FALSE(g.stage().hasHandler(nullptr, t, h)) << h;
    g.s.wait(300ms);
    g.openLesson("Mc3");
    EXPECT_EQ(g.s.piece("dragMc")->currentFrame(), 1);
    EXPECT_TRUE(g.stage().pointerVisible());
}

// Leaving a page and coming straight back (as an advert that leaves the app may make it): the
// steps of the first visit stay silent on the second, though the screen label is the same.
TEST(LessonFrame, AStepOfAnEarlierVisitDoesNothingOnTheNextVisit) {
    GameFixture g;
    g.toMenu();
    g.s.tap("Mc1");
    g.s.wait(400ms);  // the first visit's funRR1 ran; its funRR2 is due 400 ms from now
    g.stage().root().goToAndStop("menupage");
    g.s.tap("Mc1");
    g.s.expectLabel("page4");
    // Counting starts after the return, so the cue of the first visit's own first step is left
    // out.
    const int cues = g.player().sound().starts("panel2");
    // The second visit begins 400 ms into the first one's schedule. Within 450 ms its own step at
    // 300 ms runs and the old step falls due at about 400 ms, while its own second step, at 800
    // ms, is still to come.
    g.s.wait(450ms);  // this visit's funRR1 (at 300 ms) and the first visit's funRR2 are due
    EXPECT_EQ(g.player().sound().starts("panel2") - cues, 1) << "only this visit's first step";
    EXPECT_FLOAT_EQ(g.s.piece("Model23")->x(), 1600) << "the second figure waits for this visit's step";
    g.s.wait(1500ms);
    EXPECT_FLOAT_EQ(g.s.piece("Model23")->x(), 1185);
    EXPECT_EQ(g.player().sound().starts("panel2") - cues, 2);
}

// The frame's named steps, called from elsewhere (as the art may call them), act only on their
// own page.
TEST(LessonFrame, TheNamedStepsOfAPageActOnlyOnIt) {
    HeadlessPlayer player;
    OperationRegistry ops;
    std::optional<Library> library;
    std::unique_ptr<Stage> stagePtr;
    // Made after the stage and so gone before it: the game lets go of the stage it was attached to.
    MainClass main(player.services());
    installLessons(main);
    main.registerOperations(ops);
    auto art = Library::loadFiles(Library::filesIn(LL_SOURCE_DIR "/art"), ops, nullptr);
    ASSERT_TRUE(art.ok());
    library = std::move(art.library);
    stagePtr = std::make_unique<Stage>(*library->clip("Main"), ops);
    Stage& stage = *stagePtr;
    main.attach(stage, *library);
    stage.start();
    player.attach(stage);
    Scenario s(player, [](const std::string& m) { ADD_FAILURE() << m; });
    s.waitForLabel("startpage", 5000ms);
    s.wait(1500ms);
    s.tap("playbut");
    s.wait(500ms);
    s.expectLabel("menupage");
    s.forgetSounds();
    for (const LessonPageDef& page : kPages) {
        SCOPED_TRACE(page.label);
        for (const char* step : {page.intro[0], page.intro[1]}) ops.run(ops.find(step));
        s.expectNoSound("panel2");
    }
}

// The activities of "page3" start 300 ms (the animal game) and 700 ms (the find game) after
// their buttons, whichever lesson plays the page.
TEST(LessonFrame, ThePage3ActivitiesStartAfter300And700ms) {
    GameFixture g;
    g.toMenu();
    // Mc3 opens only after the first two lessons are finished.
    finish(g, kRuns[0]);
    finish(g, kRuns[1]);
    struct Case {
        const char* button;
        const char* guide;  // shown by the activity's first step
        int ms;
    };
    for (Case k : {Case{"things5", "panelMc3.Modelk1", 300}, Case{"things6", "panelMc3.Modelk", 700}}) {
        SCOPED_TRACE(k.button);
        g.openLesson("Mc3");
        g.s.tap(k.button);
        // The two waits bracket the start by 100 ms on either side: the guide is checked at 200
        // and 400 ms for the first activity, and at 600 and 800 ms for the second.
        g.s.wait(std::chrono::milliseconds(k.ms - 100));
        g.s.expectVisible(k.guide, false);
        g.s.wait(200ms);
        g.s.expectVisible(k.guide);
        // Going back to the menu gives the next case a fresh page, on which neither activity is
        // open.
        g.s.tap("menuBut3");
        g.s.wait(1500ms);
    }
}

// -- exit and lifecycle ---------------------------------------------------------------------------

TEST(Exit, TheDeviceKeysShowThePanelOnEveryScreenAndOtherKeysHideIt) {
    GameFixture g;
    g.toMenu();
    for (int key : {Key::Back, Key::Menu, Key::Home, Key::Code95}) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(g.s.key(key)) << "the key's own action is cancelled";
        g.s.expectVisible("mcExitAnim");
        // An ordinary key closes the panel again, so each device key in the loop is tried with the
        // panel hidden.
        g.s.key('A');
        g.s.expectVisible("mcExitAnim", false);
    }
    g.openLesson("Mc1");
    g.s.key(Key::Back);
    // A second Back must leave the panel open; a toggle would have closed it.
    g.s.key(Key::Back);
    g.s.expectVisible("mcExitAnim");
    g.s.tap("No");
    g.s.expectVisible("mcExitAnim", false);
    g.s.expectLabel("page4");
    g.s.key(Key::Back);
    g.s.tap("Yes");
    EXPECT_TRUE(g.player().app().quitRequested());
}

// What lies over the screen: how it is opened, and the piece that shows it is open.
struct OverScreen {
    const char* name;
    std::function<void(GameFixture&)> open;
    std::vector<const char*> shown;  // uppermost first, each closed by one press of Back
};

TEST(Exit, BackClosesWhatLiesOverTheScreenOneAtATimeBeforeTheExitPanelOpens) {
    const auto onStart = [](GameFixture& g) { g.toStartScreen(); };
    const auto onMenu = [](GameFixture& g) { g.toMenu(); };
    const OverScreen cases[] = {
        {"the privacy page", [&](GameFixture& g) { onStart(g); g.s.tap("learn_more"); }, {"privacy_panel"}},
        {"the gate over the privacy page",
         [&](GameFixture& g) {
             onStart(g);
             g.s.tap("privacy_button");
             g.player().webView().followLink("https://example.org/more");
         },
         {"gate_mc", "privacy_panel"}},
        {"the more-games panel", [&](GameFixture& g) { onStart(g); g.s.tap("moregames"); g.s.wait(100ms); }, {"ad_mc2"}},
        {"the rate prompt", [&](GameFixture& g) { onMenu(g); g.s.tap("rateBtn"); }, {"rate_mc"}},
        {"the gate", [&](GameFixture& g) { onMenu(g); g.s.tap("rateBtn"); g.s.tap("rate_mc.rate"); }, {"gate_mc"}},
    };
    for (const OverScreen& c : cases) {
        SCOPED_TRACE(c.name);
        GameFixture g;
        c.open(g);
        for (const char* piece : c.shown) ASSERT_TRUE(g.s.expectVisible(piece));
        for (const char* piece : c.shown) {
            EXPECT_TRUE(g.s.key(Key::Back));
            g.s.expectVisible(piece, false);
            g.s.expectVisible("mcExitAnim", false);
        }
        EXPECT_FALSE(g.player().webView().shown());
        g.s.key(Key::Back);
        g.s.expectVisible("mcExitAnim");
        g.s.tap("No");
        g.s.expectVisible("mcExitAnim", false);
    }
}

TEST(Exit, StayingIsTheBigInvitingChoiceAndLeavingThePlainOne) {
    GameFixture g;
    g.toStartScreen();
    g.s.key(Key::Back);
    const Rect yes = g.s.piece("mcExitAnim.Yes")->bounds(), no = g.s.piece("mcExitAnim.No")->bounds();
    EXPECT_GT(no.width() * no.height(), 1.5f * yes.width() * yes.height());
    EXPECT_GE(std::min(yes.width(), yes.height()), 96) << "still a grown-up's finger wide";
    // Leaving shows no green: green (the tick) means "well done" everywhere else.
    bool green = false;
    for (const ShapeDef& shape : g.s.piece("mcExitAnim.Yes")->def().layers[0].spans[0].graphic->shapes)
        green = green || (shape.fill.color.g > shape.fill.color.r + 40 && shape.fill.color.g > shape.fill.color.b + 40);
    EXPECT_FALSE(green);
}

TEST(Exit, TheCloseButtonOpensThePanel) {
    GameFixture g;
    g.toStartScreen();
    g.s.tap("closeBtn");
    g.s.expectVisible("mcExitAnim");
}

TEST(Lifecycle, TheBackgroundFreezesAndSilencesAndTheForegroundGoesOn) {
    GameFixture g;
    g.toMenu();
    g.openLesson("Mc1");
    g.s.background();
    // Background means a frame rate of 0 and a volume of 0, not stopped sounds. That is why `bg2`
    // can go on in the foreground without being started again.
    EXPECT_EQ(g.stage().frameRate(), 0);
    EXPECT_FLOAT_EQ(g.player().sound().globalVolume(), 0);
    g.s.foreground();
    EXPECT_EQ(g.stage().frameRate(), 24);
    EXPECT_FLOAT_EQ(g.player().sound().globalVolume(), 1);
    EXPECT_TRUE(g.player().sound().isPlaying("bg2")) << "nothing was restarted";
}

// -- sound ------------------------------------------------------------------------------------------

TEST(Sound, WithMusicOffTheMenuAndALessonStaySilentUntilItIsSwitchedOnThere) {
    GameFixture g;
    g.toStartScreen();
    g.s.tap("snd_mc");
    g.s.expectFrame("snd_mc", 2);
    EXPECT_FALSE(g.player().sound().isPlaying("bg1"));
    // `bg1` was heard before the toggle was tapped, so the sounds are forgotten here and the
    // checks below concern only what starts from now on.
    g.s.forgetSounds();
    g.s.tap("playbut");
    g.s.wait(500ms);
    g.openLesson("Mc1");
    g.s.expectNoSound("bg1");
    g.s.expectNoSound("bg2");
    g.s.tap("snd_mc");
    g.s.expectFrame("snd_mc", 1);
    // Switching the music on starts the track of the current screen, `bg2` in a lesson, and not
    // the `bg1` that was switched off on the start screen.
    g.s.expectSound("bg2");
    EXPECT_TRUE(g.player().sound().isPlaying("bg2"));
}

TEST(Sound, ReenteringTheStartScreenDoesNotDoubleAToggle) {
    GameFixture g;
    g.toMenu();
    for (const PageRun& r : kRuns) finish(g, r);
    g.s.tap("replayBut");
    g.s.wait(1600ms);
    // If entering the screen twice had registered the toggle twice, one tap would flip it from 1
    // to 2 and back to 1, and the check for frame 2 would fail.
    g.s.tap("snd_mc1");
    g.s.expectFrame("snd_mc1", 2);
    g.s.tap("snd_mc1");
    g.s.expectFrame("snd_mc1", 1);
}

TEST(Sound, WithEffectsOffCuesAreSilentAndTheMusicPlaysOn) {
    GameFixture g;
    g.toStartScreen();
    g.s.tap("snd_mc1");
    g.s.tap("playbut");
    g.s.expectNoSound("btns");
    g.s.wait(500ms);
    EXPECT_TRUE(g.player().sound().isPlaying("bg1"));
    // Searching from the end of the log finds the latest start of `bg1`. The assertion below has
    // to come before the entry is used, because rend() points at no entry.
    auto music = std::find_if(g.player().sound().log().rbegin(), g.player().sound().log().rend(),
                              [](const RecordingSound::Entry& e) { return e.kind == RecordingSound::Entry::Kind::Play && e.asset == "bg1"; });
    ASSERT_NE(music, g.player().sound().log().rend());
    EXPECT_EQ(music->loops, 1000);
    EXPECT_FLOAT_EQ(music->volume, 0.4f);
}

}  // namespace
}  // namespace ll
