// Scenarios of the animals and find-the-place lesson on "page3", played through pointer events
// like a child: drops on the page viewer while it turns, page turns over the ends, filled places
// coming back, wrong drops, praises and the end badge; the animal game's drops away from their
// targets, the second tool between its arrows, a finger held down across an arming, leaving in
// the middle of a turn; and the other activity button while a game is open.
#include "engine/art/library.h"
#include "lessons/animals/animal_lesson.h"
#include "lessons/animals/animal_tables.h"
#include "platform/headless/scenario.h"
#include "platform/players/animal_lesson_player.h"
#include "shell/game.h"
#include "shell/main_class.h"

#include <gtest/gtest.h>

#include <chrono>

namespace ll {
namespace {

using namespace std::chrono_literals;
using namespace animals;

// The game with the repository's art, on "page3" after its intro: the two lessons before it
// count as finished, so that the menu opens it.
struct AnimalPage {
    HeadlessPlayer player;
    OperationRegistry ops;
    std::optional<Library> library;
    std::unique_ptr<Stage> stage;
    // Made after the stage and so gone before it: the game lets go of the stage it was attached to.
    MainClass app{player.services()};
    Scenario s{player, [](const std::string& m) { ADD_FAILURE() << m; }};
    std::unique_ptr<AnimalLessonPlayer> p;

    AnimalPage() {
        installLessons(app);
        app.registerOperations(ops);
        auto result = Library::loadFiles(Library::filesIn(LL_SOURCE_DIR "/art"), ops, nullptr);
        for (const std::string& e : result.errors) ADD_FAILURE() << e;
        library = std::move(result.library);
        if (!library) return;
        stage = std::make_unique<Stage>(*library->clip("Main"), ops);
        app.attach(*stage, *library);
        stage->start();
        player.attach(*stage);
        p = std::make_unique<AnimalLessonPlayer>(s, *stage);
        s.waitForLabel("startpage", 5000ms);
        s.wait(1500ms);
        app.selectNo1 = app.selectNo2 = 1;
        s.tap("playbut");
        s.wait(1200ms);
        s.tap("Mc3");
        s.wait(1500ms);
        s.expectLabel("page3");
    }
    Clip* piece(std::string_view path) { return s.piece(path); }
    int frameOf(std::string_view path) {
        Clip* c = piece(path);
        return c ? c->currentFrame() : -1;
    }
    int starts(const char* asset) { return player.sound().starts(asset); }
    Point centre(std::string_view path) {
        Clip* c = piece(path);
        return c ? c->bounds().centre() : Point{-100, -100};
    }
    // The lesson's fields, as the game keeps them.
    AnimalLesson& lesson() { return static_cast<AnimalLesson&>(app.lessons().lessonOf(*pageDef(kPage))); }
    const FindGame& find() { return lesson().find(); }
    const AnimalGame& animalGame() { return lesson().animalGame(); }

    // -- the find-the-place game --
    void openFind() {
        ASSERT_TRUE(p->press("things6")) << p->failure();
        ASSERT_TRUE(p->waitUntilLive("bb1")) << p->failure();
    }
    // Piece n is taken from the panel and let go at `at`, all at once.
    void dropAt(int n, Point at) {
        s.pressAt(centre(numbered("bb", n)));
        s.moveTo(at);
        s.releaseAt(at);
    }
    // Where place n is on box `box` (boxMc1 or boxMc2) now.
    Point placeOn(const char* box, int n) {
        std::string path = std::string("panelMc3.boxMc.") + box + ".";
        path += numbered("b", n);
        return centre(path);
    }
    const char* shownBox() {
        Clip* one = piece("panelMc3.boxMc.boxMc1");
        return one && one->x() == kHomeX && one->y() == kHomeY ? "boxMc1" : "boxMc2";
    }

    // -- the animal game --
    void openAnimals() { ASSERT_TRUE(p->press("things5")) << p->failure(); }
    // Waits until the tray offers something and presses it (the finger stays down on it).
    void takeFromTray() {
        ASSERT_TRUE(p->waitUntilLive("iconMc1", 8000)) << p->failure();
        s.pressAt(centre("iconMc1"));
    }
    void waitArmed() {
        for (int f = 0; f < 200 && !p->armed(); ++f) s.wait(42ms);
        ASSERT_TRUE(p->armed());
    }
};

// -- the find-the-place game --------------------------------------------------------------------------

TEST(FindGame, ADropDuringASidewaysTurnIsWrongButOneDuringAnUpOrDownTurnCounts) {
    AnimalPage t;
    t.openFind();
    // Sideways: page 1 goes out to the left; its place b1 is still under the finger.
    t.s.tap("v1");
    t.s.wait(84ms);
    const int wrong = t.starts("wrong");
    t.dropAt(1, t.placeOn("boxMc1", 1));
    EXPECT_EQ(t.starts("wrong"), wrong + 1);
    t.s.expectVisible("bb1");
    t.s.expectFrame("panelMc3.boxMc.boxMc1.b1", 1);
    t.s.wait(800ms);
    EXPECT_EQ(t.p->shownPage(), 2);
    // Up: page 2 goes out upwards and page 3 comes in from below, both at x 36.
    t.s.tap("v3");
    t.s.wait(42ms);
    Clip* two = t.piece("panelMc3.boxMc.boxMc2");
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->currentFrame(), 2) << "the box that showed page 2 is moving out";
    EXPECT_FLOAT_EQ(two->x(), kHomeX);
    EXPECT_NE(two->y(), kHomeY);
    const int right = t.starts("effect2");
    t.dropAt(4, t.placeOn("boxMc2", 4));
    EXPECT_EQ(t.starts("effect2"), right + 1);
    t.s.expectVisible("bb4", false);
    t.s.expectFrame("panelMc3.boxMc.boxMc2.b4", 2);
    EXPECT_EQ(t.find().Num[3], 1);
    EXPECT_EQ(t.find().countFind, 1);
}

TEST(FindGame, ADropCountsOnlyOnThePageShownNotOnTheBoxWaitingOutOfView) {
    AnimalPage t;
    t.openFind();
    // Down from page 1: page 6 comes in from above and the box with page 1 waits below the frame.
    const char* first = t.shownBox();
    ASSERT_TRUE(t.p->turnPage("v4")) << t.p->failure();
    t.s.wait(800ms);
    ASSERT_EQ(t.p->shownPage(), 6);
    ASSERT_STRNE(t.shownBox(), first);
    const Point hidden = t.placeOn(first, 1);
    EXPECT_GT(hidden.y, t.centre(std::string("panelMc3.boxMc.") + t.shownBox()).y) << "the waiting box lies below";
    const int wrong = t.starts("wrong"), right = t.starts("effect2");
    t.dropAt(1, hidden);
    EXPECT_EQ(t.starts("wrong"), wrong + 1);
    EXPECT_EQ(t.starts("effect2"), right);
    t.s.expectVisible("bb1");
    EXPECT_EQ(t.find().Num[0], 0);
    EXPECT_EQ(t.find().countFind, 0);
}

TEST(FindGame, PageTurnsWrapBothWaysAndAFilledPlaceComesBackFilled) {
    AnimalPage t;
    t.openFind();
    t.dropAt(2, t.placeOn(t.shownBox(), 2));
    ASSERT_EQ(t.find().Num[1], 1);
    struct Turn {
        const char* button;
        int page;  // shown after the turn
    };
    // Back over the start and forward over the end, sideways and up and down; each return to
    // page 1 shows its filled place on whichever box shows it.
    const Turn turns[] = {{"v2", 6}, {"v1", 1}, {"v4", 6}, {"v3", 1}, {"v1", 2}, {"v2", 1}, {"v3", 2}, {"v4", 1}};
    for (const Turn& turn : turns) {
        SCOPED_TRACE(turn.button);
        ASSERT_TRUE(t.p->turnPage(turn.button)) << t.p->failure();
        t.s.wait(84ms);
        EXPECT_EQ(t.p->shownPage(), turn.page);
        const std::string box = std::string("panelMc3.boxMc.") + t.shownBox();
        t.s.expectVisible(box);
        const char* other = std::string_view(t.shownBox()) == "boxMc1" ? "panelMc3.boxMc.boxMc2" : "panelMc3.boxMc.boxMc1";
        t.s.expectVisible(other, false);
        if (turn.page == 1) {
            t.s.expectFrame(box + ".b2", 2);
            t.s.expectFrame(box + ".b1", 1);
        }
    }
    // A click while the viewer turns sounds and changes nothing.
    t.s.tap("v1");
    t.s.wait(42ms);
    const int sounds = t.starts("dreeupsud1");
    t.s.tap("v3");
    EXPECT_EQ(t.starts("dreeupsud1"), sounds + 1);
    t.s.wait(800ms);
    EXPECT_EQ(t.p->shownPage(), 2) << "only the first click turned";
}

TEST(FindGame, APieceOnTheRightPlaceOfAnotherPageOrOnAnotherPlaceGoesBack) {
    AnimalPage t;
    t.openFind();
    const int wrong = t.starts("wrong");
    t.dropAt(4, t.placeOn(t.shownBox(), 1));  // fish on the sun's place
    // Piece 4's place is on page 2, which no box shows at home: the shown box's place there
    // is only the page-1 scene.
    t.dropAt(5, t.centre("panelMc3.boxMc"));
    EXPECT_EQ(t.starts("wrong"), wrong + 2);
    for (const char* bb : {"bb4", "bb5"}) t.s.expectVisible(bb);
    EXPECT_EQ(t.frameOf("dragMc"), 1);
    EXPECT_TRUE(t.stage->pointerVisible());
    EXPECT_EQ(t.find().countFind, 0);
}

TEST(FindGame, ASecondPraiseWithinTheFirstsTimeEndsWithTheFirstsTimer) {
    AnimalPage t;
    t.openFind();
    for (int n = 1; n <= 3; ++n) t.dropAt(n, t.placeOn(t.shownBox(), n));
    t.s.expectFrame("panelMc3.Modelk", 2);
    t.s.expectFrame("panelMc3.drmMs", 2);
    t.s.wait(1000ms);
    ASSERT_TRUE(t.p->turnPage("v1")) << t.p->failure();
    for (int n = 4; n <= 6; ++n) t.dropAt(n, t.placeOn(t.shownBox(), n));  // the second praise, about 1.7 s later
    EXPECT_EQ(t.find().countFind, 6);
    t.s.expectFrame("panelMc3.drmMs", 2);
    t.s.wait(850ms);  // 2.5 s after the first praise
    t.s.expectFrame("panelMc3.Modelk", 1);
    t.s.expectFrame("panelMc3.drmMs", 1);
}

TEST(FindGame, TheEighteenthPieceBringsTheEndBadgeAndItsButtonClosesTheGameOnce) {
    AnimalPage t;
    t.openFind();
    for (int page = 1; page <= kViewerPages; ++page) {
        if (page > 1) {
            ASSERT_TRUE(t.p->turnPage("v3")) << t.p->failure();
        }
        for (int n = 3 * page - 2; n <= 3 * page; ++n) {
            if (n == 18) t.s.wait(2600ms);  // the praise of the fifteenth is over
            t.dropAt(n, t.placeOn(t.shownBox(), n));
        }
    }
    EXPECT_EQ(t.find().countFind, 18);
    t.s.expectFrame("panelMc3.drmMS2", 2);
    t.s.expectFrame("panelMc3.drmMs", 1);  // no praise for the eighteenth
    for (const char* v : {"v1", "v2", "v3", "v4"}) t.s.expectVisible(std::string("panelMc3.") + v, false);
    ASSERT_TRUE(t.p->waitUntilLive("nextBut5")) << t.p->failure();
    Clip* next = t.piece("nextBut5");
    const Point at = next->bounds().centre();
    const int closing = t.starts("dreeupsud1");
    t.s.tapAt(at);
    t.s.tapAt(at);
    EXPECT_EQ(t.starts("dreeupsud1"), closing + 1) << "closed once";
    t.s.expectFrame("things6", 2);
    t.s.wait(700ms);
    t.s.expectVisible("finaldrm3", false);  // the animal game is still to play
    EXPECT_TRUE(t.piece("things5")->mouseEnabled()) << "the unplayed game can be opened";
}

// -- the animal game ---------------------------------------------------------------------------------

TEST(AnimalGame, AReleaseAwayFromTheTargetLeavesTheAnimalOnTheCursorUntilItIsOverTheBasket) {
    AnimalPage t;
    t.openAnimals();
    t.takeFromTray();
    EXPECT_EQ(t.frameOf("dragMc"), kTurnRows[0].firstCursor);
    EXPECT_FALSE(t.stage->pointerVisible());
    t.s.expectFrame("panelMc3.ic2.tin1", 2);
    t.s.moveTo(Point{1000, 700});
    t.s.releaseAt(Point{1000, 700});
    EXPECT_EQ(t.frameOf("dragMc"), kTurnRows[0].firstCursor) << "still carried";
    t.s.expectFrame("panelMc3.ic2", 1);
    const Point basket = t.centre("panelMc3.ic2.tin1");
    t.s.pressAt(Point{1000, 700});
    t.s.moveTo(basket);
    t.s.releaseAt(basket);
    EXPECT_EQ(t.frameOf("dragMc"), 1);
    t.s.expectFrame("panelMc3.ic2", 2);
    t.s.expectFrame("panelMc3.ic2.tin2", 1);
    EXPECT_EQ(t.app.lessons().starthit3, 0);
    EXPECT_EQ(t.animalGame().NumS[0], 1);
    t.s.wait(850ms);
    EXPECT_TRUE(t.p->armed()) << "the first arrow 800 ms after the drop";
    EXPECT_EQ(t.frameOf("dragarr3"), 2);
}

TEST(AnimalGame, TheSecondToolStaysOnTheCursorBetweenItsArrowsAndMakesNoProgressThere) {
    AnimalPage t;
    t.openAnimals();
    ASSERT_TRUE(t.p->useTray()) << t.p->failure();  // the puppy into its basket
    t.waitArmed();
    ASSERT_TRUE(t.p->traceArmedStroke()) << t.p->failure();
    // The message after stretch 1 stays 2.5 s; the tool comes 0.5 s after it.
    t.s.wait(1600ms);  // stretch 1 plays to its stop
    t.s.expectFrame("panelMc3.drmMsr", 2);
    t.takeFromTray();
    t.s.releaseAt(t.centre("iconMc1"));
    EXPECT_EQ(t.frameOf("dragMc"), kToolCursor);
    EXPECT_EQ(t.frameOf("dragarr3"), 3);
    ASSERT_TRUE(t.p->traceArmedStroke()) << t.p->failure();
    // Stretch 2 plays with the tool on the cursor and the guide empty: tracing there does nothing.
    EXPECT_EQ(t.frameOf("dragMc"), kToolCursor);
    EXPECT_EQ(t.frameOf("dragarr3"), 1);
    t.s.pressAt(Point{300, 400});
    for (int i = 0; i < 10; ++i) t.s.moveTo(Point{300.f + 40 * i, 400});
    t.s.releaseAt(Point{660, 400});
    EXPECT_EQ(t.app.lessons().starthit3, 0);
    t.s.wait(1200ms);  // stretch 2 ends: funM4 shows the third arrow for the same tool
    EXPECT_EQ(t.frameOf("dragarr3"), 4);
    EXPECT_EQ(t.frameOf("dragMc"), kToolCursor);
    ASSERT_TRUE(t.p->traceArmedStroke()) << t.p->failure();
    t.s.wait(1800ms);  // stretch 3 ends: funM5 puts the tool away
    EXPECT_EQ(t.frameOf("dragMc"), 1);
    t.s.expectFrame("panelMc3.drmMsr", 2);
    EXPECT_EQ(t.animalGame().NumS[0], 1);
    t.s.wait(2550ms);
    EXPECT_EQ(t.animalGame().NumS[0], 0) << "funMs5 ended the turn's mark";
    t.s.wait(150ms);
    t.s.expectFrame("iconMc1", thirdTray(1));
}

TEST(AnimalGame, AFingerHeldDownAcrossTheArmingOfTheNextArrowDoesNotTraceIt) {
    AnimalPage t;
    t.openAnimals();
    // On through the turn to its fourth arrow.
    for (int i = 0; i < 200 && !(t.p->armed() && t.frameOf("dragarr3") == 5); ++i) {
        if (t.p->armed()) {
            ASSERT_TRUE(t.p->traceArmedStroke()) << t.p->failure();
        } else if (t.p->live("iconMc1")) {
            ASSERT_TRUE(t.p->useTray()) << t.p->failure();
        } else {
            t.s.wait(100ms);
        }
    }
    ASSERT_EQ(t.frameOf("dragarr3"), 5);
    ASSERT_TRUE(t.p->traceArmedStroke(false)) << t.p->failure();  // the finger stays down
    EXPECT_FALSE(t.app.lessons().drawing3);
    t.waitArmed();  // stretch 5 ends: funM7 arms the fifth arrow under the finger
    ASSERT_EQ(t.frameOf("dragarr3"), 6);
    auto points = t.p->checkpoints();
    ASSERT_TRUE(points);
    // No new press: sliding from its start to its end traces nothing.
    for (Point at : {points->first, points->second, Point{points->second.x + 1, points->second.y}}) t.s.moveTo(at);
    EXPECT_EQ(t.frameOf("dragarr3"), 6);
    t.s.releaseAt(points->second);
    ASSERT_TRUE(t.p->traceArmedStroke()) << t.p->failure();
    EXPECT_EQ(t.frameOf("dragMc"), 1) << "the pen is put away";
}

TEST(AnimalGame, LeavingInTheMiddleOfATurnStartsTheGameAgainAtTurnOne) {
    AnimalPage t;
    t.openAnimals();
    ASSERT_TRUE(t.p->playTurns(1)) << t.p->failure();
    ASSERT_TRUE(t.p->press("NextButM")) << t.p->failure();
    t.s.expectFrame("panelMc3.ic22.itm1", 2);
    t.takeFromTray();  // the kitten on the finger
    EXPECT_EQ(t.frameOf("dragMc"), kTurnRows[1].firstCursor);
    t.s.tap("menuBut3");
    t.s.expectLabel("menupage");
    EXPECT_EQ(t.stage->followed(), nullptr);
    EXPECT_TRUE(t.stage->pointerVisible());
    t.s.wait(1500ms);
    t.s.tap("Mc3");
    t.s.wait(1500ms);
    t.s.expectFrame("things5", 1);
    t.openAnimals();
    ASSERT_TRUE(t.p->waitUntilLive("iconMc1")) << t.p->failure();
    t.s.expectFrame("iconMc1", kTurnRows[0].firstTray);
    t.s.expectFrame("panelMc3.ic22.itm1", 1);
    for (int n = 0; n < kTurns; ++n) EXPECT_EQ(t.animalGame().NumS[n], 0);
}

TEST(AnimalPage, WhileAGameIsOpenTheOtherActivityButtonTakesNoPresses) {
    AnimalPage t;
    Clip* animalsButton = t.piece("things5");
    const Point at = animalsButton->bounds().centre();
    t.s.tap("things6");
    t.s.wait(100ms);  // the panel is still small: the other button lies open
    EXPECT_FALSE(animalsButton->mouseEnabled());
    t.s.tapAt(at);
    t.s.expectFrame("things5", 1);
    t.s.expectFrame("panelMc3", 2);
}

}  // namespace
}  // namespace ll
