// Scenarios of the counting and matching lesson on "page1", played through pointer events like a
// child: the intro, the two activities, the drops that count and those that do not, the pause
// after an item, the cheers and the completions, the praise, leaving and coming back, and both
// orders of the activities.
#include "lessons/counting/counting_tables.h"
#include "tests/shell/lesson_runs.h"

namespace ll {
namespace {

using namespace std::chrono_literals;
using namespace counting;
using test::GameFixture;

// The game at the menu with the first three lessons finished (the first two played for real),
// so that Mc4 opens "page1".
struct CountingPage {
    GameFixture g;
    CountingLessonPlayer p{g.s, g.stage()};

    CountingPage() {
        g.toMenu();
        for (const test::PageRun& r : test::kRuns)
            if (std::string_view(r.label) != kPage) {
                test::finish(g, r);
                g.s.wait(1200ms);
            }
        g.s.expectLabel("menupage");
        g.s.expectFrame("Mc4", 1);
    }
    // Opens the lesson and waits for its intro to end; sounds are counted from here on.
    void open() {
        g.openLesson("Mc4");
        g.s.expectLabel("page1");
        g.s.forgetSounds();
        m_soundsFrom = g.player().sound().log().size();
    }
    Clip* piece(const std::string& name) { return g.s.piece(std::string(kPanel) + "." + name); }
    // The frame of a child of the panel, or of an activity button.
    int frameOf(const std::string& name) {
        Clip* c = name.rfind("things", 0) == 0 ? g.s.piece(name) : piece(name);
        return c ? c->currentFrame() : -1;
    }
    int starts(const char* asset) { return g.player().sound().startsFrom(asset, m_soundsFrom); }
    Point centreOf(const std::string& name) { return piece(name)->bounds().centre(); }
    bool carrying() { return g.stage().followed() != nullptr; }

private:
    size_t m_soundsFrom = 0;
};

TEST(CountingPage, TheActivityButtonsTakeNoPressBeforeTheIntroEnds) {
    CountingPage t;
    t.g.s.tap("Mc4");
    t.g.s.wait(1000ms);
    t.g.s.tap("things1");
    EXPECT_EQ(t.frameOf("things1"), 1);
    t.g.s.expectFrame("panelMc1", 1);
    t.g.s.wait(400ms);
    t.g.s.tap("things1");
    EXPECT_EQ(t.frameOf("things1"), 3);
    t.g.s.expectFrame("panelMc1", 3);
}

// The panel grows out of nothing over 0.7 s: in its first moments the other activity's button
// still shows beside it, but the panel covers it for presses, so no second activity opens over
// the first.
TEST(CountingPage, TheOtherActivityButtonTakesNoPressWhileAnActivityIsOpen) {
    CountingPage t;
    t.open();
    t.g.s.tap("things1");
    t.g.s.tapAt(t.g.s.piece("things2")->bounds().centre());  // where the button still shows
    EXPECT_EQ(t.frameOf("things2"), 1);
    t.g.s.expectFrame("panelMc1", 3);
    EXPECT_EQ(t.starts("introsud"), 1);
}

TEST(Counting, OpeningSoundsTheButtonOnceAndAParkedPieceTakesNoHover) {
    CountingPage t;
    t.open();
    t.g.s.tap("things1");
    for (int frame = 0; frame < 36; ++frame) {
        t.g.s.wait(42ms);
        Clip* next = t.g.s.piece("nextBut2");
        ASSERT_NE(next, nullptr);
        EXPECT_FLOAT_EQ(next->scaleX(), 1) << "the well-done panel's button waits below the screen";
    }
    EXPECT_EQ(t.starts("btn"), 1) << "the activity button's own hover, nothing more";
}

TEST(Counting, TheFirstItemIsLive1100msAfterTheActivityOpens) {
    CountingPage t;
    t.open();
    t.g.s.tap("things1");
    t.g.s.wait(1050ms);
    EXPECT_FALSE(t.piece("Num1")->buttonMode());
    t.g.s.wait(100ms);
    EXPECT_TRUE(t.piece("Num1")->buttonMode());
    EXPECT_EQ(t.frameOf("drmMc"), promptFrame(1, 1));
    EXPECT_FALSE(t.piece("Num2")->buttonMode()) << "number 2 waits for number 1";
}

// Number 2, its second item first: a drop counts only on number 2's own target's hit area, with
// the prompt asking and the target resting; an item of a later number cannot be taken.
TEST(Counting, OnlyTheTargetsHitCountsAndAnyItemOfTheNumberFillsTheNextPlace) {
    CountingPage t;
    t.open();
    ASSERT_TRUE(t.p.press("things1") && t.p.playNumber(1)) << t.p.failure();
    ASSERT_TRUE(t.g.s.piece("panelMc1.Num3"));
    for (int f = 0; f < 96 && !t.p.asking(2); ++f) t.g.s.wait(42ms);
    ASSERT_EQ(t.frameOf("drmMc"), promptFrame(2, 1));

    t.g.s.tap("panelMc1.Num4");
    EXPECT_FALSE(t.carrying()) << "an item of 3 while 2 is counted";
    const Rect card = t.piece("NumM2")->bounds();
    const Rect hit = t.piece("NumM2.hit")->bounds();
    struct Miss {
        const char* what;
        Point at;
    };
    const Miss misses[] = {
        {"the card below its hit area", {card.centre().x, hit.y1 + 40}},
        {"another number's target", t.piece("NumM3.hit")->bounds().centre()},
        {"empty space", {640, 760}},
    };
    for (const Miss& m : misses) {
        SCOPED_TRACE(m.what);
        const int wrong = t.starts("wrong");
        t.p.drag(t.centreOf("Num3"), m.at);
        EXPECT_EQ(t.starts("wrong"), wrong + 1);
        EXPECT_TRUE(t.piece("Num3")->visible()) << "back in its heap";
        EXPECT_TRUE(t.piece("Num3")->mouseEnabled());
        EXPECT_EQ(t.frameOf("NumM2"), 1);
        EXPECT_EQ(t.frameOf("drmMc"), promptFrame(2, 1)) << "the prompt is not touched";
        EXPECT_EQ(t.frameOf("rndMcc"), 1);
        EXPECT_FALSE(t.carrying());
    }
    t.p.drag(t.centreOf("Num3"), hit.centre());
    EXPECT_EQ(t.starts("correct"), 2);
    Clip* target = t.piece("NumM2");
    EXPECT_TRUE(target->isPlaying());
    EXPECT_EQ(target->currentLabel(), "a1");
    EXPECT_EQ(t.frameOf("drmMc"), 1);
    EXPECT_EQ(t.frameOf("drmMc1"), countFrame(1));
    EXPECT_FALSE(t.piece("Num3")->visible());
    EXPECT_FALSE(t.piece("Num3")->mouseEnabled()) << "placed";
    EXPECT_TRUE(t.piece("Num2")->visible() && t.piece("Num2")->mouseEnabled()) << "still waiting";
}

// After an accepted item the number's other items take no press until the next prompt, so a
// child can never drop one during the pause and be told it is wrong.
TEST(Counting, DuringThePauseAfterAnItemTheNumbersItemsCannotBeTaken) {
    CountingPage t;
    t.open();
    ASSERT_TRUE(t.p.press("things1") && t.p.playNumber(1) && t.p.placeItem(2)) << t.p.failure();
    const int clicks = t.starts("btns"), wrong = t.starts("wrong");
    Clip* waiting = t.piece("Num2")->visible() ? t.piece("Num2") : t.piece("Num3");
    const Point from = waiting->bounds().centre();
    t.g.s.wait(500ms);
    t.p.drag(from, t.piece("NumM2.hit")->bounds().centre());
    EXPECT_FALSE(waiting->buttonMode());
    EXPECT_TRUE(waiting->visible()) << "not taken";
    EXPECT_EQ(t.starts("btns"), clicks);
    EXPECT_EQ(t.starts("wrong"), wrong) << "nothing was dropped, nothing is refused";
    t.g.s.wait(500ms);
    EXPECT_EQ(t.frameOf("drmMc"), promptFrame(2, 2));
    EXPECT_TRUE(waiting->buttonMode()) << "the next prompt gives it back";
    ASSERT_TRUE(t.p.placeItem(2)) << t.p.failure();
    EXPECT_EQ(t.frameOf("drmMc1"), countFrame(2));
}

TEST(Counting, AFullTargetCheersThenOpensOnlyTheNextNumber) {
    CountingPage t;
    t.open();
    ASSERT_TRUE(t.p.press("things1") && t.p.playNumber(1) && t.p.placeItem(2) && t.p.placeItem(2)) << t.p.failure();
    const int bubbles = t.starts("bubble");
    t.g.s.wait(1050ms);
    EXPECT_EQ(t.starts("bubble"), bubbles + 1);
    EXPECT_EQ(t.frameOf("drmMc"), kPromptCheer);
    EXPECT_EQ(t.frameOf("Modd"), 2);
    EXPECT_FALSE(t.piece("Num4")->buttonMode()) << "no item can be taken during the cheer";
    t.g.s.wait(1800ms);
    EXPECT_EQ(t.frameOf("Modd"), 1);
    t.g.s.wait(500ms);
    EXPECT_EQ(t.frameOf("drmMc"), promptFrame(3, 1));
    for (int i = firstItem(3); i <= lastItem(3); ++i) EXPECT_TRUE(t.piece(itemName(i))->buttonMode()) << i;
    EXPECT_FALSE(t.piece(itemName(firstItem(4)))->buttonMode());
    EXPECT_EQ(t.frameOf("NumM2"), kTargets[1].rests[2]) << "full, resting on its last frame";
    // A full target takes no more: it rests on no label of its own.
    EXPECT_EQ(t.piece("NumM2")->currentLabel(), "a2");
}

TEST(Counting, EachNumberIsAskedForAloudAndItsItemsCountedAsTheyLandThenTheirTotal) {
    CountingPage t;
    t.open();
    ASSERT_TRUE(t.p.press("things1") && t.p.playNumber(1)) << t.p.failure();
    EXPECT_EQ(t.starts("voice/count_one"), 1) << "One apple on the one";
    EXPECT_EQ(t.starts("voice/number_one"), 1);
    ASSERT_TRUE(t.p.placeItem(2)) << t.p.failure();
    EXPECT_EQ(t.starts("voice/count_two"), 1) << "Two ducks on the two";
    EXPECT_EQ(t.starts("voice/number_one"), 2);
    EXPECT_EQ(t.starts("voice/count_total_two"), 0) << "not yet full";
    ASSERT_TRUE(t.p.placeItem(2)) << t.p.failure();
    EXPECT_EQ(t.starts("voice/number_two"), 1);
    t.g.s.wait(1500ms);
    EXPECT_EQ(t.starts("voice/count_total_two"), 1) << "Two ducks!, after the count";
}

TEST(Counting, TheTenthNumberBringsTheWellDonePanelWhoseNextButtonClosesTheActivity) {
    CountingPage t;
    t.open();
    ASSERT_TRUE(t.p.playCounting()) << t.p.failure();
    EXPECT_EQ(t.p.itemsPlaced(), kItems);
    EXPECT_EQ(t.frameOf("strd"), 2);
    EXPECT_FLOAT_EQ(t.piece("wellpanel")->y(), kWellUpY);
    EXPECT_EQ(t.frameOf("drmMc"), 1);
    EXPECT_EQ(t.frameOf("drmMc1"), 1);
    for (int n = 1; n <= kNumbers; ++n)
        EXPECT_EQ(t.frameOf(targetName(n)), kTargets[size_t(n - 1)].rests[size_t(n)]) << "full: " << n;
    ASSERT_TRUE(t.p.press("nextBut2")) << t.p.failure();
    t.g.s.tap("panelMc1.wellpanel.nextBut2");  // a second press closes nothing more
    EXPECT_EQ(t.starts("panel2"), 1);
    EXPECT_EQ(t.frameOf("things1"), 2);
    t.g.s.wait(1000ms);
    t.g.s.expectVisible("panelMc1", false);
    EXPECT_FLOAT_EQ(t.piece("Modd")->x(), kFigureParkLeftX);
    t.g.s.expectVisible("finaldrm1", false);  // one activity done: no final badge
    EXPECT_TRUE(t.p.live("things2"));
}

TEST(Matching, AMissComesBackAndCountsNothingAndAPictureCanBeTakenBeforeTheFiguresCome) {
    CountingPage t;
    t.open();
    t.g.s.tap("things2");
    t.g.s.wait(300ms);  // the panel shows frame 2; funAq1 comes at 500 ms
    EXPECT_FALSE(t.piece("a1")->buttonMode());
    Clip* drag = t.g.stage().root().child("dragMc");
    t.g.s.pressAt(t.centreOf("a1"));
    EXPECT_EQ(drag->currentFrame(), pictureCursorFrame(1)) << "taken";
    EXPECT_FALSE(t.piece("a1")->visible());
    t.g.s.moveTo(t.centreOf("b2"));
    t.g.s.releaseAt(t.centreOf("b2"));
    EXPECT_EQ(t.starts("wrong"), 1);
    EXPECT_TRUE(t.piece("a1")->visible());
    EXPECT_EQ(t.frameOf("b1"), 1);
    EXPECT_EQ(t.frameOf("b2"), 1);
    // a13's place glows while it is carried, and not once it came back.
    t.g.s.pressAt(t.centreOf("a13"));
    EXPECT_EQ(t.frameOf("b13"), 3);
    EXPECT_EQ(drag->currentFrame(), pictureCursorFrame(13));
    t.g.s.moveTo({640, 770});
    t.g.s.releaseAt({640, 770});
    EXPECT_EQ(t.frameOf("b13"), 1);
    EXPECT_EQ(t.starts("wrong"), 2);
    // A release with nothing carried does nothing.
    t.g.s.tapAt({640, 430});
    EXPECT_EQ(t.starts("wrong"), 2);
    // The counters start from nothing: three matches bring the praise.
    ASSERT_TRUE(t.p.placePicture(1) && t.p.placePicture(2)) << t.p.failure();
    EXPECT_EQ(t.frameOf("drmMk"), 1);
    ASSERT_TRUE(t.p.placePicture(13)) << t.p.failure();
    EXPECT_EQ(t.frameOf("drmMk"), 2);
    EXPECT_EQ(t.frameOf("b13"), 2);
}

TEST(Matching, EveryThirdMatchIsPraisedButTheFourteenthCompletesWithoutPraise) {
    CountingPage t;
    t.open();
    ASSERT_TRUE(t.p.press("things2")) << t.p.failure();
    for (int m = 1; m <= 3; ++m) ASSERT_TRUE(t.p.placePicture(m)) << t.p.failure();
    EXPECT_EQ(t.starts("bubble"), 1);
    EXPECT_EQ(t.frameOf("drmMk"), 2);
    EXPECT_EQ(t.frameOf("Mod"), 2);
    t.g.s.wait(2750ms);
    EXPECT_EQ(t.frameOf("drmMk"), 1);
    EXPECT_EQ(t.frameOf("Mod"), 1);
    for (int m = 4; m <= 13; ++m) ASSERT_TRUE(t.p.placePicture(m)) << t.p.failure();
    EXPECT_EQ(t.starts("bubble"), 4) << "after 3, 6, 9 and 12";
    t.g.s.wait(2750ms);
    ASSERT_TRUE(t.p.placePicture(14)) << t.p.failure();
    EXPECT_EQ(t.starts("bubble"), 5) << "the completion's only";
    EXPECT_EQ(t.frameOf("drmMk"), 1);
    EXPECT_EQ(t.frameOf("drmMk1"), 2);
    EXPECT_EQ(t.frameOf("Mod"), 2);
    EXPECT_EQ(t.frameOf("Mod1"), 2);
    ASSERT_TRUE(t.p.press("nextBut1")) << t.p.failure();
    EXPECT_EQ(t.frameOf("things2"), 2);
}

TEST(CountingPage, LeavingMidCountAndComingBackStartsAfresh) {
    CountingPage t;
    t.open();
    ASSERT_TRUE(t.p.press("things1") && t.p.playNumber(1)) << t.p.failure();
    for (int f = 0; f < 96 && !t.p.asking(2); ++f) t.g.s.wait(42ms);
    t.g.s.pressAt(t.centreOf("Num2"));
    ASSERT_TRUE(t.carrying());
    t.g.s.tap("menuBut1");
    t.g.s.expectLabel("menupage");
    EXPECT_FALSE(t.carrying());
    EXPECT_TRUE(t.g.stage().pointerVisible());
    t.open();
    EXPECT_EQ(t.frameOf("things1"), 1);
    t.g.s.expectFrame("panelMc1", 1);
    ASSERT_TRUE(t.p.press("things1")) << t.p.failure();
    t.g.s.wait(1200ms);
    EXPECT_EQ(t.frameOf("drmMc"), promptFrame(1, 1));
    EXPECT_EQ(t.frameOf("NumM1"), 1);
    EXPECT_TRUE(t.piece("Num1")->visible());
    EXPECT_FALSE(t.piece("Num2")->buttonMode());
}

TEST(CountingPage, EitherOrderFinishesTheLessonAndLeadsToTheClosingScreen) {
    for (auto order : {CountingLessonPlayer::Order::CountingFirst, CountingLessonPlayer::Order::MatchingFirst}) {
        SCOPED_TRACE(order == CountingLessonPlayer::Order::CountingFirst ? "counting first" : "matching first");
        CountingPage t;
        t.open();
        ASSERT_TRUE(t.p.playPage(order)) << t.p.failure();
        t.g.s.expectLabel("finalPage");
        EXPECT_FALSE(t.carrying());
        EXPECT_TRUE(t.g.stage().pointerVisible());
    }
}

}  // namespace
}  // namespace ll
