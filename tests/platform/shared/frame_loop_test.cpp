// The one frame function every host calls: posts made before the stage, a held press released
// when the app goes to the background, and when a frame is drawn.
#include "platform/shared/frame_loop.h"

#include "engine/stage/stage.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

namespace ll {
namespace {

const char* kArt = R"({
  "graphics": {"box": {"shapes": [{"rect": [0, 0, 100, 100], "fill": "#ff0000"}]}},
  "clips": {"Box": {"layers": [{"spans": [{"graphic": "box"}]}]},
            "Root": {"layers": [{"spans": [{"clip": "Box", "name": "box", "x": 100, "y": 100}]}]}}})";

constexpr double kFrameMs = 1000.0 / 24;

TEST(FrameLoop, WhatIsPostedBeforeTheStageReachesItsFirstStep) {
    test::TestWorld w(kArt);
    w.stage().start();
    FrameLoop loop;
    int ran = 0;
    loop.post([&] { ++ran; });
    EXPECT_EQ(ran, 0);
    loop.attach(w.stage(), nullptr);
    EXPECT_EQ(ran, 0) << "it waits for a frame step";
    loop.frame(kFrameMs);
    EXPECT_EQ(ran, 1);
    loop.post([&] { ++ran; });
    loop.frame(2 * kFrameMs);
    EXPECT_EQ(ran, 2);
}

TEST(FrameLoop, GoingToTheBackgroundReleasesAHeldPressFirst) {
    test::TestWorld w(kArt);
    w.stage().start();
    FrameLoop loop;
    loop.attach(w.stage(), nullptr);
    std::vector<std::string> seen;
    Clip* box = w.stage().root().find("box");
    w.stage().addHandler(box, EventType::Release, "up", [&](Event& e) {
        seen.push_back("release at " + std::to_string(int(e.stagePoint.x)));
    });
    w.stage().addHandler(nullptr, EventType::Deactivate, "d", [&](Event&) { seen.push_back("deactivate"); });
    w.stage().addHandler(nullptr, EventType::Activate, "a", [&](Event&) { seen.push_back("activate"); });

    loop.pointerDown({120, 150});
    loop.pointerMove({150, 150});
    ASSERT_TRUE(loop.pressHeld());
    loop.setActive(false);
    loop.setActive(false);  // told twice: once is enough
    EXPECT_FALSE(loop.pressHeld());
    loop.setActive(true);
    loop.setActive(true);
    // Without a press held, going away only deactivates.
    loop.setActive(false);
    EXPECT_EQ(seen, (std::vector<std::string>{"release at 150", "deactivate", "activate", "deactivate"}));
}

TEST(FrameLoop, AFrameIsDrawnAfterAStepInputOrLostPixelsOnly) {
    test::TestWorld w(kArt);
    w.stage().start();
    FrameLoop loop;
    loop.attach(w.stage(), nullptr);
    double t = 0;
    FrameLoop::Frame f = loop.frame(t);
    ASSERT_TRUE(f.draw) << "the first frame is drawn";
    EXPECT_TRUE(f.whole);
    EXPECT_EQ(f.draw->items.size(), 1u);
    EXPECT_FALSE(loop.frame(t).draw) << "no step, no input: nothing to draw";

    struct Case {
        const char* what;
        std::function<void()> before;
        bool drawAnyway;
        bool drawn;
        bool whole;
    };
    const Case cases[] = {
        {"a frame step", [&] { t += kFrameMs; }, false, true, false},
        {"less than a frame of time", [&] { t += 1; }, false, false, false},
        {"input", [&] { loop.pointerMove({10, 10}); }, false, true, false},
        {"a key", [&] { loop.key(Key::Space); }, false, true, false},
        {"lost pixels", [&] { loop.invalidate(); }, false, true, true},
        {"the host's own reason", [] {}, true, true, false},
        {"nothing", [] {}, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.before();
        f = loop.frame(t, c.drawAnyway);
        EXPECT_EQ(f.draw != nullptr, c.drawn);
        EXPECT_EQ(f.whole, c.whole);
    }
    // A host that draws nothing of its own is told when to, without a list.
    t += kFrameMs;
    f = loop.frame(t, false, false);
    EXPECT_TRUE(f.stepped);
    EXPECT_FALSE(f.draw);
}

}  // namespace
}  // namespace ll
