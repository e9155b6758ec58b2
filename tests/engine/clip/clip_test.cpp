// Tests of the clip model: frames, labels, frame actions, children on spans, transforms, bounds.
#include "engine/clip/clip.h"

#include "engine/core/image.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

namespace ll {
namespace {

using test::TestWorld;

// A root with a five-frame child that calls `hit` on frame 3 and stops on frame 5.
const char* kCounterArt = R"({
  "graphics": {"box": {"shapes": [{"rect": [0, 0, 100, 100], "fill": "#ff0000"}]}},
  "clips": {
    "Counter": {"frames": 5, "layers": [{"spans": [{"graphic": "box"}]}],
                "actions": {"3": ["call hit"], "5": ["stop"]}},
    "Root": {"frames": 1, "layers": [{"spans": [{"clip": "Counter", "name": "c"}]}]}
  }})";

// start() leaves the child on frame 1, still playing. The second step arrives at 3 and calls hit,
// the fourth arrives at 5 and stops, so the last two steps change nothing.
TEST(ClipTimeline, PlaysFrameByFrameRunsEachFramesActionsAndStops) {
    TestWorld w(kCounterArt, {"hit"});
    w.stage().start();
    Clip& c = w.at("c");
    EXPECT_EQ(c.currentFrame(), 1);
    EXPECT_TRUE(c.isPlaying());
    std::vector<int> frames;
    for (int i = 0; i < 6; ++i) {
        w.step();
        frames.push_back(c.currentFrame());
    }
    EXPECT_EQ(frames, (std::vector<int>{2, 3, 4, 5, 5, 5}));
    EXPECT_EQ(w.calls, (std::vector<std::string>{"hit"}));
    EXPECT_FALSE(c.isPlaying());
}

TEST(ClipTimeline, GoToRules) {
    struct Case {
        const char* what;
        std::function<void(Clip&)> act;
        int frame;
        bool playing;
        int hits;
    };
    // Actions run on arrival, not on a request for the frame already showing, so the second
    // goToAndStop(3) adds no hit. playFrom(5) does arrive, and the stop there wins over the
    // request to play. 99 is clamped to the last frame, 5.
    const Case cases[] = {
        {"go to the frame with the call runs it", [](Clip& c) { c.goToAndStop(3); }, 3, false, 1},
        {"go to the current frame runs nothing", [](Clip& c) { c.goToAndStop(3); c.goToAndStop(3); }, 3, false, 1},
        {"play from a frame plays on", [](Clip& c) { c.playFrom(2); }, 2, true, 0},
        {"play from the stop frame stops there", [](Clip& c) { c.playFrom(5); }, 5, false, 0},
        {"frame numbers are clamped", [](Clip& c) { c.goToAndStop(99); }, 5, false, 0},
        {"go to frame 1 from frame 1 runs nothing", [](Clip& c) { c.goToAndStop(1); }, 1, false, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        TestWorld w(kCounterArt, {"hit"});
        w.stage().start();
        k.act(w.at("c"));
        EXPECT_EQ(w.at("c").currentFrame(), k.frame);
        EXPECT_EQ(w.at("c").isPlaying(), k.playing);
        EXPECT_EQ(int(w.calls.size()), k.hits);
    }
}

// The three calls come from the arrival at start() and the two wraps, at steps 3 and 6.
TEST(ClipTimeline, LoopsFromLastFrameToFirstAndRerunsFrameOne) {
    TestWorld w(R"({"clips": {
        "Loop": {"frames": 3, "actions": {"1": ["call first"]}},
        "Root": {"layers": [{"spans": [{"clip": "Loop", "name": "l"}]}]}}})",
                {"first"});
    w.stage().start();
    w.step(6);  // 1 -> 2 -> 3 -> 1 -> 2 -> 3 -> 1
    EXPECT_EQ(w.at("l").currentFrame(), 1);
    EXPECT_EQ(w.calls.size(), 3u);
}

// The menu stops on frame 1 as it starts, so playFrom must both move it and set it playing again.
// A goto action is followed within the same step: the step from 2 reaches 3 and ends on 5.
TEST(ClipTimeline, LabelsAndGotoActions) {
    TestWorld w(R"({"clips": {
        "Menu": {"frames": 6, "labels": {"2": "open", "5": "shut"},
                 "actions": {"1": ["stop"], "3": ["goto shut"], "6": ["goto 2"]}},
        "Root": {"layers": [{"spans": [{"clip": "Menu", "name": "m"}]}]}}})");
    w.stage().start();
    Clip& m = w.at("m");
    EXPECT_TRUE(m.playFrom("open"));
    EXPECT_EQ(m.currentLabel(), "open");
    w.step();  // arrives at 3, whose goto keeps it playing from "shut"
    EXPECT_EQ(m.currentFrame(), 5);
    EXPECT_EQ(m.currentLabel(), "shut");
    w.step();  // 6 goes back to 2
    EXPECT_EQ(m.currentFrame(), 2);
    EXPECT_TRUE(m.isPlaying());
}

// The child's span begins on frame 2, so goToAndStop(2) has to create the child and run its own
// frame 1 before the parent's actions. The frame script runs last and can therefore use the new
// children.
TEST(ClipTimeline, ArrivalOrderChildrenThenActionsThenGameScripts) {
    TestWorld w(R"({"clips": {
        "Kid": {"frames": 1, "actions": {"1": ["call kid"]}},
        "Root": {"frames": 2, "layers": [{"spans": [{"frame": 2, "clip": "Kid", "name": "k"}]}],
                 "actions": {"1": ["stop"], "2": ["call root"]}}}})",
                {"kid", "root"});
    w.stage().setFrameScript(w.root(), 2, [&](Clip& r) {
        w.calls.push_back("script");
        EXPECT_NE(r.child("k"), nullptr) << "children exist when the frame's script runs";
    });
    w.stage().start();
    w.root().goToAndStop(2);
    EXPECT_EQ(w.calls, (std::vector<std::string>{"kid", "root", "script"}));
}

// Frame scripts that send each other on forever are cut off, not a stack overflow.
TEST(ClipTimeline, EndlessGotoChainIsCutWithALogLine) {
    TestWorld w(R"({"clips": {"Root": {"frames": 2, "actions": {"1": ["goto 2"], "2": ["goto 1"]}}}})");
    // The chain already runs inside start(), so the capture has to exist before that call.
    LogCapture log;
    w.stage().start();
    EXPECT_TRUE(log.contains("keep moving it"));
}

// -- children on spans ----------------------------------------------------------------------

const char* kSpanArt = R"({
  "graphics": {"box": {"shapes": [{"rect": [0, 0, 10, 10], "fill": "#00ff00"}]}},
  "clips": {
    "Piece": {"frames": 4, "layers": [{"spans": [{"graphic": "box"}]}]},
    "Root": {"frames": 4, "actions": {"1": ["stop"]},
             "layers": [{"spans": [{"frames": [1, 2], "clip": "Piece", "name": "p", "x": 50, "visible": false},
                                   {"frames": [4, 4], "clip": "Piece", "name": "p", "x": 70}]},
                        {"spans": [{"frames": [1, 4], "clip": "Piece", "name": "moving", "x": 0, "tween": true,
                                    "keys": [{"frame": 4, "x": 300}]}]}]}
  }})";

// The name p is on frames 1 to 2 and again on 4, with a gap at 3. Moves within a span keep the
// clip and what code changed on it; entering the gap removes it, and coming back builds a new one
// from the art.
TEST(ClipSpans, OneInstancePerStayInTheSpanMadeAfreshOnEntry) {
    TestWorld w(kSpanArt);
    w.stage().start();
    Clip* first = w.root().child("p");
    ASSERT_NE(first, nullptr);
    // The id is kept because the pointer must not be used once the clip is removed; resolve gives
    // null for such an id.
    ClipId firstId = first->id();
    EXPECT_FALSE(first->visible()) << "the art's settings";
    first->setX(999);
    first->setVisible(true);
    // The root is stopped, but its child plays on from 1 to 3. Four steps would wrap the
    // four-frame clip back to 1 and spoil the check below.
    w.step(2);
    w.root().goToAndStop(2);
    EXPECT_EQ(w.root().child("p")->id(), firstId) << "same span, same instance";
    EXPECT_EQ(w.root().child("p")->x(), 999);
    EXPECT_GT(w.root().child("p")->currentFrame(), 1) << "it kept playing";

    w.root().goToAndStop(3);
    EXPECT_EQ(w.root().child("p"), nullptr) << "leaving the span removes it";
    EXPECT_EQ(w.stage().resolve(firstId), nullptr);

    w.root().goToAndStop(1);
    Clip* again = w.root().child("p");
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->id(), firstId);
    EXPECT_EQ(again->x(), 50) << "entering the span creates it with the art's settings";
    EXPECT_FALSE(again->visible());
    EXPECT_EQ(again->currentFrame(), 1);
}

// The tween is linear from 0 at frame 1 to 300 at frame 4, so frame 3 gives 300 * 2 / 3 = 200.
// Setting x from code ends the tween's hold on it; otherwise frame 4 would bring 300.
TEST(ClipSpans, KeyframesTweenUntilCodeTakesOver) {
    TestWorld w(kSpanArt);
    w.stage().start();
    Clip& moving = w.at("moving");
    w.root().goToAndStop(3);
    EXPECT_FLOAT_EQ(moving.x(), 200);  // two thirds of the way from frame 1 to 4
    moving.setX(5);
    w.root().goToAndStop(4);
    EXPECT_FLOAT_EQ(moving.x(), 5);
}

// A tween keyed to move on every 4th frame: from its key it steps as a plain tween would stand
// on those frames and holds still between; the next key (a plain tween) moves every frame.
TEST(ClipSpans, ASteppedTweenMovesOnItsStepsAndHoldsBetween) {
    TestWorld w(R"({"graphics": {"box": {"shapes": [{"rect": [0, 0, 10, 10], "fill": "#00ff00"}]}},
      "clips": {"Root": {"frames": 16, "actions": {"1": ["stop"]}, "layers": [{"spans": [{"frames": [1, 16], "graphic": "box",
                "x": 0, "tween": true, "every": 4, "keys": [{"frame": 11, "x": 100, "tween": true}, {"frame": 16, "x": 150}]}]}]}}})");
    const Placement& span = w.library().clip("Root")->layers[0].spans[0];
    const float at[] = {0, 0, 0, 0, 40, 40, 40, 40, 80, 80, 100, 110, 120, 130, 140, 150};
    for (int f = 1; f <= 16; ++f) EXPECT_FLOAT_EQ(span.transformAt(f).x, at[f - 1]) << "frame " << f;
}

// find follows a dotted path one child name at a time and gives null when a name is missing,
// whether midway or past the leaf. findDeep needs just the name. path() leaves out the root, so
// its result can go straight back into the root's find.
TEST(ClipTree, NamesAndPaths) {
    TestWorld w(R"({"clips": {
        "Leaf": {},
        "Mid": {"layers": [{"spans": [{"clip": "Leaf", "name": "nextBut3"}]}]},
        "Panel": {"layers": [{"spans": [{"clip": "Mid", "name": "drmMS1"}]}]},
        "Root": {"layers": [{"spans": [{"clip": "Panel", "name": "panelMc2"}]}]}}})");
    w.stage().start();
    Clip* leaf = w.root().find("panelMc2.drmMS1.nextBut3");
    ASSERT_NE(leaf, nullptr);
    EXPECT_EQ(leaf->path(), "panelMc2.drmMS1.nextBut3");
    EXPECT_EQ(w.root().findDeep("nextBut3"), leaf);
    EXPECT_EQ(w.root().find("panelMc2.nope.nextBut3"), nullptr);
    EXPECT_EQ(w.root().find("panelMc2.drmMS1.nextBut3.more"), nullptr);
}

// -- geometry ---------------------------------------------------------------------------------

const char* kGeometryArt = R"({
  "graphics": {"box": {"shapes": [{"rect": [0, 0, 100, 50], "fill": "#0000ff"}]}},
  "clips": {
    "Box": {"layers": [{"spans": [{"graphic": "box"}]}]},
    "Pair": {"layers": [{"spans": [{"clip": "Box", "name": "a"}]},
                        {"spans": [{"clip": "Box", "name": "b", "x": 300, "visible": false}]}]},
    "Root": {"layers": [{"spans": [{"clip": "Pair", "name": "pair", "x": 100, "y": 100}]},
                        {"spans": [{"clip": "Box", "name": "far", "x": 1000}]},
                        {"spans": [{"clip": "Box", "name": "touch", "x": 500, "y": 150}]}]}
  }})";

// The pair lies at (100, 100). Its child a covers x 0 to 100 and the hidden b covers 300 to 400,
// which together give 100 to 500 on the stage.
TEST(ClipGeometry, BoundsIncludeHiddenChildrenAndFollowTransforms) {
    TestWorld w(kGeometryArt);
    w.stage().start();
    Rect b = w.at("pair").bounds();
    EXPECT_FLOAT_EQ(b.x0, 100);
    EXPECT_FLOAT_EQ(b.y0, 100);
    EXPECT_FLOAT_EQ(b.x1, 500) << "the hidden child counts";
    EXPECT_FLOAT_EQ(b.y1, 150);
    Clip& pair = w.at("pair");
    // Scale applies before rotation: 100 x 50 becomes 200 x 50, then 50 x 200. The other order
    // would give 100 x 100.
    pair.setScaleX(2);
    pair.setRotation(90);
    b = w.at("pair.a").bounds();  // 100x50 box scaled x2 then turned a quarter
    EXPECT_NEAR(b.width(), 50, 1e-3);
    EXPECT_NEAR(b.height(), 200, 1e-3);
}

// pair.b covers (400, 100) to (500, 150) and touch starts at (500, 150), so they meet in that one
// corner and it still counts. Both directions are tried since the result must not depend on which
// clip asks.
TEST(ClipGeometry, HitTestIsBoundsOverlapWithVisibilityIgnored) {
    TestWorld w(kGeometryArt);
    w.stage().start();
    struct Case {
        const char* a;
        const char* b;
        bool hit;
    };
    const Case cases[] = {
        {"pair.a", "pair", true},
        {"pair.b", "touch", true},   // hidden b at x 400..500, touch at 500..600: edges meet
        {"pair.a", "far", false},
        {"far", "touch", false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.a) + " vs " + k.b);
        EXPECT_EQ(w.at(k.a).hitTest(w.at(k.b)), k.hit);
        EXPECT_EQ(w.at(k.b).hitTest(w.at(k.a)), k.hit);
    }
}

// Invalid bounds must be kept out of the overlap test: as touching edges count, even a zero-size
// box would hit itself.
TEST(ClipGeometry, AClipShowingNothingHitsNothing) {
    TestWorld w(R"({"clips": {"Empty": {}, "Root": {"layers": [{"spans": [{"clip": "Empty", "name": "e"}]}]}}})");
    w.stage().start();
    EXPECT_FALSE(w.at("e").bounds().valid);
    EXPECT_FALSE(w.at("e").hitTest(w.at("e")));
}

// Scaling is about the pair's own origin, so (10, 20) becomes (10, 10) and then moves by (100,
// 100) to (110, 110). The way back must undo the parent's transform too.
TEST(ClipGeometry, GlobalAndLocalPointsRoundTrip) {
    TestWorld w(kGeometryArt);
    w.stage().start();
    Clip& a = w.at("pair.a");
    w.at("pair").setScaleY(0.5f);
    Point g = a.localToGlobal({10, 20});
    EXPECT_FLOAT_EQ(g.x, 110);
    EXPECT_FLOAT_EQ(g.y, 110);
    Point l = a.globalToLocal(g);
    EXPECT_NEAR(l.x, 10, 1e-4);
    EXPECT_NEAR(l.y, 20, 1e-4);
}

// The random-picture clip: on each arrival at frame 1 it draws 1..5 and shows that frame.
TEST(ClipGeometry, ABitmapLiesOnItsOriginOrCentredOnItForBoundsRoutingAndDrawing) {
    // A 40 x 20 picture in an empty slot at (300, 200), drawn at twice its pixel size.
    struct Case {
        const char* what;
        bool centred;
        // Expected area on the stage. From (300, 200) an 80 x 40 picture reaches (380, 240);
        // centred, it starts half its size earlier, at (260, 180), and ends at (340, 220).
        Rect bounds;
    };
    const Case cases[] = {
        {"on the origin", false, Rect{300, 200, 380, 240, true}},
        {"centred", true, Rect{260, 180, 340, 220, true}},
    };
    auto picture = std::make_shared<Image>(Image::blank(40, 20));
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        TestWorld w(R"({"clips": {"Slot": {}, "Root": {"layers": [{"spans": [{"clip": "Slot", "name": "slot", "x": 300, "y": 200}]}]}}})");
        w.stage().start();
        Clip& slot = w.at("slot");
        if (k.centred) slot.setBitmapCentred(picture, 80, 40);
        else slot.setBitmap(picture, 80, 40);
        Rect b = slot.bounds();
        EXPECT_FLOAT_EQ(b.x0, k.bounds.x0);
        EXPECT_FLOAT_EQ(b.y0, k.bounds.y0);
        EXPECT_FLOAT_EQ(b.x1, k.bounds.x1);
        EXPECT_FLOAT_EQ(b.y1, k.bounds.y1);
        // Just inside one corner finds the slot and just past the opposite corner finds nothing,
        // so routing has to use the same shifted box as bounds().
        EXPECT_EQ(w.stage().targetAt({k.bounds.x0 + 2, k.bounds.y0 + 2}), &slot);
        EXPECT_EQ(w.stage().targetAt({k.bounds.x1 + 2, k.bounds.y1 + 2}), nullptr);
        DrawList list;
        w.stage().collectDrawList(list);
        ASSERT_EQ(list.items.size(), 1u);
        // The item's matrix takes picture pixels, so the far corner is (40, 20) and the matrix
        // itself must hold the scale of 2 and any centring shift.
        Point topLeft = list.items[0].world.apply({0, 0}), bottomRight = list.items[0].world.apply({40, 20});
        EXPECT_FLOAT_EQ(topLeft.x, k.bounds.x0);
        EXPECT_FLOAT_EQ(topLeft.y, k.bounds.y0);
        EXPECT_FLOAT_EQ(bottomRight.x, k.bounds.x1) << "the picture's pixels fill the size it was given";
        EXPECT_FLOAT_EQ(bottomRight.y, k.bounds.y1);
    }
}

TEST(ClipScripts, GameScriptBoundToADefinitionRunsForEveryInstance) {
    TestWorld w(R"({"clips": {
        "Pictures": {"frames": 5, "actions": {"1": ["stop"]}},
        "Root": {"frames": 2, "actions": {"1": ["stop"]},
                 "layers": [{"spans": [{"frame": 1, "clip": "Pictures", "name": "pic"}]}]}}})");
    std::vector<int> seen(6);
    // Bound before start() so that the first instance gets the script too. Drawing frame 1 does
    // not make the script call itself again, because a move to the current frame runs nothing.
    w.stage().bindFrameScript(*w.library().clip("Pictures"), 1, [&](Clip& c) {
        c.goToAndStop(int(5 * w.stage().random().uniform()) + 1);
    });
    w.stage().start();
    for (int i = 0; i < 500; ++i) {
        // Leaving frame 1 ends the picture's span and coming back makes a new instance, so each
        // round counts one fresh draw. Index 0 of seen stays unused, as frames start at 1.
        seen[size_t(w.at("pic").currentFrame())]++;
        w.root().goToAndStop(2);
        w.root().goToAndStop(1);
    }
    // 500 even draws over 5 frames average 100 each with a standard deviation of about 9, so a
    // limit of 60 leaves room for chance but still catches a frame that is rarely drawn.
    for (int f = 1; f <= 5; ++f) EXPECT_GT(seen[size_t(f)], 60) << "frame " << f;
}

}  // namespace
}  // namespace ll
