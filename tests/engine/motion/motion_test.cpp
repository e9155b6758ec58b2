// Tests of easings, slides and transitions.
#include "engine/motion/motion.h"

#include "tests/support/test_world.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ll {
namespace {

using test::TestWorld;

// Checks the easing curves by value, then drives slides and transitions of a clip on a stage whose
// clock the tests advance by hand. A test asks the motion system for a motion, lets time pass in
// milliseconds or whole frame steps of 1000/24 ms, and reads the clip's position, look or
// visibility. Motions of the same clip and property compete: a later one takes over from the
// running one, while different properties run side by side. The elapsed times are chosen so that a
// motion wrongly left running would show in the final values.
TEST(Easing, CurvesAsDefined) {
    struct Case {
        Easing e;
        float t, expected;
    };
    const Case cases[] = {
        {Easing::StrongOut, 0, 0},
        {Easing::StrongOut, 0.5f, 1 - std::pow(0.5f, 5.f)},
        {Easing::StrongOut, 0.2f, 1 - std::pow(0.8f, 5.f)},
        {Easing::StrongOut, 1, 1},
        {Easing::ElasticOut, 0.1f, 1 - std::pow(2.f, -1.f) * std::cos(2 * 3.14159265f * 0.1f / 0.3f)},
        {Easing::ElasticOut, 0.3f, 1 - std::pow(2.f, -3.f)},  // a whole period: cos = 1
        {Easing::ElasticOut, 1, 1},
        {Easing::Linear, 0.25f, 0.25f},
    };
    for (const Case& k : cases) EXPECT_NEAR(ease(k.e, k.t), k.expected, 1e-5) << "t " << k.t;
    float peak = 0;
    for (int i = 0; i <= 100; ++i) peak = std::max(peak, ease(Easing::ElasticOut, float(i) / 100));
    EXPECT_GT(peak, 1.05f) << "the elastic ease overshoots";
}

// The box is drawn from -50 to 50 in both directions, so the centre of the clip's bounds is its
// own position, (640, 400).
const char* kArt = R"({
  "graphics": {"box": {"shapes": [{"rect": [-50, -50, 100, 100], "fill": "#ff0000"}]}},
  "clips": {"Box": {"layers": [{"spans": [{"graphic": "box"}]}]},
            "Root": {"layers": [{"spans": [{"clip": "Box", "name": "b", "x": 640, "y": 400}]}]}}})";

// Each test gets its own world. The clip pointer stays null until SetUp has started the stage,
// since b is looked up among the clips that are then on it.
struct MotionTest : ::testing::Test {
    TestWorld w{kArt};
    Clip* b = nullptr;
    MotionSystem& motions() { return w.stage().motions(); }
    void SetUp() override {
        w.stage().start();
        b = &w.at("b");
    }
};

TEST_F(MotionTest, SlideTweensFromThePresentValueWithStrongEaseOut) {
    motions().slide(*b, SlideAxis::X, 1140, 1);
    // 500 ms are 12 frame steps, so x should be 640 + 500 * 0.96875 = 1124.4. One frame more or
    // less would shift it by over 5, well outside the tolerance of 1.5.
    w.runMs(500);
    EXPECT_NEAR(b->x(), 640 + 500 * (1 - std::pow(0.5, 5)), 1.5);
    w.runMs(600);
    EXPECT_FLOAT_EQ(b->x(), 1140);
    EXPECT_EQ(motions().running(), 0u);
}

// Guards against a motion losing or gaining a frame depending on where in a step it was made. In
// the two cases that start it within a step, that step is run separately and does not count
// towards the 24.
TEST_F(MotionTest, AMotionLastsItsDurationFromTheMomentItIsMade) {
    // A 1 s slide is at its end after exactly 24 frame steps, not one sooner, whether it was
    // made between frames (a press) or by a timer's step or a clip's frame script within one.
    enum class From { BetweenFrames, Timer, FrameScript };
    for (From from : {From::BetweenFrames, From::Timer, From::FrameScript}) {
        SCOPED_TRACE(int(from));
        TestWorld fresh(R"({"graphics": {"box": {"shapes": [{"rect": [-50, -50, 100, 100], "fill": "#ff0000"}]}},
          "clips": {"Box": {"frames": 50, "layers": [{"spans": [{"graphic": "box"}]}]},
                    "Root": {"layers": [{"spans": [{"clip": "Box", "name": "b", "x": 640, "y": 400}]}]}}})");
        fresh.stage().start();
        fresh.step(7);
        Clip& c = fresh.at("b");
        auto start = [&] { fresh.stage().motions().slide(c, SlideAxis::X, 0, 1); };
        if (from == From::BetweenFrames) start();
        if (from == From::Timer) fresh.stage().after(1000.0 / 24, start);  // due on the next step
        // The box has 50 frames so that the frame after the present one exists and its script runs
        // on the next step.
        if (from == From::FrameScript) fresh.stage().setFrameScript(c, c.currentFrame() + 1, [&](Clip&) { start(); });
        if (from != From::BetweenFrames) fresh.step();  // the step that makes it
        fresh.step(23);
        // After 23 of 24 frames the strong ease has only 640 * (1/24)^5, about 0.00008, left to
        // go. The comparison with zero therefore has to be exact; a tolerance would hide a slide
        // that ends one frame early.
        EXPECT_GT(c.x(), 0) << "still on its way after 23 frames";
        fresh.step();
        EXPECT_FLOAT_EQ(c.x(), 0);
    }
}

TEST_F(MotionTest, SlideWithStartDelay) {
    // The easing has to be spelled out here because the delay comes after it in the argument list.
    // The slide runs from 300 to 1300 ms, so it is untouched at 290 and done at 1390.
    motions().slide(*b, SlideAxis::Y, 0, 1, Easing::StrongOut, 0.3);
    w.runMs(290);
    EXPECT_FLOAT_EQ(b->y(), 400);
    w.runMs(1100);
    EXPECT_FLOAT_EQ(b->y(), 0);
}

TEST_F(MotionTest, ADelayedSlideStartsFromWhereTheClipIsWhenItsDelayEndsAndOnlyThenReplacesTheRunningOne) {
    auto slideIn = [](double ms) { return 640 + 500 * (1 - std::pow(1 - ms / 1000, 5)); };
    motions().slide(*b, SlideAxis::X, 1140, 1);  // sliding in from 0 ms
    w.step(6);                                   // 250 ms
    motions().slide(*b, SlideAxis::X, 0, 0.5, Easing::Linear, 0.3);  // out again, from 550 ms
    w.step(7);                                                        // 541.7 ms
    EXPECT_NEAR(b->x(), slideIn(1000.0 * 13 / 24), 0.01) << "the first slide runs on during the delay";
    const double from = b->x();
    w.step();  // 583.3 ms
    // The first step after the delay is 33.3 ms into the 500 ms linear slide, so 1/15 of the way
    // is gone: from about 1129.9 to 1054.6. Starting from the value of the previous step means the
    // old slide must not advance once more on the step that replaces it; that would give about
    // 1058.
    EXPECT_NEAR(b->x(), from * (1 - (1000.0 * 14 / 24 - 550) / 500), 0.01) << "from where it was when the delay ended";
    w.step(11);  // 1041.7 ms
    EXPECT_GT(b->x(), 0);
    w.step();  // 1083.3 ms, the first step after its end at 1050 ms
    EXPECT_FLOAT_EQ(b->x(), 0) << "the first slide never finished over it";
    EXPECT_EQ(motions().running(), 0u);
}

TEST_F(MotionTest, ASlidesCompletionCallbackRunsOnceAtItsEndNeverWhenReplaced) {
    std::vector<std::string> calls;
    motions().slide(*b, SlideAxis::Y, 0, 0.5, Easing::StrongOut, 0, [&] { calls.push_back("replaced"); });
    // The callback sees x at its end value, so the position is set before it is called. It also
    // starts a slide of the same property from within the motion system's update, which must cope
    // with a motion being added there. The nested callback captures the test's own locals by
    // reference, and they outlive both slides.
    motions().slide(*b, SlideAxis::X, 100, 0.5, Easing::StrongOut, 0, [&] {
        calls.push_back("x at " + std::to_string(int(b->x())));
        // A callback may start the next motion.
        motions().slide(*b, SlideAxis::X, 200, 0.5, Easing::StrongOut, 0, [&] { calls.push_back("back"); });
    });
    w.runMs(100);
    // Replaces the first Y slide at 100 ms, 400 ms before its end, so its callback must never be
    // heard of.
    motions().slide(*b, SlideAxis::Y, 50, 0.2);
    w.runMs(1500);
    EXPECT_EQ(calls, (std::vector<std::string>{"x at 100", "back"}));
    EXPECT_FLOAT_EQ(b->x(), 200);
}

TEST_F(MotionTest, ANewSlideOfTheSamePropertyReplacesTheOldOneOtherPropertiesRunSideBySide) {
    motions().slide(*b, SlideAxis::X, 0, 1);
    motions().slide(*b, SlideAxis::Y, 0, 1);
    w.runMs(200);
    motions().slide(*b, SlideAxis::X, 1000, 0.5);
    // The new X slide ends at 700 ms and the old one would have ended at 1000 ms. Running to 1200
    // ms lets an old slide that was not replaced finish last and pull x back to 0.
    w.runMs(1000);
    EXPECT_FLOAT_EQ(b->x(), 1000);
    EXPECT_FLOAT_EQ(b->y(), 0);
}

TEST_F(MotionTest, EndEffectsOfTransitions) {
    struct Case {
        const char* what;
        std::function<void(MotionSystem&, Clip&)> start;
        bool visibleAtEnd;
    };
    const Case cases[] = {
        {"zoom-in shows", [](MotionSystem& m, Clip& c) { c.setVisible(false); m.zoomIn(c, 1); }, true},
        {"zoom-out hides", [](MotionSystem& m, Clip& c) { m.zoomOut(c, 0.7); }, false},
        {"fade-out hides", [](MotionSystem& m, Clip& c) { m.fadeOut(c, 0.7); }, false},
        {"fade-in shows", [](MotionSystem& m, Clip& c) { c.setVisible(false); m.fadeIn(c, 0.7); }, true},
        {"photo shows", [](MotionSystem& m, Clip& c) { c.setVisible(false); m.photo(c, 1.2); }, true},
        {"fly-in shows", [](MotionSystem& m, Clip& c) { c.setVisible(false); m.flyIn(c, 4, 1); }, true},
        {"a shake leaves it shown", [](MotionSystem& m, Clip& c) { m.shake(c, 0.45); }, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        TestWorld fresh(kArt);
        fresh.stage().start();
        Clip& c = fresh.at("b");
        k.start(fresh.stage().motions(), c);
        fresh.runMs(1300);
        EXPECT_EQ(c.visible(), k.visibleAtEnd);
        EXPECT_FLOAT_EQ(c.look().zoom, 1) << "the normal look is restored";
        EXPECT_FLOAT_EQ(c.look().fade, 1);
        EXPECT_FLOAT_EQ(c.look().photo, 1);
        EXPECT_FLOAT_EQ(c.look().fly.x, 0);
        EXPECT_FLOAT_EQ(c.look().shake.x, 0);
        EXPECT_FLOAT_EQ(c.x(), 640) << "transitions leave the clip's own transform alone";
    }
}

TEST_F(MotionTest, AShakeSwaysBothWaysWithinItsAmplitudeAndMovesTheBounds) {
    motions().shake(*b, 0.5, 14);
    float least = 0, most = 0;
    for (int i = 0; i < 12; ++i) {
        w.runMs(1000.0 / 24);
        least = std::min(least, b->look().shake.x);
        most = std::max(most, b->look().shake.x);
        EXPECT_NEAR(b->bounds().centre().x, 640 + b->look().shake.x, 1e-3) << "drawn where it sways";
    }
    EXPECT_LT(least, -5);
    EXPECT_GT(most, 5);
    EXPECT_LE(std::max(-least, most), 14.f);
    w.runMs(100);
    EXPECT_FLOAT_EQ(b->look().shake.x, 0) << "at rest where it was";
    EXPECT_EQ(motions().running(), 0u);
}

TEST_F(MotionTest, AFadeInStartedDuringAFadeOutLeavesTheClipShown) {
    motions().fadeOut(*b, 0.7);
    w.runMs(200);
    EXPECT_LT(b->look().fade, 1);
    motions().fadeIn(*b, 0.7);
    // The time is now 1200 ms: past 700 ms, when the fade-out would have hidden the clip, and past
    // the fade-in's end at 900 ms.
    w.runMs(1000);
    EXPECT_TRUE(b->visible());
    EXPECT_FLOAT_EQ(b->look().fade, 1);
}

TEST_F(MotionTest, AZoomInStartedDuringAZoomOutLeavesTheClipShownAndOtherKindsDoNotInterfere) {
    motions().zoomOut(*b, 0.7);
    motions().fadeOut(*b, 2);
    w.runMs(300);
    motions().zoomIn(*b, 0.7);
    // At 1100 ms the zoom-in has ended (1000 ms) and the replaced zoom-out would have hidden the
    // clip (700 ms), but the 2 s fade-out is still running. The later wait goes to 2300 ms, past
    // its end.
    w.runMs(800);
    EXPECT_TRUE(b->visible()) << "the zoom-out never finished";
    EXPECT_FLOAT_EQ(b->look().zoom, 1);
    w.runMs(1200);
    EXPECT_FALSE(b->visible()) << "the fade-out ran on and hid it";
}

TEST_F(MotionTest, ZoomGrowsFromNothingAboutTheOrigin) {
    motions().zoomIn(*b, 1);
    EXPECT_FLOAT_EQ(b->look().zoom, 0) << "nothing at the start, not one frame at full size";
    w.runMs(500);
    Rect r = b->bounds();
    EXPECT_NEAR(r.centre().x, 640, 1e-3);
    EXPECT_NEAR(r.centre().y, 400, 1e-3);
    EXPECT_LT(r.width(), 100);
    // Halfway through, the box is already over 90 of its 100 wide, which needs an ease-out; linear
    // growth would give 50.
    EXPECT_GT(r.width(), 90);
}

TEST_F(MotionTest, FlyInStartsBeyondTheScreenEdgeOfItsStartPoint) {
    for (int p = 1; p <= 9; ++p) {
        SCOPED_TRACE("start point " + std::to_string(p));
        TestWorld fresh(kArt);
        fresh.stage().start();
        Clip& c = fresh.at("b");
        fresh.stage().motions().flyIn(c, p, 1);
        Rect r = c.bounds();
        // Start points are numbered row by row on a 3 by 3 grid. Point 6, for example, gives
        // column 2 and row 1: beyond the right edge, with no demand on its vertical place.
        int col = (p - 1) % 3, row = (p - 1) / 3;
        if (col == 0) {
            EXPECT_LE(r.x1, 0);
        }
        if (col == 2) {
            EXPECT_GE(r.x0, Stage::kWidth);
        }
        if (row == 0) {
            EXPECT_LE(r.y1, 0);
        }
        if (row == 2) {
            EXPECT_GE(r.y0, Stage::kHeight);
        }
        if (p == 5) {
            EXPECT_NEAR(r.centre().x, Stage::kWidth / 2, 1e-3);
        }
        fresh.runMs(1100);
        EXPECT_NEAR(c.bounds().centre().x, 640, 1e-3);
        EXPECT_NEAR(c.bounds().centre().y, 400, 1e-3);
    }
}

TEST_F(MotionTest, PhotoStartsWhiteAndEndsNormal) {
    motions().photo(*b, 1.2);
    ColorTransform start = b->look().colour();
    // With a multiplier of 0 and 255 added, red comes out full whatever the artwork's colour.
    EXPECT_FLOAT_EQ(start.rAdd, 255);
    EXPECT_FLOAT_EQ(start.rMul, 0);
    w.runMs(1300);
    EXPECT_TRUE(b->look().colour().isIdentity());
}

TEST_F(MotionTest, AMotionOfADeadClipJustEnds) {
    TestWorld fresh(R"({"graphics": {"box": {"shapes": [{"rect": [0, 0, 10, 10], "fill": "#ff0000"}]}},
      "clips": {"Box": {"layers": [{"spans": [{"graphic": "box"}]}]},
                "Root": {"frames": 2, "actions": {"1": ["stop"]}, "layers": [{"spans": [{"frame": 1, "clip": "Box", "name": "b"}]}]}}})");
    fresh.stage().start();
    fresh.stage().motions().zoomOut(fresh.at("b"), 1);
    // Leaves the frame that holds b while its zoom-out still has its whole second to run. The
    // motion must then drop out of the running count without needing the clip.
    fresh.root().goToAndStop(2);
    fresh.runMs(1100);
    EXPECT_EQ(fresh.stage().motions().running(), 0u);
}

}  // namespace
}  // namespace ll
