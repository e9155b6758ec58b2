// Scenarios of the colour lesson on "page2", played through pointer events like a child: the
// brush and its drops, the arrows, the rewards and the praise, the families and their finds, the
// page's two activities, and leaving and coming back.
#include "lessons/colours/colour_tables.h"
#include "platform/players/colour_lesson_player.h"
#include "tests/shell/game_fixture.h"

namespace ll {
namespace {

using namespace std::chrono_literals;
using namespace colours;
using test::GameFixture;

constexpr auto kFrame = 42ms;

// The page, open after its intro, with a player for its activities. The menu opens "page2" only
// once the first lesson is finished (the shell's scenarios play that way); here the root goes to
// the page's frame at once, and the page's entry runs as it does from the menu.
struct ColourPage {
    GameFixture g;
    ColourLessonPlayer p{g.s, g.stage()};

    ColourPage() {
        g.toMenu();
        enter();
    }
    void enter() {
        g.stage().root().goToAndStop("page2");
        g.s.wait(1500ms);
        g.s.expectLabel("page2");
    }
    Clip* piece(const std::string& name) { return g.s.piece(std::string(kPanel) + "." + name); }
    int frameOf(const std::string& name) {
        Clip* c = name == "dragMc" || name == "dragarr2" ? g.s.piece(name) : piece(name);
        return c ? c->currentFrame() : -1;
    }
    int starts(const char* asset) { return g.player().sound().starts(asset); }
    std::string picture(int k) { return kColours[size_t(k - 1)].picture; }
    // Waits until `ready` holds, a frame at a time, at most `limit`; how long it took.
    std::chrono::milliseconds waitUntil(const std::function<bool()>& ready, std::chrono::milliseconds limit = 6000ms) {
        auto waited = 0ms;
        for (; !ready() && waited < limit; waited += kFrame) g.s.wait(kFrame);
        EXPECT_TRUE(ready()) << "waited " << waited.count() << " ms in vain";
        return waited;
    }
    // Opens the colour tracing and takes the brush, up to colour 1's prompt.
    void toFirstPrompt() {
        ASSERT_TRUE(p.press("things3") && p.press("iconMc")) << p.failure();
        waitUntil([&] { return p.brushInHand() && p.prompted() == 1; });
    }
    // Paints colour k up to its arrow traced; returns once its clip has called its reward step.
    void paintAndTrace(int k) {
        waitUntil([&] { return p.brushInHand() && p.prompted() == k; });
        ASSERT_TRUE(p.dragBrushTo(std::string(kPanel) + "." + picture(k)));
        ASSERT_TRUE(p.waitUntilArmed() && p.traceArmedStroke()) << p.failure();
        waitUntil([&] { return frameOf(picture(k)) == kPictureFrames; }, 2000ms);
    }
    // Opens the colour finding, up to the green family's prompt.
    void toGreen() {
        ASSERT_TRUE(p.press("things4") && p.waitUntilLive("greenMc1")) << p.failure();
    }
};

// -- the brush --------------------------------------------------------------------------------------

TEST(Brush, TheBrushButtonStaysOffTheScreenWhileThePanelZoomsIn) {
    ColourPage t;
    ASSERT_TRUE(t.p.press("things3")) << t.p.failure();
    // The zoom lasts 0.7 s; the button slides in later, from the guide's step.
    for (auto waited = 0ms; waited < 700ms; waited += kFrame) {
        t.g.s.wait(kFrame);
        Clip* button = t.piece("iconMc");
        ASSERT_NE(button, nullptr);
        EXPECT_GE(button->bounds().x0, Stage::kWidth) << "after " << waited.count() + kFrame.count() << " ms";
    }
}

TEST(Brush, ADropOnAnotherPictureDoesNothingAndOnThePromptedOneItPaints) {
    ColourPage t;
    ASSERT_TRUE(t.p.press("things3")) << t.p.failure();
    ASSERT_TRUE(t.p.waitUntilLive("iconMc")) << t.p.failure();
    const int clicks = t.starts("btns");
    t.g.s.tap("iconMc");
    t.g.s.tap("iconMc");  // again, while it slides away: the brush is in hand already
    EXPECT_EQ(t.starts("btns") - clicks, 1);
    EXPECT_FALSE(t.g.stage().pointerVisible()) << "the brush hides the system pointer";
    t.waitUntil([&] { return t.p.prompted() == 1; });
    // Colour 1 is asked for: a drop on colour 2's picture, and one on the board, do nothing.
    const int effects = t.starts("effect2");
    ASSERT_TRUE(t.p.dragBrushTo(std::string(kPanel) + "." + t.picture(2)));
    ASSERT_TRUE(t.p.dragBrushTo(std::string(kPanel) + ".drmM"));
    t.g.s.wait(700ms);
    EXPECT_EQ(t.starts("effect2"), effects);
    EXPECT_EQ(t.frameOf(t.picture(2)), 1);
    EXPECT_TRUE(t.p.brushInHand()) << "the brush keeps following the finger";
    ASSERT_TRUE(t.p.dragBrushTo(std::string(kPanel) + "." + t.picture(1)));
    EXPECT_EQ(t.starts("effect2") - effects, 1);
    EXPECT_EQ(t.frameOf(t.picture(1)), 2) << "painted";
    EXPECT_EQ(t.frameOf("dragMc"), 1);
    EXPECT_GT(t.g.s.piece("dragMc")->x(), 1280) << "parked where its hit area touches no picture";
    EXPECT_TRUE(t.g.stage().pointerVisible());
    // 600 ms later the arrow: the tracing frame, and the system pointer stays shown.
    t.g.s.wait(550ms);
    EXPECT_EQ(t.frameOf("dragarr2"), 1);
    t.g.s.wait(100ms);
    EXPECT_EQ(t.frameOf("dragarr2"), kColours[0].arrowFrame);
    EXPECT_EQ(t.frameOf("dragMc"), kTracingFrame);
    EXPECT_TRUE(t.g.stage().pointerVisible());
}

// -- the arrows ---------------------------------------------------------------------------------------

TEST(Arrow, LiftingHalfwayDoesNotTraceItStartingAgainAtItsStartDoes) {
    ColourPage t;
    t.toFirstPrompt();
    ASSERT_TRUE(t.p.dragBrushTo(std::string(kPanel) + "." + t.picture(1)));
    ASSERT_TRUE(t.p.waitUntilArmed()) << t.p.failure();
    auto [start, end] = *t.p.checkpoints();
    const Point half{(start.x + end.x) / 2, (start.y + end.y) / 2};
    t.g.s.pressAt(start);
    t.g.s.moveTo(start);
    t.g.s.moveTo(half);
    t.g.s.releaseAt(half);
    t.g.s.pressAt(end);  // down again at the end
    t.g.s.moveTo(end);
    t.g.s.moveTo(Point{end.x + 1, end.y});
    t.g.s.releaseAt(end);
    EXPECT_EQ(t.frameOf("dragarr2"), kColours[0].arrowFrame) << "not traced";
    EXPECT_EQ(t.frameOf(t.picture(1)), 2);
    const int rolls = t.starts("btn");
    ASSERT_TRUE(t.p.traceArmedStroke()) << t.p.failure();
    EXPECT_EQ(t.starts("btn") - rolls, 1);
    EXPECT_EQ(t.frameOf("dragarr2"), 1);
    Clip* picture = t.piece(t.picture(1));
    EXPECT_TRUE(picture->isPlaying()) << "its reward plays";
    EXPECT_EQ(t.frameOf("dragMc"), 1);
    EXPECT_GT(t.g.s.piece("dragMc")->x(), 1280) << "the idle cursor is parked off the screen";
    // Its reward: eatsound on the table's frame, then the reward step gives the brush back.
    const int eats = t.starts("eat");
    t.waitUntil([&] { return t.frameOf(t.picture(1)) == kPictureFrames; }, 1500ms);
    EXPECT_EQ(t.starts("eat") - eats, 1);
    t.g.s.expectVisible(std::string(kPanel) + ".roundMc." + kColours[0].mark);
    EXPECT_TRUE(t.p.brushInHand());
    EXPECT_FALSE(t.g.stage().pointerVisible());
}

// The next prompt comes 600 ms after a reward step; after colours 3 and 6 the praise comes first,
// so the next prompt comes 3.9 s after it.
TEST(Prompts, ComeAfterEachRewardAndAfterThePraiseOnColours3And6) {
    ColourPage t;
    t.toFirstPrompt();
    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE("colour " + std::to_string(k));
        t.paintAndTrace(k);
        const bool praised = kColours[size_t(k - 1)].praised();
        const int cuts = t.starts("cut");
        t.g.s.wait(550ms);
        EXPECT_EQ(t.starts("cut"), cuts);
        t.g.s.wait(100ms);
        EXPECT_EQ(t.starts("cut") - cuts, 1);
        if (!praised) {
            EXPECT_EQ(t.frameOf("drmM"), k + 2) << "the next prompt";
            continue;
        }
        EXPECT_EQ(t.frameOf("drmM"), kPraisePromptFrame);
        EXPECT_EQ(t.frameOf("Modelk"), 2) << "the guide praises";
        // While the praise shows, no drop counts: the brush is in hand, but no colour is asked for.
        const double rewardAt = t.g.player().clockMs() - 650;
        ASSERT_TRUE(t.p.dragBrushTo(std::string(kPanel) + "." + t.picture(k + 1)));
        EXPECT_EQ(t.frameOf(t.picture(k + 1)), 1);
        // Until 600 + 2700 ms after the reward step, then the praise ends; 600 ms later the prompt.
        auto until = [&](double ms) { t.g.s.wait(Scenario::Millis(rewardAt + ms - t.g.player().clockMs())); };
        until(3250);
        EXPECT_EQ(t.frameOf("Modelk"), 2);
        until(3350);
        EXPECT_EQ(t.frameOf("Modelk"), 1);
        EXPECT_EQ(t.starts("cut") - cuts, 2);
        until(3850);
        EXPECT_EQ(t.frameOf("drmM"), kPraisePromptFrame);
        until(3950);
        EXPECT_EQ(t.frameOf("drmM"), k + 2) << "the next prompt";
        EXPECT_EQ(t.starts("cut") - cuts, 3);
    }
}

TEST(Prompts, AfterTheTenthPictureNoBrushComesBackAndTheEndBadgeFollows) {
    ColourPage t;
    t.toFirstPrompt();
    for (int k = 1; k <= 10; ++k) t.paintAndTrace(k);
    EXPECT_EQ(t.frameOf("dragMc"), 1) << "no brush";
    EXPECT_EQ(t.g.stage().followed(), nullptr);
    EXPECT_TRUE(t.g.stage().pointerVisible());
    t.g.s.expectVisible(std::string(kPanel) + ".roundMc." + kColours[9].mark);
    t.g.s.wait(550ms);
    EXPECT_EQ(t.frameOf("drmMS1"), 1);
    t.g.s.wait(100ms);
    EXPECT_EQ(t.frameOf("drmMS1"), 2);
    EXPECT_TRUE(t.p.waitUntilLive("nextBut3")) << t.p.failure();
}

// -- the families -------------------------------------------------------------------------------------

TEST(Families, FourFastTapsAllCountAndTheFourthClosesThePrompt) {
    ColourPage t;
    t.toGreen();
    const int cuts = t.starts("cut");
    for (int n = 1; n <= 4; ++n) t.g.s.tap(itemName(1, n));  // within a frame
    EXPECT_EQ(t.g.player().sound().starts("correct"), 4);
    for (int n = 1; n <= 4; ++n) {
        EXPECT_TRUE(t.piece(itemName(1, n))->isPlaying());
        EXPECT_TRUE(t.piece(companionName(1, n))->isPlaying());
    }
    t.g.s.wait(550ms);
    t.g.s.expectVisible(std::string(kPanel) + ".drmMs");
    t.g.s.wait(100ms);
    EXPECT_EQ(t.starts("cut") - cuts, 1) << "the green family closes with cutsound";
    t.g.s.wait(700ms);
    t.g.s.expectVisible(std::string(kPanel) + ".drmMsk", false);
    // The praise came 500 ms after the prompt closed, in the bubble.
    EXPECT_EQ(t.frameOf("drmMs"), kFindPraiseFrame);
}

TEST(Families, TheGuideFigureTakesNoPressesSoItsArmCoversNoItem) {
    ColourPage t;
    t.toGreen();
    t.g.s.wait(1000ms);  // the guide at rest beside the first column
    Clip* guide = t.piece("Modelk1");
    ASSERT_TRUE(guide && guide->visible());
    const Rect area = guide->bounds();
    for (float x = area.x0; x <= area.x1; x += 8)
        for (float y = area.y0; y <= area.y1; y += 8)
            for (Clip* c = t.g.stage().targetAt({x, y}); c; c = c->parent()) ASSERT_NE(c, guide) << x << "," << y;
    // The first column's item under its arm takes a press on its left edge.
    Clip* brown = t.piece("brown2");
    ASSERT_NE(brown, nullptr);
    const Rect item = brown->bounds();
    ASSERT_TRUE(item.overlaps(area));
    EXPECT_EQ(t.g.stage().targetAt({item.x0 + 4, item.centre().y}), brown);
}

TEST(Families, ASecondTapOnAFoundItemAndATapOnALaterFamilyDoNothing) {
    ColourPage t;
    t.toGreen();
    t.g.s.tap(itemName(1, 1));
    t.g.s.tap(itemName(2, 1));  // violet1, while the green family is asked for
    t.g.s.wait(300ms);
    t.g.s.tap(itemName(1, 1));  // found already
    EXPECT_EQ(t.starts("correct"), 1);
    EXPECT_EQ(t.frameOf(itemName(2, 1)), 1);
    for (int n = 2; n <= 3; ++n) t.g.s.tap(itemName(1, n));
    t.g.s.wait(1500ms);
    t.g.s.expectVisible(std::string(kPanel) + ".drmMs");  // three found: the prompt stays
    t.g.s.tap(itemName(1, 4));
    // The violet family's prompt comes 600 + 500 + 2700 + 800 ms after the last find.
    t.g.s.wait(4550ms);
    EXPECT_EQ(t.frameOf("drmMs"), kFindPraiseFrame);
    t.g.s.wait(100ms);
    EXPECT_EQ(t.frameOf("drmMs"), 3);
    EXPECT_EQ(t.frameOf("drmMsk"), 3);
    ASSERT_TRUE(t.p.waitUntilLive(itemName(2, 1).c_str())) << t.p.failure();
    t.g.s.tap(itemName(2, 1));
    EXPECT_EQ(t.starts("correct"), 5) << "violet1 counts now";
}

TEST(Families, OnlyTheFirstClosesWithACueTheLastWithBubblesoundAndTheEndBadge) {
    ColourPage t;
    ASSERT_TRUE(t.p.press("things4")) << t.p.failure();
    for (int k = 1; k <= int(kFamilies.size()); ++k) {
        SCOPED_TRACE("family " + std::to_string(k));
        for (int n = 1; n <= 4; ++n) ASSERT_TRUE(t.p.press(itemName(k, n).c_str())) << t.p.failure();
        // The last tap's count step, 600 ms later.
        t.g.s.wait(500ms);
        const int cuts = t.starts("cut"), bubbles = t.starts("bubble");
        t.g.s.wait(150ms);
        EXPECT_EQ(t.starts("cut") - cuts, k == 1 ? 1 : 0);
        EXPECT_EQ(t.starts("bubble") - bubbles, k == 9 ? 1 : 0);
    }
    EXPECT_EQ(t.frameOf("drmMS2"), 2);
    EXPECT_TRUE(t.p.waitUntilLive("nextBut4")) << t.p.failure();
}

// -- the page -----------------------------------------------------------------------------------------

// An open activity covers the other one's button, which takes no presses until it closes; the
// final badge comes 600 ms after the second activity closes, in either order.
TEST(ColourPage, TheOtherActivityWaitsForTheOpenOneAndTheFinalBadgeForBoth) {
    for (auto order : {ColourLessonPlayer::Order::TracingFirst, ColourLessonPlayer::Order::FindingFirst}) {
        const bool tracingFirst = order == ColourLessonPlayer::Order::TracingFirst;
        SCOPED_TRACE(tracingFirst ? "tracing first" : "finding first");
        ColourPage t;
        const char* first = tracingFirst ? "things3" : "things4";
        const char* second = tracingFirst ? "things4" : "things3";
        ASSERT_TRUE(t.p.press(first)) << t.p.failure();
        EXPECT_FALSE(t.g.s.piece(second)->mouseEnabled());
        ASSERT_TRUE(tracingFirst ? t.p.playPictures() : t.p.playFamilies()) << t.p.failure();
        ASSERT_TRUE(t.p.press(tracingFirst ? "nextBut3" : "nextBut4")) << t.p.failure();
        EXPECT_TRUE(t.g.s.piece(second)->mouseEnabled()) << "the unplayed button is live again";
        EXPECT_FALSE(t.g.s.piece(first)->mouseEnabled()) << "a done activity cannot be opened again";
        t.g.s.wait(1200ms);
        t.g.s.expectVisible("finaldrm2", false);
        ASSERT_TRUE(t.p.press(second)) << t.p.failure();
        ASSERT_TRUE(tracingFirst ? t.p.playFamilies() : t.p.playPictures()) << t.p.failure();
        ASSERT_TRUE(t.p.press(tracingFirst ? "nextBut4" : "nextBut3")) << t.p.failure();
        t.g.s.wait(550ms);
        t.g.s.expectVisible("finaldrm2", false);
        t.g.s.wait(100ms);
        t.g.s.expectVisible("finaldrm2");
        ASSERT_TRUE(t.p.press("nextButt2")) << t.p.failure();
        t.g.s.wait(300ms);
        t.g.s.expectLabel("menupage");
        t.g.s.expectFrame("Mc2", 3);
        t.g.s.expectFrame("Mc3", 1);
    }
}

TEST(ColourPage, LeavingWithTheBrushInHandOrDuringThePraiseAndComingBackStartsAfresh) {
    for (bool tracing : {true, false}) {
        SCOPED_TRACE(tracing ? "with the brush in hand" : "during the praise");
        ColourPage t;
        if (tracing) {
            t.toFirstPrompt();
        } else {
            t.toGreen();
            for (int n = 1; n <= 4; ++n) t.g.s.tap(itemName(1, n));
            t.g.s.wait(1200ms);
            EXPECT_EQ(t.frameOf("drmMs"), kFindPraiseFrame);
        }
        t.g.s.tap("menuBut2");
        t.g.s.expectLabel("menupage");
        EXPECT_EQ(t.g.s.piece("dragMc"), nullptr) << "no drag cursor on the menu";
        EXPECT_TRUE(t.g.stage().pointerVisible());
        t.g.s.forgetSounds();
        t.g.s.wait(5000ms);  // the pending steps fire on the menu and do nothing
        t.g.s.expectNoSound("cut");
        t.enter();
        for (const char* button : {"things3", "things4"}) t.g.s.expectFrame(button, 1);
        t.g.s.expectFrame(kPanel, 1);
        EXPECT_EQ(t.frameOf("dragMc"), 1);
        // The counters began again: three green finds leave the prompt up, the fourth closes it.
        t.toGreen();
        for (int n = 1; n <= 3; ++n) t.g.s.tap(itemName(1, n));
        t.g.s.wait(1500ms);
        t.g.s.expectVisible(std::string(kPanel) + ".drmMs");
        t.g.s.tap(itemName(1, 4));
        t.g.s.wait(1400ms);
        t.g.s.expectFrame(std::string(kPanel) + ".drmMs", kFindPraiseFrame);
    }
}

}  // namespace
}  // namespace ll
