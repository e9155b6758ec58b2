// The art contract of the promotion: every piece, frame and place the code relies on, checked
// against the repository's art in the running game.
#include "promotion/advert_events.h"
#include "promotion/mobile.h"
#include "promotion/parental_gate.h"
#include "tests/shell/game_fixture.h"

namespace ll {
namespace {

using test::GameFixture;

// The index of a root child's layer, bottom first (-1 if the root has none by that name).
int depth(Stage& stage, const char* name) {
    std::vector<Clip*> kids = stage.root().children();
    for (size_t i = 0; i < kids.size(); ++i)
        if (kids[i]->name() == name) return int(i);
    return -1;
}

TEST(PromotionArt, ThePanelsPiecesFramesAndPlacesAreWhereTheCodeLooks) {
    GameFixture g;
    g.toStartScreen();
    Stage& stage = g.stage();
    Clip* panel = g.s.piece("ad_mc2");
    ASSERT_TRUE(panel);
    Clip* strip = panel->child("buttons_mc");
    ASSERT_TRUE(strip);
    EXPECT_FLOAT_EQ(strip->x(), Mobile::kFirstPageX);
    for (const char* name : {"close", "left_arrow", "right_arrow", "dots"}) EXPECT_TRUE(panel->child(name)) << name;
    EXPECT_EQ(panel->child("dots")->totalFrames(), 2);
    ASSERT_TRUE(strip->child("bg"));
    // Every slot shows on the screen on its page, in the panel's window.
    for (int n = 0; n < Mobile::TOTAL_GAMES; ++n) {
        SCOPED_TRACE(n);
        Clip* slot = strip->child("inside_" + std::to_string(n));
        ASSERT_TRUE(slot);
        const float pageShift = n < 6 ? 0 : Mobile::kSecondPageX - Mobile::kFirstPageX;
        const Point centre = slot->localToGlobal({0, 0});
        const float x = centre.x + pageShift;
        EXPECT_GT(x - Mobile::kPictureWidth / 2, 120);
        EXPECT_LT(x + Mobile::kPictureWidth / 2, 1160);
        EXPECT_GT(centre.y - Mobile::kPictureHeight / 2, 120);
        EXPECT_LT(centre.y + Mobile::kPictureHeight / 2, 680);
    }
    EXPECT_FALSE(strip->child("inside_11"));

    Clip* rate = g.s.piece("rate_mc");
    ASSERT_TRUE(rate);
    for (const char* name : {"rate", "later"}) EXPECT_TRUE(rate->child(name)) << name;

    Clip* gate = g.s.piece("gate_mc");
    ASSERT_TRUE(gate);
    for (int i = 1; i <= ParentalGate::kAsked; ++i) {
        Clip* word = gate->child("word" + std::to_string(i));
        ASSERT_TRUE(word);
        EXPECT_EQ(word->totalFrames(), 9);
    }
    for (int k = 1; k <= 9; ++k) EXPECT_TRUE(gate->child("key" + std::to_string(k))) << k;
    ASSERT_TRUE(gate->child("gate_dots"));
    EXPECT_EQ(gate->child("gate_dots")->totalFrames(), ParentalGate::kAsked + 1);
    ASSERT_TRUE(gate->child("gate_close"));

    Clip* loading = g.s.piece("Loading");
    ASSERT_TRUE(loading);
    EXPECT_GE(loading->totalFrames(), AdvertEvents::kLoadingEnd);
    EXPECT_FALSE(loading->isPlaying()) << "its frame 1 stops it";

    // Every control a child or a grown-up presses is at least 96 units across.
    for (Clip* c : {panel->child("close"), panel->child("left_arrow"), panel->child("right_arrow"), rate->child("rate"),
                    rate->child("later"), gate->child("key1"), gate->child("gate_close")}) {
        SCOPED_TRACE(c->path());
        EXPECT_GE(c->bounds().width(), 96);
        EXPECT_GE(c->bounds().height(), 96);
    }

    // Over the drag cursor, under the exit panel; the gate over the panels it guards.
    g.s.tap("playbut");  // the lesson pages hold the drag cursor; the menu holds the rate button
    g.s.wait(std::chrono::milliseconds(1200));
    EXPECT_TRUE(g.s.piece("rateBtn"));
    EXPECT_GE(g.s.piece("rateBtn")->bounds().width(), 96);
    EXPECT_LT(depth(stage, "ad_mc2"), depth(stage, "rate_mc"));
    EXPECT_LT(depth(stage, "rate_mc"), depth(stage, "gate_mc"));
    EXPECT_LT(depth(stage, "gate_mc"), depth(stage, "mcExitAnim"));
    g.s.tap("Mc1");
    g.s.wait(std::chrono::milliseconds(1500));
    ASSERT_GE(depth(stage, "dragMc"), 0);
    EXPECT_LT(depth(stage, "dragMc"), depth(stage, "ad_mc2"));
    EXPECT_LT(depth(stage, "dragMc"), depth(stage, "Loading"));
}

}  // namespace
}  // namespace ll
