// Tests of the arbitration between the mouse and touch: one pointer, the first finger only, and
// no doubled input from SDL's synthetic events.
#include "platform/desktop/pointer_arbiter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ll {
namespace {

// Events built as SDL hands them over; positions are window points (mouse) or fractions of the
// window (touch) of a 1280 x 800 window, so app units equal points.
SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    // SDL_Event is a union, and motion and button events are different members of it, so the type
    // decides which one is filled. A motion event leaves the button argument unused.
    if (type == SDL_MOUSEMOTION) {
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.which = which;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 1) {
    SDL_Event e{};
    e.type = type;
    // The device id goes in beside the finger id, since a finger is known by the pair. Cases that
    // don't care use device 1.
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = id;
    // SDL gives touch positions as fractions of the window, so 100 points across becomes 100 /
    // 1280 = 0.078125. The rounding in run() takes away what the float division leaves.
    e.tfinger.x = x / 1280;
    e.tfinger.y = y / 800;
    return e;
}

// Feeds the events and writes what came out, e.g. "down 10,20 move 30,20 up 30,20".
std::string run(PointerArbiter& arbiter, const std::vector<SDL_Event>& events) {
    // Window and drawable are both the size of the design area, so the scale is 1, there are no
    // bars, and the text shows the same numbers as the events.
    const ViewGeometry view = ViewGeometry::make(1280, 800, 1280, 800);
    std::string out;
    for (const SDL_Event& e : events) {
        auto action = arbiter.handle(e, view);
        // An event the arbiter ignores gives no action and leaves no trace in the text. That is
        // how a case proves that input was dropped: its expected string lacks it.
        if (!action) continue;
        const char* kind = action->kind == PointerAction::Kind::Down ? "down" : action->kind == PointerAction::Kind::Up ? "up" : "move";
        if (!out.empty()) out += ' ';
        // The inner parentheses matter: ' ' + std::to_string() makes a std::string first, which
        // kind can then be put in front of. Without them, kind + ' ' would move the char pointer
        // on by 32.
        out += kind + (' ' + std::to_string(int(std::lround(action->at.x))) + ',' + std::to_string(int(std::lround(action->at.y))));
    }
    return out;
}

// Each case is a whole sequence, because what an event does depends on which device holds the
// pointer at that moment. Comparing the full text checks the order, the positions and the absence
// of extra actions at once.
TEST(PointerArbiter, SequencesOfMouseAndTouch) {
    struct Case {
        const char* what;
        std::vector<SDL_Event> events;
        const char* expected;
    };
    const Case cases[] = {
        {"a mouse hovers, presses, drags and releases",
         {mouse(SDL_MOUSEMOTION, 5, 5), mouse(SDL_MOUSEBUTTONDOWN, 10, 20), mouse(SDL_MOUSEMOTION, 30, 20),
          mouse(SDL_MOUSEBUTTONUP, 30, 20)},
         "move 5,5 down 10,20 move 30,20 up 30,20"},
        {"only the left button presses",
         {mouse(SDL_MOUSEBUTTONDOWN, 10, 20, 0, SDL_BUTTON_RIGHT), mouse(SDL_MOUSEBUTTONUP, 10, 20, 0, SDL_BUTTON_RIGHT),
          mouse(SDL_MOUSEBUTTONDOWN, 10, 20, 0, SDL_BUTTON_MIDDLE)},
         ""},
        {"a touch, with the mouse copies SDL makes of it",
         {finger(SDL_FINGERDOWN, 7, 100, 200), mouse(SDL_MOUSEBUTTONDOWN, 100, 200, SDL_TOUCH_MOUSEID),
          finger(SDL_FINGERMOTION, 7, 150, 200), mouse(SDL_MOUSEMOTION, 150, 200, SDL_TOUCH_MOUSEID),
          finger(SDL_FINGERUP, 7, 150, 200), mouse(SDL_MOUSEBUTTONUP, 150, 200, SDL_TOUCH_MOUSEID)},
         "down 100,200 move 150,200 up 150,200"},
        {"a second finger is ignored while the first is down, and after it lifts",
         {finger(SDL_FINGERDOWN, 1, 100, 100), finger(SDL_FINGERDOWN, 2, 900, 500), finger(SDL_FINGERMOTION, 2, 910, 500),
          finger(SDL_FINGERMOTION, 1, 120, 100), finger(SDL_FINGERUP, 1, 120, 100), finger(SDL_FINGERMOTION, 2, 920, 500),
          finger(SDL_FINGERUP, 2, 920, 500)},
         "down 100,100 move 120,100 up 120,100"},
        {"a new finger after the first has lifted presses again",
         {finger(SDL_FINGERDOWN, 1, 100, 100), finger(SDL_FINGERUP, 1, 100, 100), finger(SDL_FINGERDOWN, 3, 50, 60),
          finger(SDL_FINGERUP, 3, 50, 60)},
         "down 100,100 up 100,100 down 50,60 up 50,60"},
        {"the same finger id on another touch device is another finger",
         {finger(SDL_FINGERDOWN, 1, 100, 100, 1), finger(SDL_FINGERMOTION, 1, 300, 300, 2), finger(SDL_FINGERUP, 1, 100, 100, 1)},
         "down 100,100 up 100,100"},
        {"touches made out of the mouse are the mouse again",
         {mouse(SDL_MOUSEBUTTONDOWN, 10, 10), finger(SDL_FINGERDOWN, 0, 10, 10, SDL_MOUSE_TOUCHID),
          finger(SDL_FINGERUP, 0, 10, 10, SDL_MOUSE_TOUCHID), mouse(SDL_MOUSEBUTTONUP, 10, 10)},
         "down 10,10 up 10,10"},
        {"a finger does not move the pointer unless it is down",
         {finger(SDL_FINGERMOTION, 4, 100, 100), finger(SDL_FINGERUP, 4, 100, 100)},
         ""},
        {"the mouse is ignored while a finger owns the pointer",
         {finger(SDL_FINGERDOWN, 1, 100, 100), mouse(SDL_MOUSEMOTION, 500, 500), mouse(SDL_MOUSEBUTTONDOWN, 500, 500),
          mouse(SDL_MOUSEBUTTONUP, 500, 500), finger(SDL_FINGERUP, 1, 100, 100)},
         "down 100,100 up 100,100"},
        {"a finger is ignored while the mouse button is down",
         {mouse(SDL_MOUSEBUTTONDOWN, 10, 10), finger(SDL_FINGERDOWN, 1, 100, 100), finger(SDL_FINGERUP, 1, 100, 100),
          mouse(SDL_MOUSEBUTTONUP, 12, 10)},
         "down 10,10 up 12,10"},
        {"a release without its press gives nothing",
         {mouse(SDL_MOUSEBUTTONUP, 10, 10), finger(SDL_FINGERUP, 1, 10, 10)},
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new arbiter for each case, so that a press left over from one cannot block the next.
        PointerArbiter arbiter;
        EXPECT_EQ(run(arbiter, c.events), c.expected);
        // Holds for the cases with ignored input too: the middle button that is pressed and not
        // released must not count as holding the pointer.
        EXPECT_FALSE(arbiter.isDown());
    }
}

// cancel() makes the Up that the device did not deliver, and frees the pointer for either device.
TEST(PointerArbiter, CancelEndsAPressThatLostItsRelease) {
    PointerArbiter arbiter;
    EXPECT_FALSE(arbiter.cancel()) << "nothing to end";
    // The returned text is dropped, as this call only brings the arbiter to the state wanted:
    // finger 1 down, last seen at 140,100.
    run(arbiter, {finger(SDL_FINGERDOWN, 1, 100, 100), finger(SDL_FINGERMOTION, 1, 140, 100)});
    auto up = arbiter.cancel();
    ASSERT_TRUE(up);
    EXPECT_EQ(up->kind, PointerAction::Kind::Up);
    // The made-up release lies at the last position of the drag, 140, not where the press began at
    // 100. The tolerance allows for the fraction of 1280 being a float.
    EXPECT_NEAR(up->at.x, 140, 1e-3);
    // The finger's late release is stale now, and the next press starts afresh.
    EXPECT_EQ(run(arbiter, {finger(SDL_FINGERUP, 1, 140, 100), mouse(SDL_MOUSEBUTTONDOWN, 5, 5)}), "down 5,5");
}

TEST(PointerArbiter, PositionsGoThroughTheLetterbox) {
    // A 2x wide window: 1000 x 400 points, the area centred with 180-point bars.
    const ViewGeometry view = ViewGeometry::make(1000, 400, 2000, 800);
    PointerArbiter arbiter;
    // handle() is called directly, since run() uses its own view without bars.
    auto down = arbiter.handle(mouse(SDL_MOUSEBUTTONDOWN, 500, 200), view);
    ASSERT_TRUE(down);
    // The height sets the scale: 400 / 800 = 0.5 points for each unit, so the area is 1280 * 0.5 =
    // 640 points wide and each bar (1000 - 640) / 2 = 180. The press at 500,200 is then (500 -
    // 180) / 0.5 = 640 across and 200 / 0.5 = 400 down, the middle of the design area.
    EXPECT_NEAR(down->at.x, 640, 1e-3);
    EXPECT_NEAR(down->at.y, 400, 1e-3);
}

}  // namespace
}  // namespace ll
