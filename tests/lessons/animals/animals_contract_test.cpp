// The animal lesson's art contract: every piece, frame, label, sound frame and stop that the
// lesson drives on "page3" is checked against the art as the game loads it, and the animation
// clips' timelines against the turn table, so that a regenerated or edited art file cannot drift
// from the code unnoticed.
#include "lessons/animals/animal_tables.h"
#include "tests/support/lesson_art.h"

#include <cmath>

namespace ll {
namespace {

using namespace animals;

struct AnimalArt : test::LessonArt {
    static const Placement* placement(const ClipDef* clip, int frame, std::string_view name) {
        return clip ? LessonArt::placement(*clip, frame, name) : nullptr;
    }
    static const ClipDef* onPage(const char* name) { return onScreen(kPage, name); }
    static float restX(const ClipDef* clip, int frame, const char* name) {
        const Placement* p = placement(clip, frame, name);
        return p && !p->keys.empty() ? p->keys.front().transform.x : -99999;
    }
};

TEST_F(AnimalArt, LoadsWithTheGamesOperations) {
    for (const std::string& e : errors) ADD_FAILURE() << e;
    ASSERT_TRUE(library);
}

TEST_F(AnimalArt, ThePanelHoldsEachGamesPiecesOnItsOwnFrame) {
    ASSERT_TRUE(library);
    const ClipDef* panel = onPage("panelMc3");
    ASSERT_NE(panel, nullptr);
    std::vector<PanelPiece> pieces = {
        {2, "Modelk", 2},   {2, "drmMs", 2},   {2, "drmMS2", 2},  {2, "boxMc", 0},   {2, "v1", 0},       {2, "v2", 0},
        {2, "v3", 0},       {2, "v4", 0},      {3, "Modelk1", 2}, {3, "drmMsr", 5},  {3, "drmMSr2", 2},  {3, "iconMc1", 14},
        {3, "ic2", 2},      {3, "ic22", 0},    {3, "NextButM", 3},
    };
    for (int n = 1; n <= kPieces; ++n) pieces.push_back({2, numbered("bb", n), 0});
    ASSERT_NO_FATAL_FAILURE(expectPanelPieces(panel, pieces));
    EXPECT_NE(child(child(panel, 2, "drmMS2"), 2, "nextBut5"), nullptr);
    EXPECT_NE(child(child(panel, 3, "drmMSr2"), 2, "nextBut6"), nullptr);
    // The stage: the basket on its frame 1, the holder of the four animals on its frame 2.
    const ClipDef* stage = child(panel, 3, "ic2");
    const ClipDef* basket = child(stage, 1, "tin1");
    const ClipDef* holder = child(stage, 2, "tin2");
    ASSERT_NE(basket, nullptr);
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(child(stage, 2, "tin1"), nullptr);
    EXPECT_EQ(child(stage, 1, "tin2"), nullptr);
    EXPECT_EQ(basket->frameCount, 2);
    EXPECT_GE(holder->frameCount, kTurns);
    for (int k = 1; k <= 3; ++k) {
        const ClipDef* mark = child(child(panel, 3, "ic22"), 1, numbered("itm", k));
        ASSERT_NE(mark, nullptr) << k;
        EXPECT_EQ(mark->frameCount, 2);
    }
    // The places the code slides pieces back to are where the art puts them.
    EXPECT_FLOAT_EQ(restX(panel, 3, "iconMc1"), kTrayX);
    EXPECT_FLOAT_EQ(restX(panel, 2, "Modelk"), kGuideFigureX);
    EXPECT_FLOAT_EQ(restX(panel, 3, "Modelk1"), kGuideFigureX);
}

TEST_F(AnimalArt, TheViewerHoldsTwoBoxesOfSixPagesWithThreePlacesEach) {
    ASSERT_TRUE(library);
    const ClipDef* viewer = child(onPage("panelMc3"), 2, "boxMc");
    const ClipDef* box = child(viewer, 1, "boxMc1");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(child(viewer, 1, "boxMc2"), box) << "two instances of one clip";
    EXPECT_FLOAT_EQ(placement(viewer, 1, "boxMc1")->keys.front().transform.x, kHomeX);
    EXPECT_FLOAT_EQ(placement(viewer, 1, "boxMc1")->keys.front().transform.y, kHomeY);
    EXPECT_NE(placement(viewer, 1, "boxMc2")->keys.front().transform.x, kHomeX) << "the second box waits out of view";
    ASSERT_EQ(box->frameCount, kBoxFrames);
    std::map<int, std::vector<std::string>> expected;
    for (int p = 1; p <= kViewerPages; ++p) expected[p] = {"stop"};
    expected[7] = {"goto 1"};
    EXPECT_EQ(actions(*box), expected);
    for (int n = 1; n <= kPieces; ++n) {
        SCOPED_TRACE(n);
        for (int p = 1; p <= kBoxFrames; ++p) {
            const ClipDef* place = child(box, p, numbered("b", n));
            EXPECT_EQ(place != nullptr, p == pageOf(n)) << "on page " << p;
            if (place) {
                EXPECT_EQ(place->frameCount, 2);
                EXPECT_EQ(actions(*place)[1], std::vector<std::string>{"stop"});
            }
        }
    }
}

TEST_F(AnimalArt, EveryAnimationClipFollowsItsTurnsRow) {
    ASSERT_TRUE(library);
    const ClipDef* holder = child(child(onPage("panelMc3"), 3, "ic2"), 2, "tin2");
    ASSERT_NE(holder, nullptr);
    for (int n = 1; n <= kTurns; ++n) {
        SCOPED_TRACE(n);
        const TurnRow& row = kTurnRows[n - 1];
        const ClipDef* clip = child(holder, n, "a1");
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->screen, kPage);
        EXPECT_EQ(clip->frameCount, row.stops[6]);
        // Stretch k + 1 plays from the label "a<k>" on the frame after stretch k's stop, and no later
        // than its first cue.
        std::map<std::string, int> labels;
        for (int k = 1; k <= 6; ++k) labels[numbered("a", k)] = row.stops[k - 1] + 1;
        EXPECT_EQ(clip->labels, labels);
        std::map<int, std::vector<std::string>> expected;
        expected[1].push_back("stop");
        for (const AnimationCue& c : kAnimationCues) expected[c.frame].push_back(std::string("call ") + c.cue);
        const char* calls[7] = {kPartCalls[0], kPartCalls[1], kPartCalls[2], kPartCalls[3], kPartCalls[4], row.trayStep,
                                row.endStep};
        for (int k = 0; k < 7; ++k) {
            expected[row.stops[k]].push_back("stop");
            expected[row.stops[k]].push_back(std::string("call ") + calls[k]);
        }
        EXPECT_EQ(actions(*clip), expected);
        // Every stretch has its cue frames inside it.
        int start = 2;
        for (int k = 0; k < 7; ++k) {
            bool cue = false;
            for (const AnimationCue& c : kAnimationCues) cue = cue || (c.frame >= start && c.frame <= row.stops[k]);
            EXPECT_TRUE(cue) << "stretch " << k + 1;
            start = row.stops[k] + 1;
        }
    }
}

TEST_F(AnimalArt, TheRootHoldsTheTraceGuideTheDropTargetAndTheCarriedThings) {
    ASSERT_TRUE(library);
    const ClipDef* guide = onPage("dragarr3");
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->frameCount, kGuideFrames);
    EXPECT_EQ(child(guide, 1, "arrowhit1"), nullptr);
    for (int f = 2; f <= kGuideFrames; ++f) {
        SCOPED_TRACE(f);
        const Placement* start = placement(guide, f, "arrowhit1");
        const Placement* end = placement(guide, f, "arrowhit4");
        ASSERT_NE(start, nullptr);
        ASSERT_NE(end, nullptr);
        EXPECT_NE(arrowOfGuideFrame(f), nullptr);
        // Far enough apart that touching the start never touches the end too (checkpoints of
        // 80, the cursor's hit area of 28).
        const Transform& a = start->keys.front().transform;
        const Transform& b = end->keys.front().transform;
        EXPECT_GT(std::max(std::abs(a.x - b.x), std::abs(a.y - b.y)), 80 + 28);
    }
    const ClipDef* target = onPage("roundMc");
    ASSERT_NE(target, nullptr);
    EXPECT_GE(target->frameCount, lastTarget(kTurns));
    for (int f = 1; f <= target->frameCount; ++f) EXPECT_NE(child(target, f, "hitS"), nullptr) << f;
    // Something to carry on each of the lesson's cursor frames.
    const ClipDef* cursor = onPage("dragMc");
    ASSERT_NE(cursor, nullptr);
    std::vector<int> frames;
    for (int f = 26; f <= 53; ++f) frames.push_back(f);
    for (int f : {57, 58, 59}) frames.push_back(f);
    for (int f : frames) EXPECT_GT(shownOn(*cursor, f), 0) << "cursor frame " << f << " shows nothing";
}

}  // namespace
}  // namespace ll
