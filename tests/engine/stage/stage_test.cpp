// Tests of the stage: the frame loop's order and clock, routing of pointer events, handlers,
// keys, lifecycle, following the pointer and the label guard; finding a piece by name.
#include "engine/stage/stage.h"
#include "engine/stage/piece_lookup.h"

#include "tests/support/test_world.h"

#include <gtest/gtest.h>

#include <limits>

namespace ll {
namespace {

using test::TestWorld;

// The screen used by the routing tests, top of the drawing last:
//   bg      - a graphic of the root, the whole screen
//   under   - a button (100x100 at 100,100)
//   glass   - a clip that takes no input, over `under`
//   group   - a clip whose children take no input: kids `k1` (300,100) and `k2` (400,100)
//   nest    - a clip with a child `inner` (600,100) that takes input
//   deaf    - takes no input, its child `inner` (800,100) does
//   ghost   - invisible, over `under2` (1000,100)
const char* kRoutingArt = R"({
  "graphics": {"bg": {"shapes": [{"rect": [0, 0, 1280, 800], "fill": "#ffffff"}]},
               "box": {"shapes": [{"rect": [0, 0, 100, 100], "fill": "#ff0000"}]}},
  "clips": {
    "Box": {"layers": [{"spans": [{"graphic": "box"}]}]},
    "Group": {"layers": [{"spans": [{"clip": "Box", "name": "k1"}]},
                         {"spans": [{"clip": "Box", "name": "k2", "x": 100}]}]},
    "Nest": {"layers": [{"spans": [{"clip": "Box", "name": "inner"}]}]},
    "Root": {"layers": [
      {"spans": [{"graphic": "bg"}]},
      {"spans": [{"clip": "Box", "name": "under", "x": 100, "y": 100}]},
      {"spans": [{"clip": "Box", "name": "glass", "x": 100, "y": 100, "mouseEnabled": false}]},
      {"spans": [{"clip": "Group", "name": "group", "x": 300, "y": 100, "mouseChildren": false}]},
      {"spans": [{"clip": "Nest", "name": "nest", "x": 600, "y": 100}]},
      {"spans": [{"clip": "Nest", "name": "deaf", "x": 800, "y": 100, "mouseEnabled": false}]},
      {"spans": [{"clip": "Box", "name": "under2", "x": 1000, "y": 100}]},
      {"spans": [{"clip": "Box", "name": "ghost", "x": 1000, "y": 100, "visible": false}]}
    ]}}})";

// A null clip stands for the stage here, as it does in addHandler, so a missing target shows up as
// text in a failed comparison instead of crashing the test.
std::string nameOf(const Clip* c) { return c ? c->name() : "<stage>"; }

// Both `nest` and `deaf` are made from the clip Nest, so `inner` exists twice. `deaf` is on a
// later layer and so drawn above, which is why the bare name gives deaf.inner while a path is
// needed to reach nest.inner.
TEST(PieceLookup, NamesAndPathsFindTheirPieceAndSettledMeansShownWithNoTransition) {
    TestWorld w(kRoutingArt);
    w.stage().start();
    Clip& root = w.stage().root();
    struct Case {
        const char* name;
        const char* found;  // the parent's name and the piece's, or "" for none
    };
    const Case cases[] = {
        {"inner", "deaf.inner"},          // by name: the topmost of the two
        {"nest.inner", "nest.inner"},     // a path from the root
        {"group.k2", "group.k2"},
        {"k1", "group.k1"},               // a name found deep down
        {"deaf.missing", ""},
        {"k1.anything", ""},              // a path from a piece found by its name, to nothing
        {"nowhere.k1", ""},
    };
    for (const Case& k : cases) {
        Clip* c = findPiece(root, k.name);
        // Joins the parent's name to the piece's, so that two pieces of the same name can be told
        // apart. The parent is used unchecked, which holds as long as no case names the root
        // itself.
        EXPECT_EQ(c ? c->parent()->name() + "." + c->name() : "", k.found) << k.name;
    }
    Clip* k1 = findPiece(root, "k1");
    ASSERT_NE(k1, nullptr);
    EXPECT_TRUE(settledOnScreen(*k1));
    // The zoom is set on the parent, not on k1: being settled depends on the ancestors too, while
    // being shown does not depend on this zoom. At 0.5 the piece is shown but not settled.
    findPiece(root, "group")->look().zoom = 0.5f;  // a parent still zooming in
    EXPECT_FALSE(settledOnScreen(*k1));
    EXPECT_TRUE(shownOnScreen(*k1));
    findPiece(root, "group")->look().zoom = 1;
    // findPiece returns invisible pieces as well, otherwise this would dereference null. The ghost
    // has no transition running, so it is its visibility that makes it unsettled.
    EXPECT_FALSE(settledOnScreen(*findPiece(root, "ghost")));

    // A path may start at a piece found by its name, however deep it lies.
    TestWorld deep(R"({"graphics": {"box": {"shapes": [{"rect": [0, 0, 10, 10], "fill": "#ff0000"}]}},
      "clips": {"Box": {"layers": [{"spans": [{"graphic": "box"}]}]},
                "Nest": {"layers": [{"spans": [{"clip": "Box", "name": "inner"}]}]},
                "Outer": {"layers": [{"spans": [{"clip": "Nest", "name": "mid"}]}]},
                "Root": {"layers": [{"spans": [{"clip": "Outer", "name": "outer"}]}]}}})");
    deep.stage().start();
    Clip* inner = findPiece(deep.stage().root(), "mid.inner");
    ASSERT_NE(inner, nullptr);
    // Both spellings must lead to the same object. `mid` is a grandchild of the root, so the first
    // path works only if its first name is searched for at depth.
    EXPECT_EQ(inner, findPiece(deep.stage().root(), "outer.mid.inner"));
}

// Many clips of one name: the look-up takes the topmost shown one (top of the drawing first,
// a clip before the clips below it), else the topmost hidden one, however the clips came and
// went, were added by code or renamed.
TEST(PieceLookup, OfManyClipsOfOneNameTheTopmostShownOne) {
    TestWorld w(R"({"graphics": {"box": {"shapes": [{"rect": [0, 0, 10, 10], "fill": "#ff0000"}]}},
      "clips": {"Box": {"layers": [{"spans": [{"graphic": "box"}]}]},
                "Holder": {"layers": [{"spans": [{"clip": "Box", "name": "dup"}]}]},
                "Root": {"layers": [{"spans": [{"clip": "Holder", "name": "low"}]},
                                    {"spans": [{"clip": "Box", "name": "dup", "visible": false}]},
                                    {"spans": [{"clip": "Holder", "name": "high"}]}]}}})");
    w.stage().start();
    Clip& root = w.root();
    auto found = [&](std::string_view name) {
        Clip* c = findPiece(root, name);
        return !c ? std::string() : c->parent() == &root ? c->name() : c->parent()->name() + "." + c->name();
    };
    EXPECT_EQ(found("dup"), "high.dup");
    w.at("high").setVisible(false);
    EXPECT_EQ(found("dup"), "low.dup") << "a hidden clip gives way to a shown one below it";
    w.at("low").setVisible(false);
    EXPECT_EQ(found("dup"), "high.dup") << "none shown: the topmost";
    w.at("low").setVisible(true);

    Clip& added = root.addChild(*w.library().clip("Box"), "dup");
    EXPECT_EQ(findPiece(root, "dup"), &added) << "a clip added by code lies above the art's";
    EXPECT_EQ(found("high.dup"), "high.dup");
    EXPECT_EQ(findPiece(w.at("low"), "dup"), &w.at("low.dup")) << "only below the clip asked";
    root.removeChild(added);
    EXPECT_EQ(found("dup"), "low.dup") << "a removed clip is not found";

    w.at("low.dup").setName("renamed");
    EXPECT_EQ(found("renamed"), "low.renamed");
    EXPECT_EQ(found("dup"), "high.dup") << "by its new name only: of the two hidden ones left, the topmost";
    EXPECT_EQ(found("nobody"), "");
}

// Each point lies inside one 100x100 box. For instance k2 sits at 100 inside `group`, which is at
// 300, so it covers x 400 to 500 and is hit at 450; the point 640,600 lies outside all boxes and
// leaves only the background.
TEST(StageRouting, TargetIsTheInnermostPieceThatTakesInput) {
    TestWorld w(kRoutingArt);
    w.stage().start();
    struct Case {
        Point at;
        const char* target;
        const char* why;
    };
    const Case cases[] = {
        {{150, 150}, "under", "a piece that takes no input is transparent"},
        {{350, 150}, "group", "a piece whose children take no input is the target of presses on them"},
        {{450, 150}, "group", "... on any of its children"},
        {{650, 150}, "inner", "otherwise the innermost piece"},
        {{850, 150}, "inner", "children of a piece that takes no input still take their own"},
        {{1050, 150}, "under2", "invisible pieces are not under the pointer"},
        {{640, 600}, "root", "the root's own graphic"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.why);
        EXPECT_EQ(nameOf(w.stage().targetAt(k.at)), k.target);
    }
    // `group` already blocks its children from being targets. With its own input off as well,
    // nothing in it can take the press, which falls through to the background graphic and so to
    // the root.
    w.at("group").setMouseEnabled(false);
    EXPECT_EQ(nameOf(w.stage().targetAt({350, 150})), "root") << "a piece that takes no input is never a target";
}

// The handlers are registered from the stage inwards, the reverse of the expected order, so the
// order seen comes from the tree and not from registration. The target stays `inner` at each level
// of the bubbling.
TEST(StageRouting, PressesBubbleFromTargetThroughAncestorsToStage) {
    TestWorld w(kRoutingArt);
    w.stage().start();
    std::vector<std::string> order;
    auto record = [&](const char* who) {
        return [&order, who](Event& e) { order.push_back(std::string(who) + ":" + nameOf(e.target)); };
    };
    w.stage().addHandler(nullptr, EventType::Press, "stage", record("stage"));
    w.stage().addHandler(&w.root(), EventType::Press, "root", record("root"));
    w.stage().addHandler(&w.at("nest"), EventType::Press, "nest", record("nest"));
    w.stage().addHandler(&w.at("nest.inner"), EventType::Press, "inner", record("inner"));
    w.stage().pointerDown({650, 150});
    EXPECT_EQ(order, (std::vector<std::string>{"inner:inner", "nest:inner", "root:inner", "stage:inner"}));
}

// The second registration must leave the first callback in place. If it replaced it, the press
// would give a = 0 and b = 2; if both were kept, b would also be 2, because the release handler
// adds one of its own.
TEST(StageHandlers, IdentityIsObjectEventAndName) {
    TestWorld w(kRoutingArt);
    w.stage().start();
    int a = 0, b = 0;
    Clip* under = &w.at("under");
    w.stage().addHandler(under, EventType::Press, "h", [&](Event&) { ++a; });
    w.stage().addHandler(under, EventType::Press, "h", [&](Event&) { ++b; });   // no effect
    w.stage().addHandler(under, EventType::Release, "h", [&](Event&) { ++b; }); // another event
    w.stage().pointerDown({150, 150});
    w.stage().pointerUp({150, 150});
    EXPECT_EQ(a, 1) << "a second registration does not double the handler";
    EXPECT_EQ(b, 1);
    // Removal takes the same three things as registration: clip, event and name. The next press
    // therefore leaves `a` at 1.
    w.stage().removeHandler(under, EventType::Press, "h");
    w.stage().pointerDown({150, 150});
    EXPECT_EQ(a, 1);
}

// "first" is registered before "doomed", so the removal happens while "doomed" is still waiting
// for the same press. On the second press "first" adds "late" again, which has no effect because
// that name is already taken, and the "late" from the first press runs once.
TEST(StageHandlers, RegisteredDuringDeliveryMissesThatEventRemovedDuringDeliveryGetsNothing) {
    TestWorld w(kRoutingArt);
    w.stage().start();
    int late = 0, doomed = 0;
    w.stage().addHandler(nullptr, EventType::Press, "first", [&](Event&) {
        w.stage().addHandler(nullptr, EventType::Press, "late", [&](Event&) { ++late; });
        w.stage().removeHandler(nullptr, EventType::Press, "doomed");
    });
    w.stage().addHandler(nullptr, EventType::Press, "doomed", [&](Event&) { ++doomed; });
    w.stage().pointerDown({5, 5});
    EXPECT_EQ(late, 0);
    EXPECT_EQ(doomed, 0);
    w.stage().pointerDown({5, 5});
    EXPECT_EQ(late, 1);
}

TEST(StageHandlers, AHandlerThatRemovesItselfRunsOnce) {
    TestWorld w(kRoutingArt);
    w.stage().start();
    int n = 0;
    w.stage().addHandler(nullptr, EventType::PointerOut, "outFun", [&](Event&) {
        ++n;
        w.stage().removeHandler(nullptr, EventType::PointerOut, "outFun");
    });
    // The pointer goes from `under` to nest.inner and on to deaf.inner, leaving a piece twice.
    // Without the removal inside the handler the count would reach at least 2.
    w.stage().pointerMove({150, 150});
    w.stage().pointerMove({650, 150});
    w.stage().pointerMove({850, 150});
    EXPECT_EQ(n, 1);
}

// The clip `b` exists only on frame 1 of the root, so going to frame 2 destroys it. Its handlers
// have to go too, since they are keyed by the clip's address.
TEST(StageHandlers, HandlersOfADeadClipGoWithIt) {
    TestWorld w(R"({"graphics": {"box": {"shapes": [{"rect": [0, 0, 100, 100], "fill": "#ff0000"}]}},
      "clips": {"Box": {"layers": [{"spans": [{"graphic": "box"}]}]},
                "Root": {"frames": 2, "actions": {"1": ["stop"]},
                         "layers": [{"spans": [{"frame": 1, "clip": "Box", "name": "b"}]}]}}})");
    w.stage().start();
    // Counted after start and before the handler is added, so whatever else is registered by then
    // cancels out of the comparison.
    size_t before = w.stage().handlerCount();
    w.stage().addHandler(&w.at("b"), EventType::Press, "h", [](Event&) {});
    w.root().goToAndStop(2);
    EXPECT_EQ(w.stage().handlerCount(), before);
}

TEST(StagePointer, ClickNeedsPressAndReleaseOnTheSameTarget) {
    TestWorld w(kRoutingArt);
    w.stage().start();
    int clicks = 0;
    w.stage().addHandler(&w.at("under"), EventType::Click, "c", [&](Event&) { ++clicks; });
    // The first press and release are at different points but both on `under`, which covers 100 to
    // 200, so they make a click. The second release lands on nest.inner, so that pair makes none.
    w.stage().pointerDown({150, 150});
    w.stage().pointerUp({160, 160});
    w.stage().pointerDown({150, 150});
    w.stage().pointerUp({650, 150});
    EXPECT_EQ(clicks, 1);
}

// Pieces a child plays with, for the touch reach (boxes of 20 x 20 unless said otherwise):
//   a (100,100) and b (150,100): two small buttons 30 apart
//   bar (400,100): a button 200 x 30
//   hidden (700,100): a button under `panel` (650,50, 200 x 200), which takes input
//   plain (1000,100): a piece that takes input but is no button
const char* kTouchArt = R"({
  "graphics": {"bg": {"shapes": [{"rect": [0, 0, 1280, 800], "fill": "#ffffff"}]},
               "box": {"shapes": [{"rect": [0, 0, 20, 20], "fill": "#ff0000"}]},
               "bar": {"shapes": [{"rect": [0, 0, 200, 30], "fill": "#00ff00"}]},
               "sheet": {"shapes": [{"rect": [0, 0, 200, 200], "fill": "#0000ff"}]}},
  "clips": {
    "Box": {"layers": [{"spans": [{"graphic": "box"}]}]},
    "Bar": {"layers": [{"spans": [{"graphic": "bar"}]}]},
    "Sheet": {"layers": [{"spans": [{"graphic": "sheet"}]}]},
    "Root": {"layers": [
      {"spans": [{"graphic": "bg"}]},
      {"spans": [{"clip": "Box", "name": "a", "x": 100, "y": 100, "buttonMode": true}]},
      {"spans": [{"clip": "Box", "name": "b", "x": 150, "y": 100, "buttonMode": true}]},
      {"spans": [{"clip": "Bar", "name": "bar", "x": 400, "y": 100, "buttonMode": true}]},
      {"spans": [{"clip": "Box", "name": "hidden", "x": 700, "y": 100, "buttonMode": true}]},
      {"spans": [{"clip": "Sheet", "name": "panel", "x": 650, "y": 50}]},
      {"spans": [{"clip": "Box", "name": "plain", "x": 1000, "y": 100}]}
    ]}}})";

TEST(StageTouch, APressMissingEveryPieceGoesToTheNearestWithinReachAtEachScale) {
    struct Case {
        Point at;
        const char* atDesignSize;  // view scale 1: the reach is 24 stage units
        const char* onAPhone;      // view scale 0.49 (844 x 390): the reach is 49 stage units
    };
    const Case cases[] = {
        {{110, 110}, "a", "a"},            // on the piece
        {{110, 130}, "a", "a"},            // 20 below its centre
        {{110, 145}, "root", "a"},         // 35 below
        {{133, 110}, "a", "a"},            // between a and b, nearer a
        {{138, 110}, "b", "b"},            // nearer b
        {{420, 135}, "bar", "bar"},        // below a wide piece's end: its height grows, not its width
        {{420, 140}, "root", "bar"},
        {{300, 115}, "root", "root"},      // beside it, out of reach
        {{710, 135}, "panel", "panel"},    // a piece under a panel is out of reach
        {{1010, 135}, "root", "root"},     // a piece that is no button and has no handler gets no reach
    };
    for (float scale : {1.0f, 0.49f}) {
        TestWorld w(kTouchArt);
        w.stage().start();
        w.stage().setViewScale(scale);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "scale " << scale << " at " << c.at.x << "," << c.at.y);
            EXPECT_EQ(nameOf(w.stage().pressTargetAt(c.at)), scale == 1 ? c.atDesignSize : c.onAPhone);
        }
    }
}

TEST(StageTouch, ATapWithinReachClicksThePieceAndAMoveThereIsNoHover) {
    TestWorld w(kTouchArt);
    w.stage().start();
    w.stage().setViewScale(0.49f);
    std::vector<std::string> seen;
    for (const char* name : {"a", "b"}) {
        Clip* c = &w.at(name);
        for (EventType type : {EventType::Press, EventType::Click, EventType::RollOver})
            w.stage().addHandler(c, type, "seen", [&seen, name, type](Event& e) {
                seen.push_back(std::string(name) + (type == EventType::Press ? " press" : type == EventType::Click ? " click" : " over"));
                EXPECT_FLOAT_EQ(e.stagePoint.y, 140) << "the event keeps the real point";
            });
    }
    // The root's handlers hear every press: the root is never a piece that plays.
    w.stage().addHandler(&w.root(), EventType::Press, "everywhere", [](Event&) {});
    EXPECT_EQ(nameOf(w.stage().pressTargetAt({110, 140})), "a");
    // A piece with a click handler of its own plays too, button or not.
    EXPECT_EQ(nameOf(w.stage().pressTargetAt({1010, 140})), "root");
    w.stage().addHandler(&w.at("plain"), EventType::Click, "own", [](Event&) {});
    EXPECT_EQ(nameOf(w.stage().pressTargetAt({1010, 140})), "plain");
    w.stage().pointerMove({110, 140});
    EXPECT_TRUE(seen.empty()) << "hover is not stretched";
    w.stage().pointerDown({110, 140});
    w.stage().pointerUp({110, 140});
    EXPECT_EQ(seen, (std::vector<std::string>{"a over", "a press", "a click"}));
}

// Entering runs from the outer piece to the inner one, leaving from the inner to the outer. On a
// change of target the stage hears PointerOut first, still naming the piece that was left; the
// first move, which comes from no piece, gives no PointerOut.
TEST(StagePointer, RollOverAndOutFollowTheTarget) {
    TestWorld w(kRoutingArt);
    w.stage().start();
    std::vector<std::string> seen;
    for (const char* name : {"nest", "nest.inner", "under"}) {
        Clip* c = &w.at(name);
        // `name` is captured by value because the loop variable is gone by the time the handlers
        // run, while `seen` outlives them and is captured by reference.
        w.stage().addHandler(c, EventType::RollOver, "over", [&seen, name](Event&) { seen.push_back(std::string("over ") + name); });
        w.stage().addHandler(c, EventType::RollOut, "out", [&seen, name](Event&) { seen.push_back(std::string("out ") + name); });
    }
    w.stage().addHandler(nullptr, EventType::PointerOut, "stageOut", [&](Event& e) { seen.push_back("pointerOut " + nameOf(e.target)); });
    w.stage().pointerMove({650, 150});
    w.stage().pointerMove({660, 150});  // same target: nothing new
    w.stage().pointerMove({150, 150});
    EXPECT_EQ(seen, (std::vector<std::string>{"over nest", "over nest.inner", "pointerOut inner", "out nest.inner",
                                              "out nest", "over under"}));
}

// Before makeButton the target at this point would be nest.inner, as the routing test shows.
// Afterwards the press area of the children belongs to `nest` itself, and the hover callback runs
// with `nest` as its current target.
TEST(StagePointer, MakingAPieceAButtonMakesItTheTargetOfItsChildrenWithHover) {
    TestWorld w(kRoutingArt);
    w.stage().start();
    Clip& nest = w.at("nest");
    int hovers = 0;
    w.stage().makeButton(nest, "itemOverFun", [&](Event& e) {
        ++hovers;
        EXPECT_EQ(e.currentTarget, &nest);
    });
    // Repeats the same clip and handler name with a callback that adds 100, so if it replaced or
    // joined the first one, the count of 1 below would show it.
    w.stage().makeButton(nest, "itemOverFun", [&](Event&) { hovers += 100; });  // again: no effect
    EXPECT_EQ(nameOf(w.stage().targetAt({650, 150})), "nest");
    w.stage().pointerMove({650, 150});
    EXPECT_EQ(hovers, 1);
    EXPECT_EQ(w.stage().cursor(), Cursor::Hand);
}

TEST(StagePointer, HandCursorOverButtons) {
    TestWorld w(kRoutingArt);
    w.stage().start();
    w.at("under").setButtonMode(true);
    w.stage().pointerMove({150, 150});
    EXPECT_EQ(w.stage().cursor(), Cursor::Hand);
    // The cursor is worked out anew as the target changes: nest.inner is no button, so moving
    // there has to bring the arrow back.
    w.stage().pointerMove({650, 150});
    EXPECT_EQ(w.stage().cursor(), Cursor::Arrow);
}

// A followed clip takes the pointer's position as its own, so its corner lands on the pointer. The
// clip must be moved before delivery, because handlers hit-test it at its new place.
TEST(StagePointer, FollowedClipMovesBeforeHandlersSeeTheEvent) {
    TestWorld w(kRoutingArt);
    w.stage().start();
    Clip& carried = w.at("glass");  // takes no input, so it never hides what lies beneath
    w.stage().follow(carried);
    std::vector<std::string> seen;
    w.stage().addHandler(nullptr, EventType::Move, "m", [&](Event& e) {
        // At 650 the carried box covers x 650 to 750 and overlaps `nest`, which covers 600 to 700.
        // At its old place, 100 to 200, it would not, so "over nest" proves that the move came
        // first.
        seen.push_back(nameOf(e.target) + (carried.hitTest(w.at("nest")) ? " over nest" : ""));
    });
    w.stage().pointerMove({650, 150});
    EXPECT_FLOAT_EQ(carried.x(), 650);
    EXPECT_FLOAT_EQ(carried.y(), 150);
    EXPECT_EQ(seen, (std::vector<std::string>{"inner over nest"}));
    // No move event comes before this press, as on a touch screen where the finger simply lands
    // somewhere else. The press alone must bring the clip along.
    w.stage().pointerDown({20, 30});
    EXPECT_FLOAT_EQ(carried.x(), 20) << "a press moves it to the finger first";
    w.stage().stopFollowing();
    w.stage().pointerMove({400, 400});
    EXPECT_FLOAT_EQ(carried.x(), 20);
}

// The stage only holds the flag that is read back here: it starts as visible, and the last call of
// hidePointer or showPointer decides it.
TEST(StagePointer, PointerVisibilityIsRecorded) {
    TestWorld w(kRoutingArt);
    w.stage().start();
    EXPECT_TRUE(w.stage().pointerVisible());
    w.stage().hidePointer();
    EXPECT_FALSE(w.stage().pointerVisible());
    w.stage().showPointer();
    EXPECT_TRUE(w.stage().pointerVisible());
}

TEST(StageKeys, KeysGoToTheStageAndCanCancelTheirDefault) {
    TestWorld w(kRoutingArt);
    w.stage().start();
    std::vector<int> seen;
    // Two separate effects are asked for: preventDefault makes keyDown return true to the caller,
    // and stopImmediatePropagation keeps the event from "later", which is registered on the same
    // stage after this handler.
    w.stage().addHandler(nullptr, EventType::KeyDown, "keys", [&](Event& e) {
        seen.push_back(e.keyCode);
        if (e.keyCode == Key::Back) {
            e.preventDefault();
            e.stopImmediatePropagation();
        }
    });
    int later = 0;
    w.stage().addHandler(nullptr, EventType::KeyDown, "later", [&](Event&) { ++later; });
    EXPECT_TRUE(w.stage().keyDown(Key::Back));
    // A key that nobody cancels returns false and reaches both handlers, so `later` is counted
    // once, for 'A' and not for Back.
    EXPECT_FALSE(w.stage().keyDown('A'));
    EXPECT_EQ(seen, (std::vector<int>{Key::Back, 'A'}));
    EXPECT_EQ(later, 1) << "the cancelled key went to no other handler";
}

// The handlers are added after start, so the list holds just what the two calls below send, in the
// order they are made.
TEST(StageLifecycle, ActivateAndDeactivateReachTheStage) {
    TestWorld w(kRoutingArt);
    w.stage().start();
    std::vector<std::string> seen;
    w.stage().addHandler(nullptr, EventType::Activate, "a", [&](Event&) { seen.push_back("activate"); });
    w.stage().addHandler(nullptr, EventType::Deactivate, "d", [&](Event&) { seen.push_back("deactivate"); });
    w.stage().deactivate();
    w.stage().activate();
    EXPECT_EQ(seen, (std::vector<std::string>{"deactivate", "activate"}));
}

// -- time ---------------------------------------------------------------------------------------

const char* kTimeArt = R"({
  "graphics": {"box": {"shapes": [{"rect": [0, 0, 10, 10], "fill": "#ff0000"}]}},
  "clips": {
    "Player": {"frames": 100, "actions": {"2": ["call clipFrame"]}, "layers": [{"spans": [{"graphic": "box"}]}]},
    "Root": {"layers": [{"spans": [{"clip": "Player", "name": "p"}]}]}}})";

// Each part leaves a trace that depends on its place in the step. The timer still sees frame 1,
// the clip then enters frame 2 and makes its scripted call, and the notification finds x at 100
// because the motion has already been applied.
TEST(StageTime, OneFrameStepRunsTimersThenClipsThenMotionsThenNotifications) {
    TestWorld w(kTimeArt, {"clipFrame"});
    w.stage().start();
    Clip& p = w.at("p");
    w.stage().after(0, [&] { w.calls.push_back("timer, clip on " + std::to_string(p.currentFrame())); });
    // The duration is far shorter than one frame, so the slide ends within the single step taken
    // below.
    w.stage().motions().slide(p, SlideAxis::X, 100, 0.01);
    w.stage().post([&] { w.calls.push_back("notification, x " + std::to_string(int(p.x()))); });
    w.step();
    EXPECT_EQ(w.calls, (std::vector<std::string>{"timer, clip on 1", "clipFrame", "notification, x 100"}));
}

TEST(StageTime, TimersRunByDueTimeThenCreationOrderAndChainsWaitAFrame) {
    TestWorld w(kTimeArt, {"clipFrame"});
    w.stage().start();
    std::vector<std::string> order;
    w.stage().after(100, [&] { order.push_back("b100"); });
    w.stage().after(50, [&] { order.push_back("a50"); });
    w.stage().after(100, [&] {
        order.push_back("c100");
        // A delay of 0 is already due when it is made. It still waits for the next step, so a
        // chain of such timers cannot keep a single step running without end.
        w.stage().after(0, [&] { order.push_back("chained"); });
    });
    w.runMs(125);  // steps at 41.7, 83.3, 125
    EXPECT_EQ(order, (std::vector<std::string>{"a50", "b100", "c100"}));
    w.step();
    EXPECT_EQ(order.back(), "chained");
}

// A timer reads its own due time from now(), not the time of the step that runs it, and the next
// link counts from there. The link due at 100 runs on the step at 125 and makes the next one due
// at 200, run at 208.3; counting from 125 would make it due at 225 and run at 250.
TEST(StageTime, ChainedStepsKeepTheirSpacingWhateverTheFrameLength) {
    TestWorld w(kTimeArt, {"clipFrame"});
    w.stage().start();
    std::vector<double> ranAt;
    // The function refers to itself by reference, so `link` has to stay alive while its timers are
    // pending. It stops asking for more after four runs.
    std::function<void()> link = [&] {
        ranAt.push_back(w.stage().now());
        if (ranAt.size() < 4) w.stage().after(100, link);
    };
    w.stage().after(100, link);
    w.runMs(1000);
    // Due at 100, 200, 300, 400: each runs on the first frame step at or after that time,
    // never a frame later for every link before it.
    ASSERT_EQ(ranAt.size(), 4u);
    for (size_t i = 0; i < ranAt.size(); ++i) EXPECT_DOUBLE_EQ(ranAt[i], 100.0 * double(i + 1));
    EXPECT_EQ(w.stage().stepCount(), 24u);
}

TEST(StageTime, DelaysOfWholeFramesFireOnTheirFrameWhenEverTheyAreMade) {
    // 500, 1000 and 1500 ms are 12, 24 and 36 frames: made from a press between frames, from a
    // timer's step or from a clip's frame script, after any number of frames, each step runs
    // exactly that many frame steps later (never a frame late, never early), with the stage's
    // time on its due time.
    enum class From { Press, Timer, FrameScript };
    struct Case {
        const char* what;
        From from;
    };
    const Case cases[] = {{"press", From::Press}, {"timer", From::Timer}, {"frame script", From::FrameScript}};
    // Starting after each of 0 to 59 frames puts the due times at many different fractions of a
    // millisecond, since a frame is 1000/24 ms. A rounding error in comparing a due time with a
    // step's time would make some of these fire a frame off.
    for (const Case& k : cases)
        for (int framesBefore = 0; framesBefore < 60; ++framesBefore)
            for (double delay : {500.0, 1000.0, 1500.0}) {
                SCOPED_TRACE(std::string(k.what) + ", made after " + std::to_string(framesBefore) + " frames, delay " +
                             std::to_string(delay));
                TestWorld w(kTimeArt, {"clipFrame"});
                w.stage().start();
                w.step(framesBefore);
                uint64_t madeAt = 0, ranAt = 0;
                // The time starts at 0 and does not go back, so -1 can only mean that the timer
                // has not run. It is checked before the differences are compared.
                double madeNow = 0, ranNow = -1;
                // Notes the step count and the stage's time at the moment the timer is made, and
                // both again when it runs, so the three origins can be measured in the same way.
                auto schedule = [&] {
                    madeAt = w.stage().stepCount();
                    madeNow = w.stage().now();
                    w.stage().after(delay, [&] {
                        ranAt = w.stage().stepCount();
                        ranNow = w.stage().now();
                    });
                };
                if (k.from == From::Press) {
                    w.stage().addHandler(nullptr, EventType::Press, "p", [&](Event&) { schedule(); });
                    w.stage().pointerDown({1, 1});
                } else if (k.from == From::Timer) {
                    // Due 10 ms into the next frame: runs at its end with the time at +10 ms,
                    // so the step it makes is due 10 ms after a frame step, on the frame after.
                    w.stage().after(10, schedule);
                    w.step();
                } else {
                    // Puts the script on the frame the clip enters next: on frame 1 it goes to
                    // frame 2, and frame 100 would wrap round to 1. The single step below then
                    // runs it.
                    w.stage().setFrameScript(w.at("p"), w.at("p").currentFrame() % 100 + 1, [&](Clip&) { schedule(); });
                    w.step();
                }
                // The longest delay, 1500 ms, takes 36 frames, so 40 steps are enough in each
                // case.
                w.step(40);
                ASSERT_NE(ranNow, -1);
                // At 24 frames a second 500 ms gives 500 * 24 / 1000 = 12 steps, and the other
                // delays give 24 and 36. The division comes out whole for all three, so the cast
                // drops nothing.
                EXPECT_EQ(ranAt - madeAt, uint64_t(delay * 24 / 1000));
                EXPECT_DOUBLE_EQ(ranNow - madeNow, delay);
            }
}

TEST(StageTime, ItsTimeIsExactlyFramesTimesTheInterval) {
    TestWorld w(kTimeArt, {"clipFrame"});
    w.stage().start();
    for (int n = 1; n <= 2400; ++n) {
        w.step();
        // An exact comparison of doubles on purpose of catching drift: the time must be worked out
        // from the frame count, because adding 41.666... again and again would gather rounding
        // errors over 2400 frames.
        ASSERT_EQ(w.stage().now(), double(n) * 1000 / 24) << "frame " << n;
    }
    // A change of frame rate goes on from where the time stood.
    w.stage().setFrameRate(10);
    // 2400 frames at 24 a second make 100000 ms. At the new rate a frame lasts 100 ms, so this
    // advance is one step and ends at 100100, with the earlier frames not counted again at the new
    // length.
    w.stage().advanceTo(w.clock() + 100);
    EXPECT_DOUBLE_EQ(w.stage().now(), 100000 + 100);
}

TEST(StageTime, NoFrameIsSkippedWhateverTheStepSize) {
    TestWorld w(kTimeArt, {"clipFrame"});
    w.stage().start();
    w.setClock(1000.0 / 24 * 10);
    // The clip goes from frame 1 through ten steps to frame 11, passing frame 2 and its scripted
    // call once. This also needs kMaxCatchUpSteps to be at least ten.
    w.stage().advanceTo(w.clock());  // ten frames in one call
    EXPECT_EQ(w.at("p").currentFrame(), 11);
    EXPECT_EQ(w.calls.size(), 1u);
}

TEST(StageTime, ALongPauseCatchesUpOnlyALittle) {
    TestWorld w(kTimeArt, {"clipFrame"});
    w.stage().start();
    w.setClock(60000);
    // 60000 ms would be 1440 frames. Only kMaxCatchUpSteps of them are run and the rest is
    // dropped, not saved up: the step after this adds exactly one.
    w.stage().advanceTo(w.clock());
    EXPECT_EQ(w.stage().stepCount(), uint64_t(Stage::kMaxCatchUpSteps));
    w.step();
    EXPECT_EQ(w.stage().stepCount(), uint64_t(Stage::kMaxCatchUpSteps) + 1) << "and then goes on at its pace";
}

TEST(StageTime, FrameRateZeroFreezesClipsTimersAndMotionsButNotInput) {
    TestWorld w(kTimeArt, {"clipFrame"});
    w.stage().start();
    Clip& p = w.at("p");
    bool fired = false;
    w.stage().after(100, [&] { fired = true; });
    w.stage().motions().slide(p, SlideAxis::Y, 500, 1);
    w.stage().setFrameRate(0);
    int presses = 0;
    w.stage().addHandler(nullptr, EventType::Press, "p", [&](Event&) { ++presses; });
    // The outside clock goes on for five seconds while the stage's time stands still, so neither
    // the timer nor the slide makes progress. The press below is still delivered at once.
    w.runMs(5000);
    w.stage().pointerDown({1, 1});
    EXPECT_EQ(p.currentFrame(), 1);
    EXPECT_FALSE(fired);
    EXPECT_FLOAT_EQ(p.y(), 0);
    EXPECT_EQ(presses, 1);
    w.stage().setFrameRate(24);
    // 150 ms holds three whole frames of 41.7 ms, enough to pass the 100 ms of the timer. The
    // bound of frame 6 further down shows that the five frozen seconds are not caught up.
    w.runMs(150);
    EXPECT_TRUE(fired) << "time goes on from where it stood";
    EXPECT_GT(p.currentFrame(), 1);
    EXPECT_LT(p.currentFrame(), 6);
}

TEST(StageTime, ClipsMadeDuringAStepStartMovingOnTheNext) {
    TestWorld w(R"({"clips": {"Player": {"frames": 10},
        "Root": {"frames": 2, "actions": {"1": ["stop"]}, "layers": [{"spans": [{"frame": 2, "clip": "Player", "name": "p"}]}]}}})");
    w.stage().start();
    // Timers run before clips within a step, so `p` is already there when the clips advance in
    // that same step. It must sit that one out, or its first frame would be gone before it was
    // ever shown.
    w.stage().after(0, [&] { w.root().goToAndStop(2); });
    w.step();
    EXPECT_EQ(w.at("p").currentFrame(), 1);
    w.step();
    EXPECT_EQ(w.at("p").currentFrame(), 2);
}

TEST(StageTime, EveryPlayingClipMovesAtEveryStepWhateverStartedOrStoppedIt) {
    // `p` and `q` play 10 frames; `r` comes with the root's frame 2 and plays too; `s` stops
    // on its frame 3.
    TestWorld w(R"({"clips": {"Player": {"frames": 10}, "Stopper": {"frames": 10, "actions": {"3": ["stop"]}},
        "Root": {"frames": 2, "actions": {"1": ["stop"]}, "layers": [{"spans": [{"clip": "Player", "name": "p"}]},
          {"spans": [{"clip": "Player", "name": "q"}]}, {"spans": [{"clip": "Stopper", "name": "s"}]},
          {"spans": [{"frame": 2, "clip": "Player", "name": "r"}]}]}}})");
    Stage& s = w.stage();
    s.start();
    auto frames = [&] {
        std::string out;
        for (const char* name : {"p", "q", "s", "r"})
            if (Clip* c = w.root().find(name)) out += std::string(name) + std::to_string(c->currentFrame()) + " ";
        return out;
    };
    struct Step {
        const char* what;
        std::function<void()> before;  // between the steps
        const char* frames;            // after the step
    };
    Clip* added = nullptr;
    const Step steps[] = {
        {"all play", [] {}, "p2 q2 s2 "},
        {"s stops on its own", [] {}, "p3 q3 s3 "},
        {"q stopped", [&] { w.at("q").stop(); }, "p4 q3 s3 "},
        {"r made by a timer", [&] { s.after(0, [&] { w.root().goToAndStop(2); }); }, "p5 q3 s3 r1 "},
        {"r moves from the next step on", [] {}, "p6 q3 s3 r2 "},
        {"and at the one after", [] {}, "p7 q3 s3 r3 "},
        {"q played again", [&] { w.at("q").play(); }, "p8 q4 s3 r4 "},
        {"s sent on", [&] { w.at("s").playFrom(5); }, "p9 q5 s6 r5 "},
        {"a clip added by code", [&] { added = &w.at("p").addChild(*w.library().clip("Player"), "a"); }, "p10 q6 s7 r6 "},
        {"it moves", [&] { EXPECT_EQ(added->currentFrame(), 2); }, "p1 q7 s8 r7 "},
        {"r gone with the root's frame 1", [&] { w.root().goToAndStop(1); }, "p2 q8 s9 "},
        {"the rest go on", [] {}, "p3 q9 s10 "},
    };
    for (const Step& step : steps) {
        step.before();
        s.post([] {});  // no step is quiet: each one advances the clips
        w.step();
        EXPECT_EQ(frames(), step.frames) << step.what;
    }
}

// -- the beat -------------------------------------------------------------------------------

// However and whenever a clip that keeps the beat is made (by the timeline, by code, between steps
// or during one, after steps passed as quiet ones), it shows the frame of the beat the first one
// shows, and keeps showing it; a clip without a beat starts at its frame 1.
TEST(StageBeat, ALoopThatKeepsTheBeatJoinsItWhereTheFirstHasComeTo) {
    // Loop: 8 frames, two beats of 4. The root makes one on its frame 2 (name "timeline").
    const std::string art = R"({"graphics": {"box": {"shapes": [{"rect": [0, 0, 10, 10], "fill": "#ff0000"}]}},
      "clips": {"Loop": {"frames": 8, "beat": 4, "layers": [{"spans": [{"frames": [1, 8], "graphic": "box", "tween": true,
                                                                         "keys": [{"frame": 8, "x": 70}]}]}]},
        "Still": {"frames": 8, "beat": 4, "layers": [{"spans": [{"graphic": "box"}]}]},
        "Plain": {"frames": 8, "layers": [{"spans": [{"graphic": "box"}]}]},
        "Root": {"frames": 2, "actions": {"1": ["stop"]}, "layers": [{"spans": [{"frame": 2, "clip": "Loop", "name": "timeline"}]}]}}})";
    struct Case {
        const char* what;
        std::function<Clip&(TestWorld&)> join;
    };
    auto addLoop = [](TestWorld& w, const char* def) -> Clip& { return w.root().addChild(*w.library().clip(def), "late"); };
    const Case cases[] = {
        {"by code between steps", [&](TestWorld& w) -> Clip& { return addLoop(w, "Loop"); }},
        {"by code in a timer's step", [&](TestWorld& w) -> Clip& {
             Clip* made = nullptr;
             w.stage().after(0, [&] { made = &addLoop(w, "Loop"); });
             w.step();
             return *made;
         }},
        {"after quiet steps passed in one go", [&](TestWorld& w) -> Clip& {
             // Only a still loop plays: the steps are quiet, and a host sleeping through them
             // hands in the time after.
             w.step();
             EXPECT_EQ(w.stage().quietSteps(100), 100u);
             w.setClock(w.clock() + 13 * 1000.0 / 24);
             w.stage().advanceTo(w.clock());
             return addLoop(w, "Loop");
         }},
        {"by the timeline", [](TestWorld& w) -> Clip& {
             w.root().goToAndStop(2);
             return w.at("timeline");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestWorld w(art);
        w.stage().start();
        w.step(5);  // the beat begins with the first clip that keeps it, not with the stage
        Clip& first = w.root().addChild(*w.library().clip("Still"), "first");
        EXPECT_EQ(first.currentFrame(), 1);
        w.step(6);
        Clip& late = c.join(w);
        Clip* now = w.root().child("first");
        ASSERT_NE(now, nullptr);
        EXPECT_NE(late.currentFrame(), 1) << "joined part way through";
        EXPECT_LE(late.currentFrame(), 4) << "in the loop's first beat";
        for (int i = 0; i < 6; ++i, w.step())
            EXPECT_EQ((late.currentFrame() - 1) % 4, (now->currentFrame() - 1) % 4) << "step " << i;
        EXPECT_EQ(w.root().addChild(*w.library().clip("Plain"), "plain").currentFrame(), 1);
    }
}

// -- quiet steps ----------------------------------------------------------------------------

// `p` loops 24 frames, each showing the same box, except where a case's art gives it something
// on frame 9 (so the first 7 ticks from frame 1 are quiet, the 8th arrives at frame 9).
std::string quietArt(const std::string& player) {
    return R"({"graphics": {"box": {"shapes": [{"rect": [0, 0, 10, 10], "fill": "#ff0000"}]}},
      "clips": {"Piece": {"layers": [{"spans": [{"graphic": "box"}]}]},
        "Player": )" + player + R"(,
        "Root": {"layers": [{"spans": [{"clip": "Player", "name": "p"}]}]}}})";
}

TEST(StageQuiet, AStepIsQuietUntilSomethingWouldChange) {
    const std::string still = R"({"frames": 24, "layers": [{"spans": [{"graphic": "box"}]}]})";
    struct Case {
        const char* what;
        std::string player;
        std::function<void(TestWorld&)> setup;
        uint64_t quiet;  // looking 100 steps ahead
    };
    const std::vector<Case> cases = {
        {"a loop of one picture", still, nullptr, 100},
        {"an action ahead", R"({"frames": 24, "actions": {"9": ["call tick"]}, "layers": [{"spans": [{"graphic": "box"}]}]})", nullptr, 7},
        {"a label ahead", R"({"frames": 24, "labels": {"9": "later"}, "layers": [{"spans": [{"graphic": "box"}]}]})", nullptr, 7},
        {"a new span ahead", R"({"frames": 24, "layers": [{"spans": [{"frames": [1, 8], "graphic": "box"},
                                {"frames": [9, 24], "graphic": "box", "x": 5}]}]})", nullptr, 7},
        {"a child clip made ahead", R"({"frames": 24, "layers": [{"spans": [{"frames": [9, 24], "clip": "Piece"}]}]})", nullptr, 7},
        {"a span that moves", R"({"frames": 24, "layers": [{"spans": [{"frames": [1, 24], "graphic": "box", "tween": true,
                                "keys": [{"frame": 24, "x": 300}]}]}]})", nullptr, 0},
        {"a span its keys hold still between moves", R"({"frames": 24, "layers": [{"spans": [{"frames": [1, 24], "graphic": "box",
                                "tween": true, "keys": [{"frame": 4, "x": 100}, {"frame": 12, "x": 100, "tween": true}, {"frame": 16, "x": 0}]}]}]})",
         [](TestWorld& w) { w.at("p").playFrom(4); }, 8},
        {"a span that moves on every 4th frame", R"({"frames": 24, "layers": [{"spans": [{"frames": [1, 24], "graphic": "box",
                                "tween": true, "every": 4, "keys": [{"frame": 24, "x": 300}]}]}]})", nullptr, 3},
        {"the loop coming round to frame 1", R"({"frames": 24, "actions": {"1": ["call tick"]}, "layers": [{"spans": [{"graphic": "box"}]}]})", nullptr, 23},
        {"a timer", still, [](TestWorld& w) { w.stage().after(500, [] {}); }, 11},
        {"a frame script of the definition", still,
         [](TestWorld& w) { w.stage().bindFrameScript(w.at("p").def(), 9, [](Clip&) {}); }, 7},
        {"a frame script of the clip", still, [](TestWorld& w) { w.stage().setFrameScript(w.at("p"), 9, [](Clip&) {}); }, 7},
        {"a span that moves in a clip not shown", R"({"frames": 24, "layers": [{"spans": [{"frames": [1, 24], "graphic": "box",
                                "tween": true, "keys": [{"frame": 24, "x": 300}]}]}]})", [](TestWorld& w) { w.root().setVisible(false); }, 100},
        {"a poll at rest until 500 ms", still,
         [](TestWorld& w) { w.stage().poll(1000.0 / 24, [] {}, [] { return 500.0; }); }, 11},
        {"a poll with work to do", still,
         [](TestWorld& w) { w.stage().poll(1000.0 / 24, [] {}, [] { return -std::numeric_limits<double>::infinity(); }); }, 0},
        {"a motion", still, [](TestWorld& w) { w.stage().motions().slide(w.at("p"), SlideAxis::X, 100, 1); }, 0},
        {"a notification", still, [](TestWorld& w) { w.stage().post([] {}); }, 0},
        {"a stopped clip", R"({"frames": 24, "actions": {"9": ["call tick"]}, "layers": [{"spans": [{"graphic": "box"}]}]})",
         [](TestWorld& w) { w.at("p").stop(); }, 100},
        {"frozen", still, [](TestWorld& w) { w.stage().setFrameRate(0); }, 0},
    };
    for (const Case& c : cases) {
        TestWorld w(quietArt(c.player), {"tick"});
        w.stage().start();
        if (c.setup) c.setup(w);
        EXPECT_EQ(w.stage().quietSteps(100), c.quiet) << c.what;
    }
}

TEST(StageQuiet, AStillScreenAsksForNoStepUntilItsNextChange) {
    TestWorld w(quietArt(R"({"frames": 24, "actions": {"9": ["call tick"]}, "layers": [{"spans": [{"graphic": "box"}]}]})"), {"tick"});
    w.stage().start();
    w.step();  // p on frame 2; the steps to frames 3..8 change nothing, the one to 9 calls tick
    const double interval = 1000.0 / 24;
    EXPECT_DOUBLE_EQ(w.stage().nextChangeClock(100), w.clock() + 7 * interval);
    EXPECT_DOUBLE_EQ(w.stage().nextChangeClock(3), w.clock() + 4 * interval) << "no further than it looks";
    // Woken at that time, the stage passes the quiet steps in one go and runs the busy one.
    w.setClock(w.stage().nextChangeClock(100));
    w.stage().advanceTo(w.clock());
    EXPECT_EQ(w.at("p").currentFrame(), 9);
    EXPECT_EQ(w.calls, std::vector<std::string>{"tick"});
    EXPECT_EQ(w.stage().stepCount(), 8u);
    EXPECT_DOUBLE_EQ(w.stage().now(), 8 * interval);
}

// A host that sleeps a long rest through (here 4 s, 96 steps) hands the quiet steps in however
// many they are, and the step after them runs on time; advanceTo() alone catches up only a few
// steps, as after a stall, and the screen would fall behind the clock.
TEST(StageQuiet, ALongSleepThroughQuietStepsIsPassedWholeAndTheNextChangeComesOnTime) {
    const double interval = 1000.0 / 24;
    for (const bool handsThemIn : {true, false}) {
        SCOPED_TRACE(handsThemIn ? "quiet steps handed in" : "advanceTo alone");
        TestWorld w(quietArt(R"({"frames": 200, "actions": {"98": ["call tick"]}, "layers": [{"spans": [{"graphic": "box"}]}]})"),
                    {"tick"});
        w.stage().start();
        w.step();  // on frame 2: the steps to 3..97 are quiet, the one to 98 calls tick
        const double wake = w.stage().nextChangeClock(200);
        EXPECT_NEAR(wake, w.clock() + 96 * interval, 1e-6);
        w.setClock(wake);
        if (handsThemIn) w.stage().passQuietStepsUntil(wake);
        w.stage().advanceTo(wake);
        EXPECT_EQ(w.calls.size(), handsThemIn ? 1u : 0u);
        EXPECT_EQ(w.at("p").currentFrame(), handsThemIn ? 98 : 14);
    }
    // It passes nothing that may change something, whatever the time it is given.
    TestWorld w(quietArt(R"({"frames": 24, "actions": {"9": ["call tick"]}, "layers": [{"spans": [{"graphic": "box"}]}]})"), {"tick"});
    w.stage().start();
    w.stage().passQuietStepsUntil(w.clock() + 100 * interval);
    EXPECT_EQ(w.at("p").currentFrame(), 8);
    EXPECT_TRUE(w.calls.empty());
}

TEST(StageQuiet, SleepingThroughQuietStepsDoesWhatSteppingDoes) {
    // Frames with and without work, timers made by the work, a motion now and then, a poll that
    // looks every frame and acts once its wait is up, a hidden piece moving on its span: a host
    // that wakes only when something is due sees what one that wakes at every step sees.
    const std::string art = R"({"graphics": {"box": {"shapes": [{"rect": [0, 0, 10, 10], "fill": "#ff0000"}]}},
      "clips": {"Player": {"frames": 40, "actions": {"9": ["call tick"], "30": ["call tick"]},
                           "layers": [{"spans": [{"graphic": "box"}]}]},
        "Spinner": {"frames": 30, "layers": [{"spans": [{"frames": [1, 30], "graphic": "box", "tween": true,
                                              "keys": [{"frame": 30, "rotation": 290}]}]}]},
        "Root": {"layers": [{"spans": [{"clip": "Player", "name": "p"}]},
                            {"spans": [{"clip": "Spinner", "name": "hidden", "visible": false}]},
                            {"spans": [{"graphic": "box", "name": "anchor"}]}]}}})";
    struct Run {
        std::vector<std::string> log;
    };
    int wakes = 0;
    auto play = [&](bool sleeps) {
        wakes = 0;
        TestWorld w(art, {"tick"});
        Run run;
        Stage& s = w.stage();
        s.start();
        s.bindFrameScript(w.at("p").def(), 9, [&](Clip& c) {
            run.log.push_back("9 at " + std::to_string(s.now()) + " frame " + std::to_string(c.currentFrame()));
            s.after(700, [&] { run.log.push_back("timer at " + std::to_string(s.now())); });
        });
        s.bindFrameScript(w.at("p").def(), 30, [&](Clip& c) {
            run.log.push_back("30 at " + std::to_string(s.now()));
            s.motions().slide(c, SlideAxis::X, c.x() + 10, 0.2);
        });
        // Looks every frame; 1.5 s after the last tick it shows the hidden piece for a frame.
        double waitFrom = 0;
        int ticksSeen = 0;
        std::function<void()> look = [&] {
            if (int(w.calls.size()) != ticksSeen) {
                ticksSeen = int(w.calls.size());
                waitFrom = s.now();
            }
            Clip& hidden = w.at("hidden");
            hidden.setVisible(false);
            if (s.now() - waitFrom >= 1500) {
                run.log.push_back("look at " + std::to_string(s.now()) + " sees the spinner at frame " +
                                  std::to_string(hidden.currentFrame()));
                hidden.setVisible(true);
                waitFrom = s.now();
            }
            s.poll(1000.0 / 24, look, [&] {
                return int(w.calls.size()) != ticksSeen || w.at("hidden").visible() ? -std::numeric_limits<double>::infinity()
                                                                                     : waitFrom + 1500 - Stage::kDueToleranceMs;
            });
        };
        s.poll(1000.0 / 24, look, [] { return -std::numeric_limits<double>::infinity(); });
        double clock = 0;
        while (clock < 20000) {
            clock = std::min(20000.0, sleeps ? std::max(s.nextChangeClock(6), clock + 1) : clock + 1000.0 / 24);
            // The other host posts something every step, so that no step of its is quiet.
            if (!sleeps) s.post([] {});
            s.advanceTo(clock);
            ++wakes;
        }
        DrawList list;
        s.collectDrawList(list);
        run.log.push_back(std::to_string(list.items.size()) + " items drawn");
        run.log.push_back(std::to_string(w.calls.size()) + " ticks, end frame " + std::to_string(w.at("p").currentFrame()) + " steps " + std::to_string(s.stepCount()) +
                          " x " + std::to_string(w.at("p").x()));
        return run.log;
    };
    const std::vector<std::string> stepping = play(false);
    const int steps = wakes;
    EXPECT_EQ(play(true), stepping);
    EXPECT_GT(stepping.size(), 20u);
    EXPECT_LT(wakes, steps / 3) << "it slept through most steps";
}

TEST(StageQuiet, APollPassedUnrunStillRunsAfterTheTimersMadeBeforeItsLastLook) {
    // A poll made first and a timer made after it come due at the same time (25 frames a second:
    // 40 ms steps, exact). Stepped, the poll has made itself again on every step before, so it
    // is the newer one and runs second; passed over in quiet steps, it must keep that place.
    auto order = [](bool quiet) {
        TestWorld w(quietArt(R"({"frames": 24, "layers": [{"spans": [{"graphic": "box"}]}]})"));
        Stage& s = w.stage();
        s.setFrameRate(25);
        s.start();
        std::vector<std::string> log;
        std::function<void()> look = [&] {
            if (s.now() >= 1000) log.push_back("poll");
            else s.poll(40, look, [&] { return 1000.0 - Stage::kDueToleranceMs; });
        };
        s.poll(40, look, [&] { return 1000.0 - Stage::kDueToleranceMs; });
        s.after(1000, [&] { log.push_back("timer"); });
        for (int n = 1; n <= 30; ++n) {
            if (!quiet) s.post([] {});  // no step is quiet
            s.advanceTo(w.clock() + 40.0 * n);
        }
        return log;
    };
    EXPECT_EQ(order(false), (std::vector<std::string>{"timer", "poll"}));
    EXPECT_EQ(order(true), order(false));
}

TEST(StageQuiet, APieceMovingUnseenIsWhereSteppingWouldHaveLeftIt) {
    const std::string art = R"({"graphics": {"box": {"shapes": [{"rect": [0, 0, 10, 10], "fill": "#ff0000"}]}},
      "clips": {"Spinner": {"frames": 30, "layers": [{"spans": [{"frames": [1, 30], "graphic": "box", "tween": true,
                                                     "keys": [{"frame": 30, "rotation": 290, "x": 40}]}]}]},
        "Root": {"layers": [{"spans": [{"clip": "Spinner", "name": "s", "visible": false}]}]}}})";
    auto drawnAfter = [&](int steps, bool quiet) {
        TestWorld w(art);
        w.stage().start();
        for (int n = 0; n < steps; ++n) {
            if (!quiet) w.stage().post([] {});  // no step is quiet
            w.step();
        }
        // Shown between steps, as a press would show it, and drawn before the next step.
        w.at("s").setVisible(true);
        DrawList list;
        w.stage().collectDrawList(list);
        EXPECT_EQ(list.items.size(), 1u);
        return list.items.empty() ? Matrix{} : list.items[0].world;
    };
    for (int steps : {5, 29, 47}) {
        const Matrix a = drawnAfter(steps, true), b = drawnAfter(steps, false);
        EXPECT_EQ(std::tie(a.a, a.b, a.c, a.d, a.tx, a.ty), std::tie(b.a, b.b, b.c, b.d, b.tx, b.ty)) << steps << " steps";
    }
}

// -- the label guard ------------------------------------------------------------------------

const char* kScreensArt = R"({
  "clips": {
    "Ticker": {"frames": 3, "screen": "page4", "actions": {"3": ["call tick", "stop"]}},
    "Inner": {"frames": 3, "actions": {"3": ["call innerTick", "stop"]}},
    "Holder": {"screen": "page4", "layers": [{"spans": [{"clip": "Inner", "name": "inner"}]}]},
    "Root": {"frames": 3, "labels": {"2": "menupage", "3": "page4"}, "actions": {"1": ["stop"]},
             "layers": [{"spans": [{"frames": [1, 3], "clip": "Ticker", "name": "t"}]},
                        {"spans": [{"frames": [1, 3], "clip": "Holder", "name": "h"}]}]}}})";

TEST(StageLabelGuard, TimedStepsOfALeftScreenFallSilent) {
    TestWorld w(kScreensArt, {"tick", "innerTick"});
    w.stage().start();
    w.root().goToAndStop("page4");
    int ran = 0;
    // Registered before the 100 ms step and due after the screen changes. At 200 ms only the
    // shorter one has run, hence the count of 1.
    w.stage().afterOnScreen("page4", 500, [&] { ++ran; });
    w.stage().afterOnScreen("page4", 100, [&] { ++ran; });
    w.runMs(200);
    EXPECT_EQ(ran, 1);
    w.root().goToAndStop("menupage");
    // Brings the total to about 600 ms, past the 500 ms due time, while the root stands on
    // `menupage`. The label is compared when the timer fires, not only when it is made.
    w.runMs(400);
    EXPECT_EQ(ran, 1) << "the timer still fires, but its step does nothing";
    EXPECT_EQ(w.stage().pendingTimers(), 0u);
}

TEST(StageLabelGuard, CallsOfAClipThatBelongsToAScreenRunOnlyThere) {
    struct Case {
        const char* screen;
        std::vector<std::string> calls;
    };
    // Both clips stay in place over root frames 1 to 3, so on `menupage` they play and reach their
    // scripted frame too. The empty list there comes from the guard, not from missing clips.
    const Case cases[] = {{"page4", {"tick", "innerTick"}}, {"menupage", {}}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.screen);
        TestWorld w(kScreensArt, {"tick", "innerTick"});
        w.stage().start();
        w.root().goToAndStop(k.screen);
        // Going from frame 1 to the calls on frame 3 takes two steps, and three leave one to
        // spare. The clips stop on frame 3, so no call is made twice.
        w.step(3);
        EXPECT_EQ(w.calls, k.calls) << "a nested clip inherits the screen of its holder";
    }
}

TEST(StageScreen, ScreenLabelIsTheRootsCurrentLabel) {
    TestWorld w(kScreensArt, {"tick", "innerTick"});
    w.stage().start();
    // Frame 1 of the root has no label, and the stage reports that as an empty text.
    EXPECT_EQ(w.stage().screenLabel(), "");
    w.root().goToAndStop("page4");
    EXPECT_EQ(w.stage().screenLabel(), "page4");
}

TEST(StageDrawing, DrawListHasVisiblePiecesWithCombinedAlphaInOrder) {
    TestWorld w(kRoutingArt);
    w.stage().start();
    // Alpha is set on the holder, not on the box inside it, so the value found in the list must
    // have been multiplied down from the parent.
    w.at("nest").setAlpha(0.5f);
    DrawList list;
    w.stage().collectDrawList(list);
    // bg, under, glass, k1, k2, nest.inner, deaf.inner, under2 (ghost is hidden)
    ASSERT_EQ(list.items.size(), 8u);
    // The list runs from back to front, and only graphics are items: `nest` has no entry of its
    // own, its child's box does. That box is item 5, with alpha 0.5 * 1 and its place summed from
    // the parents, 600 + 0. `glass` is listed although it takes no input.
    EXPECT_EQ(list.items[0].graphic->name, "bg");
    EXPECT_FLOAT_EQ(list.items[5].alpha, 0.5f);
    EXPECT_FLOAT_EQ(list.items[5].world.tx, 600);
}

}  // namespace
}  // namespace ll
