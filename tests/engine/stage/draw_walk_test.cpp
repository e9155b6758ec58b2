// Tests of the frames' hash made from what changed: whatever changes from one frame to the
// next, it is the hash of the lists the stage draws.
#include "engine/stage/draw_walk.h"

#include "engine/core/image.h"
#include "engine/stage/stage.h"

#include "tests/support/test_world.h"

#include <gtest/gtest.h>

#include <functional>

namespace ll {
namespace {

using test::TestWorld;

//   group    - two boxes, k1 and k2
//   nest     - a clip in a clip: nest.inner.k1, nest.inner.k2
//   blink    - shows its child `on` on frame 1 only
//   spinner  - plays, its box turning on a tween
//   ghost    - hidden
const char* kArt = R"({
  "clips": {
    "Box": {"layers": [{"spans": [{"graphic": "box"}]}]},
    "Group": {"layers": [{"spans": [{"clip": "Box", "name": "k1"}]}, {"spans": [{"clip": "Box", "name": "k2", "x": 100}]}]},
    "Nest": {"layers": [{"spans": [{"clip": "Group", "name": "inner", "y": 50}]}]},
    "Blink": {"frames": 2, "actions": {"1": ["stop"]}, "layers": [{"spans": [{"frames": [1, 1], "clip": "Box", "name": "on"}]}]},
    "Spinner": {"frames": 10, "layers": [{"spans": [{"frames": [1, 10], "graphic": "box", "tween": true,
                                          "keys": [{"frame": 10, "rotation": 90}]}]}]},
    "Root": {"layers": [
      {"spans": [{"graphic": "bg"}]},
      {"spans": [{"clip": "Group", "name": "group", "x": 300, "y": 100}]},
      {"spans": [{"clip": "Nest", "name": "nest", "x": 600, "y": 100}]},
      {"spans": [{"clip": "Blink", "name": "blink", "x": 900}]},
      {"spans": [{"clip": "Spinner", "name": "spinner", "x": 50, "y": 600}]},
      {"spans": [{"clip": "Box", "name": "ghost", "visible": false}]}
    ]}},
  "graphics": {"bg": {"shapes": [{"rect": [0, 0, 1280, 800], "fill": "#ffffff"}]},
               "box": {"shapes": [{"circle": [50, 50, 50], "fill": "#ff0000"}]}}})";

TEST(FramesHash, IsTheHashOfEveryFrameDrawnWhateverChangedBetweenThem) {
    TestWorld w(kArt);
    Stage& s = w.stage();
    s.start();
    auto picture = [](uint8_t first) {
        auto image = std::make_shared<Image>(Image::blank(2, 2));
        image->rgba.front() = first;
        return std::shared_ptr<const Image>(std::move(image));
    };
    Clip* added = nullptr;
    // Each change from the frame before; the clock stands still unless a change steps it.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"nothing", [] {}},
        {"a frame step: the spinner turns", [&] { w.step(); }},
        {"a box deep down moved", [&] { w.at("nest.inner.k2").setX(20); }},
        {"the clip above it moved", [&] { w.at("nest.inner").setY(70); }},
        {"set where it was", [&] { w.at("nest.inner").setY(70); }},
        {"0 made -0", [&] { w.at("group.k1").setX(-0.0f); }},
        {"a group faded out", [&] { w.at("group").setAlpha(0); }},
        {"and back", [&] { w.at("group").setAlpha(0.5f); }},
        {"hidden", [&] { w.at("nest").setVisible(false); }},
        {"shown", [&] { w.at("nest").setVisible(true); }},
        {"the hidden one shown", [&] { w.at("ghost").setVisible(true); }},
        {"turned", [&] { w.at("group.k2").setRotation(30); }},
        {"scaled", [&] { w.at("nest.inner.k1").setScaleX(2); }},
        {"strokes half drawn", [&] { w.at("group").setStrokeShare(0.5f); }},
        {"a transition's fade", [&] { w.at("nest.inner").look().fade = 0.5f; }},
        {"a transition's flash", [&] { w.at("group").look().photo = 0.5f; }},
        {"a transition's zoom", [&] { w.at("nest").look().zoom = 1.5f; }},
        {"a child left its span", [&] { w.at("blink").goToAndStop(2); }},
        {"and came again", [&] { w.at("blink").goToAndStop(1); }},
        {"a child added by code", [&] { added = &w.at("group").addChild(*w.library().clip("Box"), "new"); }},
        {"a picture on it", [&] { added->setBitmap(picture(10), 20, 20); }},
        {"another picture", [&] { added->setBitmap(picture(200), 20, 20); }},
        {"the child removed", [&] { w.at("group").removeChild(*added); }},
        {"frame steps", [&] { w.step(3); }},
        {"a step and a move", [&] { w.step(), w.at("group.k1").setY(5); }},
    };
    FramesHash frames;
    uint64_t expected = kDrawListHashSeed;
    auto fold = [&] {
        DrawList list;
        s.collectDrawList(list);
        expected = hashDrawList(list, expected);
        frames.fold(s);
    };
    fold();
    ASSERT_EQ(frames.value(), expected);
    for (const auto& [what, change] : changes) {
        change();
        fold();
        ASSERT_EQ(frames.value(), expected) << what;
    }
}

}  // namespace
}  // namespace ll
