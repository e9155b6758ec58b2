// Scenarios of the show-me hand on the lesson pages, played through pointer events: a tap, a
// trace and a drag shown after the wait, along their paths, gone on a press, changing nothing;
// the waits and their reset by presses; a wrong try answered, twice bringing the hand at once,
// never during a praise; the hand gone with the page.
#include "tests/shell/game_fixture.h"
#include "platform/players/lesson_player.h"

#include <cmath>
#include <string>
#include <vector>

namespace ll {
namespace {

using namespace std::chrono_literals;
using test::GameFixture;

constexpr double kFrameMs = 1000.0 / 24;
// A point of the page that no piece of an activity takes: below the middle of the panel.
constexpr Point kNeutral{640, 790};

float distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

// How far `p` lies from the polyline `path`.
float offPath(Point p, const std::vector<Point>& path) {
    float best = distance(p, path.front());
    for (size_t i = 1; i < path.size(); ++i) {
        const Point a = path[i - 1], b = path[i];
        const float len2 = (b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y);
        float t = len2 > 0 ? ((p.x - a.x) * (b.x - a.x) + (p.y - a.y) * (b.y - a.y)) / len2 : 0;
        t = std::fmax(0, std::fmin(1, t));
        best = std::fmin(best, distance(p, {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}));
    }
    return best;
}

// A lesson page after its intro, entered as the menu enters it (the later lessons open only once
// the earlier are finished; here the root goes to the page at once).
struct Page {
    GameFixture g;
    LessonPlayer p{g.s, g.stage(), "dragarr4", {25, 54}};

    explicit Page(const char* label) {
        g.toMenu();
        g.stage().root().goToAndStop(label);
        g.s.wait(1500ms);
        g.s.expectLabel(label);
    }
    Clip* hand() { return g.s.piece("handMc"); }
    bool handShown() {
        Clip* h = hand();
        return h && h->visible();
    }
    Point centre(const char* name) {
        Clip* c = g.s.piece(name);
        return c ? c->bounds().centre() : Point{-1, -1};
    }
    Point origin(const std::string& path) {
        Clip* c = g.s.piece(path);
        return c ? c->localToGlobal({0, 0}) : Point{-1, -1};
    }
    // Runs frame by frame while the hand shows (at most `limitMs`), gathering where its fingertip
    // pressed, and the frame its see-through piece showed there (0: none shown).
    std::vector<Point> pressesOfShowing(double limitMs = 8000, std::vector<int>* ghost = nullptr) {
        std::vector<Point> pressed;
        for (double t = 0; handShown() && t < limitMs; t += kFrameMs) {
            if (hand()->currentFrame() == 2) {
                pressed.push_back({hand()->x(), hand()->y()});
                Clip* g1 = hand()->child("handGhost");
                if (ghost) ghost->push_back(g1 && g1->visible() ? g1->currentFrame() : 0);
            }
            g.s.wait(Scenario::Millis(kFrameMs));
        }
        return pressed;
    }
    // Waits until the hand shows, at most `limitMs`; returns how long that took.
    double untilShown(double limitMs) {
        double t = 0;
        for (; !handShown() && t < limitMs; t += kFrameMs) g.s.wait(Scenario::Millis(kFrameMs));
        return t;
    }
};

// What the showing may not touch: the frame, place, look and input of every named piece of the
// page but the hand itself (the frame of a clip that plays by itself aside).
std::string stateOfPieces(const Clip& clip) {
    std::string out;
    for (const Clip* c : clip.children()) {
        if (c->name() == "handMc" || c->name().empty()) continue;
        out += c->name() + ":" + (c->isPlaying() ? "" : std::to_string(c->currentFrame())) + "," + std::to_string(int(c->x())) + "," +
               std::to_string(int(c->y())) + (c->visible() ? "v" : "h") + (c->buttonMode() ? "b" : "") +
               (c->mouseEnabled() ? "m" : "") + "[" + stateOfPieces(*c) + "]";
    }
    return out;
}

TEST(ShowMeHand, ShowsEachKindOfMoveAfterTheWaitAlongItsPathAndChangesNothing) {
    struct Case {
        const char* what;
        const char* page;
        std::function<bool(Page&)> toMove;            // up to the move, the page waiting for it
        std::function<std::vector<Point>(Page&)> path;  // where the hand must press, start to end
        bool along;                                   // every press lies on the path (a trace)
        int ghost;                                    // the see-through piece's frame while pressed (0: none)
    };
    const Case cases[] = {
        {"a tap on the open sheet button", "page4",
         [](Page& t) { return t.p.press("things7") && t.p.waitUntilLive("itemM1"); },
         [](Page& t) { return std::vector<Point>{t.centre("itemM1")}; }, false, 0},
        {"a trace along the armed stroke", "page4",
         [](Page& t) { return t.p.press("things7") && t.p.press("itemM1") && t.p.waitUntilArmed(); },
         [](Page& t) {
             std::vector<Point> path{t.origin("dragarr4.arrowhit1")};
             for (int i = 1; t.g.s.piece("dragarr4.way" + std::to_string(i)); ++i)
                 path.push_back(t.origin("dragarr4.way" + std::to_string(i)));
             path.push_back(t.origin("dragarr4.arrowhit4"));
             return path;
         },
         true, 0},
        {"a drag of a picture to its place", "page1",
         [](Page& t) { return t.p.press("things2") && t.p.waitUntilLive("a1"); },
         [](Page& t) { return std::vector<Point>{t.centre("a1"), t.centre("b1")}; }, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Page t(c.page);
        ASSERT_TRUE(c.toMove(t)) << t.p.failure();
        t.g.s.tapAt(kNeutral);  // the wait starts over from this press
        t.g.s.wait(5900ms);
        EXPECT_FALSE(t.handShown()) << "before the wait is over";
        const std::vector<Point> path = c.path(t);
        if (c.along) {
            EXPECT_GE(path.size(), 3u) << "the stroke's way points";
        }
        const std::string before = stateOfPieces(t.g.stage().root());
        const size_t sounds = t.g.player().sound().log().size();
        EXPECT_LE(t.untilShown(300), 200) << "6 s after the last press";
        std::vector<int> ghost;
        const std::vector<Point> pressed = t.pressesOfShowing(8000, &ghost);
        EXPECT_FALSE(t.handShown()) << "a showing ends by itself";
        for (int f : ghost) EXPECT_EQ(f, c.ghost) << "a drag carries a see-through picture of its piece, nothing else does";
        ASSERT_FALSE(pressed.empty());
        EXPECT_LT(distance(pressed.front(), path.front()), 2) << "it presses where the move starts";
        EXPECT_LT(distance(pressed.back(), path.back()), 2) << "and lifts where it ends";
        for (Point p : pressed) EXPECT_TRUE(!c.along || offPath(p, path) < 3) << "on the stroke at " << p.x << ", " << p.y;
        EXPECT_EQ(stateOfPieces(t.g.stage().root()), before) << "the hand moves nothing but itself";
        // and plays nothing but the screen's prompt again (a line of the voice, if it has one)
        const auto& log = t.g.player().sound().log();
        for (size_t i = sounds; i < log.size(); ++i)
            if (log[i].kind == RecordingSound::Entry::Kind::Play) {
                EXPECT_EQ(log[i].asset.rfind("voice/", 0), 0u) << log[i].asset;
            }
        EXPECT_TRUE(t.g.s.piece("handMc")->mouseEnabled() == false) << "and takes no input";
    }
}

TEST(ShowMeHand, EveryActivityOfEveryLessonSaysItsFirstMove) {
    struct Case {
        const char* page;
        const char* activity;
        const char* first;  // what the hand presses first, once the activity waits
    };
    const Case cases[] = {
        {"page4", "things7", "itemM1"},  {"page4", "things8", "itemS1"},  {"page2", "things3", "iconMc"},
        {"page2", "things4", "greenMc1"}, {"page3", "things5", "iconMc1"}, {"page3", "things6", "bb1"},
        {"page1", "things1", "Num1"},     {"page1", "things2", "a1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.page) + " " + c.activity);
        Page t(c.page);
        ASSERT_TRUE(t.p.press(c.activity)) << t.p.failure();
        EXPECT_LT(t.untilShown(10000), 10000) << "the hand comes once the activity waits";
        const std::vector<Point> pressed = t.pressesOfShowing();
        ASSERT_FALSE(pressed.empty());
        Clip* first = t.g.s.piece(c.first);
        ASSERT_NE(first, nullptr);
        EXPECT_TRUE(first->bounds().contains(pressed.front())) << "on " << c.first;
    }
}

TEST(ShowMeHand, WaitsSixSecondsThenSixThenTwentyAndEveryPressStartsTheWaitOver) {
    Page t("page4");
    ASSERT_TRUE(t.p.press("things7") && t.p.waitUntilLive("itemM1")) << t.p.failure();
    t.g.s.tapAt(kNeutral);
    t.g.s.wait(4000ms);
    t.g.s.tapAt(kNeutral);  // a press before the hand came: 6 s from here
    t.g.s.wait(5900ms);
    EXPECT_FALSE(t.handShown());
    EXPECT_LE(t.untilShown(300), 200);
    t.pressesOfShowing();
    // The second showing 6 s after the first ended, the third 20 s after that.
    for (double wait : {6000.0, 20000.0}) {
        SCOPED_TRACE(wait);
        t.g.s.wait(Scenario::Millis(wait - 200));
        EXPECT_FALSE(t.handShown());
        EXPECT_LE(t.untilShown(400), 300);
        t.pressesOfShowing();
    }
    // A press while it shows takes it away at once, and the wait is the long one still.
    t.g.s.wait(20000ms);
    EXPECT_LE(t.untilShown(400), 300);
    t.g.s.wait(500ms);
    t.g.s.pressAt(kNeutral);
    EXPECT_FALSE(t.handShown()) << "gone the moment the finger goes down";
    t.g.s.releaseAt(kNeutral);
    t.g.s.wait(19000ms);
    EXPECT_FALSE(t.handShown());
}

TEST(ShowMeHand, ItsWaitLeavesThePageAtRestAndItStillComesOnTime) {
    // The hand looks at the page every frame, but a look that only waits changes nothing: the
    // steps of a page at rest stay quiet (a window sleeps through them) until it is due.
    Page t("page4");
    ASSERT_TRUE(t.p.press("things7") && t.p.waitUntilLive("itemM1")) << t.p.failure();
    t.g.s.wait(3000ms);
    // The page's idle loops stopped (the guide's, the sun's, the clouds'), only the hand's look is left.
    std::function<void(Clip&)> stopAll = [&](Clip& c) {
        c.stop();
        for (Clip* child : c.children()) stopAll(*child);
    };
    for (Clip* child : t.g.stage().root().children()) stopAll(*child);
    t.g.s.tapAt(kNeutral);  // 6 s from here
    t.g.s.wait(500ms);
    int quiet = 0, steps = 0;
    for (; steps < 5 * 24; ++steps) {
        quiet += t.g.stage().quietSteps(1) == 1;
        t.g.s.wait(Scenario::Millis(kFrameMs));
    }
    EXPECT_EQ(quiet, steps);
    t.g.s.wait(400ms);
    EXPECT_FALSE(t.handShown());
    EXPECT_LE(t.untilShown(300), 200);
}

TEST(ShowMeHand, TakesNoInputAPressOnThePieceUnderItReachesThePiece) {
    Page t("page4");
    ASSERT_TRUE(t.p.press("things7") && t.p.waitUntilLive("itemM1")) << t.p.failure();
    t.g.s.wait(6200ms);
    ASSERT_TRUE(t.handShown());
    t.g.s.wait(1000ms);  // pressing on the button now
    t.g.s.tapAt(t.centre("itemM1"));
    EXPECT_FALSE(t.handShown());
    t.g.s.wait(100ms);
    EXPECT_FALSE(t.g.s.piece("itemM1")->mouseEnabled()) << "the sheet opened";
}

TEST(ShowMeHand, AWrongColourTapShakesWithTheErrorCueTwiceBringsTheHandAtOnceTowardsTheColourAsked) {
    Page t("page2");
    ASSERT_TRUE(t.p.press("things4") && t.p.waitUntilLive("greenMc1")) << t.p.failure();
    Clip* violet = t.g.s.piece("violet1");
    ASSERT_NE(violet, nullptr);
    t.g.s.markSounds();
    t.g.s.tapAt(t.centre("violet1"));
    t.g.s.expectSoundCount("wrong", 1);
    t.g.s.wait(Scenario::Millis(3 * kFrameMs));
    EXPECT_NE(violet->look().shake.x, 0) << "it shakes";
    EXPECT_FALSE(t.handShown()) << "one wrong try is answered by the shake alone";
    t.g.s.wait(600ms);
    EXPECT_EQ(violet->look().shake.x, 0) << "and comes to rest";
    EXPECT_EQ(violet->currentFrame(), 1) << "it is not found";
    t.g.s.tapAt(t.centre("violet1"));
    t.g.s.wait(Scenario::Millis(kFrameMs));
    EXPECT_TRUE(t.handShown()) << "the second brings the hand at once";
    const std::vector<Point> pressed = t.pressesOfShowing();
    ASSERT_FALSE(pressed.empty());
    EXPECT_LT(distance(pressed.front(), t.centre("greenMc1")), 2) << "to a thing of the colour asked";
    // A tap on the colour asked is found, with no shake.
    t.g.s.markSounds();
    t.g.s.tapAt(t.centre("greenMc1"));
    t.g.s.wait(Scenario::Millis(2 * kFrameMs));
    t.g.s.expectSoundCount("wrong", 0);
    t.g.s.expectSoundCount("correct", 1);
    EXPECT_EQ(t.g.s.piece("greenMc1")->look().shake.x, 0);
}

TEST(ShowMeHand, TwoWrongDropsBringTheHandAtOnceButNeverDuringThePraise) {
    Page t("page1");
    ASSERT_TRUE(t.p.press("things2") && t.p.waitUntilLive("a1")) << t.p.failure();
    auto drop = [&](const char* picture, const char* place) {
        t.p.drag(t.centre(picture), t.centre(place));
        t.g.s.wait(Scenario::Millis(kFrameMs));
    };
    drop("a1", "b2");
    EXPECT_FALSE(t.handShown());
    drop("a1", "b2");
    EXPECT_TRUE(t.handShown()) << "a second wrong try in a row";
    t.g.s.wait(200ms);
    drop("a1", "b1");
    drop("a2", "b2");
    drop("a3", "b3");
    ASSERT_EQ(t.g.s.piece("drmMk")->currentFrame(), 2) << "the praise after the third";
    drop("a4", "b5");
    drop("a4", "b5");
    EXPECT_FALSE(t.handShown()) << "nothing is shown while the praise runs";
    t.g.s.wait(2700ms);
    drop("a4", "b5");
    drop("a4", "b5");
    EXPECT_TRUE(t.handShown()) << "after it";
}

TEST(ShowMeHand, LeavingThePageTakesTheHandWithItAndTheNextVisitStartsWithout) {
    Page t("page4");
    ASSERT_TRUE(t.p.press("things7") && t.p.waitUntilLive("itemM1")) << t.p.failure();
    t.g.s.wait(6200ms);
    ASSERT_TRUE(t.handShown());
    t.g.s.tap("menuBut4");
    t.g.s.wait(300ms);
    t.g.s.expectLabel("menupage");
    EXPECT_EQ(t.g.s.piece("handMc"), nullptr);
    t.g.openLesson("Mc1");
    EXPECT_FALSE(t.handShown());
    t.g.s.wait(10000ms);
    EXPECT_FALSE(t.handShown()) << "no activity open: the page waits for nothing of it";
}

}  // namespace
}  // namespace ll
