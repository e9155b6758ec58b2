// The colour lesson's art contract: every piece, frame, sound frame and step that the lesson
// drives is checked against the art as the game loads it, and the art's timelines against the
// colour and family tables, so that a regenerated or edited art file cannot drift from the code
// unnoticed.
#include "lessons/colours/colour_tables.h"
#include "tests/support/lesson_art.h"

#include <map>
#include <set>

namespace ll {
namespace {

using namespace colours;

struct ColourArt : test::LessonArt {
    static int page2() { return root().frameOf("page2"); }
    static const ClipDef* onPage(const char* name) { return onScreen("page2", name); }
    static const ClipDef* panel() { return onPage(kPanel); }
    // Where a piece placed on `frame` of `clip` sits: its first key's position.
    static Point at(const ClipDef& clip, int frame, std::string_view name) {
        const Placement* p = placement(clip, frame, name);
        return p ? Point{p->keys.front().transform.x, p->keys.front().transform.y} : Point{1e6f, 1e6f};
    }
};

TEST_F(ColourArt, LoadsWithTheGamesOperations) {
    for (const std::string& e : errors) ADD_FAILURE() << e;
    ASSERT_TRUE(library);
}

TEST_F(ColourArt, ThePanelHoldsEachActivitysPiecesOnItsOwnFrame) {
    ASSERT_TRUE(library);
    ASSERT_NE(panel(), nullptr);
    std::vector<PanelPiece> pieces = {
        {2, "Modelk", 2},  {2, "iconMc", 2},  {2, "drmM", kPraisePromptFrame}, {2, "roundMc", 0},
        {2, "drmMS1", 2},  {3, "Modelk1", 2}, {3, "drmMs", kFindPraiseFrame},  {3, "drmMsk", 10},
        {3, "drmMS2", 2},
    };
    for (const ColourRow& r : kColours) pieces.push_back({2, r.picture, kPictureFrames});
    for (int f = 1; f <= int(kFamilies.size()); ++f)
        for (int n = 1; n <= 4; ++n) {
            pieces.push_back({3, itemName(f, n), 0});
            pieces.push_back({3, companionName(f, n), 0});
        }
    ASSERT_NO_FATAL_FAILURE(expectPanelPieces(panel(), pieces));
    EXPECT_NE(child(child(panel(), 2, "drmMS1"), 2, "nextBut3"), nullptr);
    EXPECT_NE(child(child(panel(), 3, "drmMS2"), 2, "nextBut4"), nullptr);
    // The prompts and the companions take no presses: a tap goes through to what lies beneath.
    for (const char* quiet : {"drmM", "drmMs", "drmMsk", "roundMc"}) EXPECT_FALSE(placement(*panel(), 0, quiet)->mouseEnabled) << quiet;
    EXPECT_FALSE(placement(*panel(), 3, "v1")->mouseEnabled);
    // The places the code slides pieces to are where the art puts them.
    EXPECT_FLOAT_EQ(at(*panel(), 2, "iconMc").x, kBrushButtonX);
    EXPECT_FLOAT_EQ(at(*panel(), 2, "Modelk").x, kGuideFigureX);
}

TEST_F(ColourArt, EveryColourPictureCallsItsCueAndItsRewardStepFromTheTablesFrames) {
    ASSERT_TRUE(library);
    for (const ColourRow& r : kColours) {
        SCOPED_TRACE(r.picture);
        const ClipDef* clip = child(panel(), 2, r.picture);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->screen, "page2") << "the label guard of its calls";
        std::map<int, std::vector<std::string>> expected = {
            {1, {"stop"}}, {2, {"stop"}}, {r.eatFrame, {"call eatsound"}}, {kPictureFrames, {"stop", std::string("call ") + r.rewardStep}}};
        EXPECT_EQ(actions(*clip), expected);
    }
}

TEST_F(ColourArt, EveryRewardMarkIsOneOfTheFourKindsWithItsCueAndStop) {
    ASSERT_TRUE(library);
    const ClipDef* marks = child(panel(), 2, "roundMc");
    ASSERT_NE(marks, nullptr);
    std::set<std::string> seen;
    for (const ColourRow& r : kColours) {
        SCOPED_TRACE(r.mark);
        seen.insert(r.mark);
        const ClipDef* mark = child(marks, 1, r.mark);
        ASSERT_NE(mark, nullptr);
        const RewardMark& kind = kRewardMarks[size_t(std::stoi(std::string(r.mark).substr(3)) - 1) % kRewardMarks.size()];
        EXPECT_EQ(mark->screen, "page2");
        EXPECT_EQ(mark->frameCount, kind.lastFrame);
        std::map<int, std::vector<std::string>> expected = {{1, {"stop"}}, {kind.cueFrame, {"call dressupsound"}}, {kind.lastFrame, {"stop"}}};
        EXPECT_EQ(actions(*mark), expected);
        // It sits on its picture's corner.
        Point m = at(*marks, 1, r.mark), p = at(*panel(), 2, r.picture);
        EXPECT_LT(std::abs(m.x - p.x) + std::abs(m.y - p.y), 140) << "far from its picture";
    }
    EXPECT_EQ(seen.size(), 10u);
}

// Each colour's arrow has its two checkpoints far apart and lies across its own picture.
TEST_F(ColourArt, EachColoursArrowHasTwoCheckpointsFarApartAcrossItsPicture) {
    ASSERT_TRUE(library);
    const Placement* guide = placement(root(), page2(), "dragarr2");
    ASSERT_NE(guide, nullptr);
    EXPECT_FALSE(guide->mouseEnabled) << "the guide must not take the presses meant for the pictures";
    const ClipDef& g = *guide->clip;
    ASSERT_EQ(g.frameCount, 11);
    const Point panelAt{placement(root(), page2(), kPanel)->keys.front().transform.x,
                        placement(root(), page2(), kPanel)->keys.front().transform.y};
    const Point guideAt{guide->keys.front().transform.x, guide->keys.front().transform.y};
    for (int f = 1; f <= g.frameCount; ++f) {
        SCOPED_TRACE("arrow frame " + std::to_string(f));
        const int k = colourOfArrow(f);
        EXPECT_EQ(k != 0, f != 1);
        const auto boxes = expectCheckpoints(g, f, k != 0);
        if (!boxes) continue;
        const Rect& a = boxes->first;
        const Rect& b = boxes->second;
        // The middle of the arrow, on the stage, is near the middle of its picture.
        const Point p = at(*panel(), 2, kColours[size_t(k - 1)].picture);
        const Point mid{guideAt.x + (a.centre().x + b.centre().x) / 2, guideAt.y + (a.centre().y + b.centre().y) / 2};
        EXPECT_LT(std::abs(mid.x - (panelAt.x + p.x)) + std::abs(mid.y - (panelAt.y + p.y)), 60);
    }
}

TEST_F(ColourArt, TheBrushIsOnlyOnCursorFrame24) {
    ASSERT_TRUE(library);
    const ClipDef* drag = onPage("dragMc");
    ASSERT_NE(drag, nullptr);
    EXPECT_GT(shownOn(*drag, kBrushFrame), 0);
    EXPECT_EQ(shownOn(*drag, 1), 0) << "the idle cursor shows nothing";
    // The frames beside it belong to other lessons (23 the counting lesson's, 25 the tracing dot):
    // the brush's own layer shows it on frame 24 alone.
    for (const Layer& layer : drag->layers) {
        if (layer.name != "brush") continue;
        for (const Placement& p : layer.spans) EXPECT_TRUE(p.from == kBrushFrame && p.to == kBrushFrame);
    }
    EXPECT_NE(child(drag, kBrushFrame, "hitMc"), nullptr);
}

TEST_F(ColourArt, ItemsAndCompanionsRestOnFrame1AndStopWhenPlayed) {
    ASSERT_TRUE(library);
    for (int f = 1; f <= int(kFamilies.size()); ++f)
        for (int n = 1; n <= 4; ++n)
            for (const std::string& name : {itemName(f, n), companionName(f, n)}) {
                SCOPED_TRACE(name);
                const ClipDef* clip = child(panel(), 3, name);
                ASSERT_NE(clip, nullptr);
                EXPECT_GT(clip->frameCount, 2);
                std::map<int, std::vector<std::string>> expected = {{1, {"stop"}}, {clip->frameCount, {"stop"}}};
                EXPECT_EQ(actions(*clip), expected);
            }
}

TEST(ColourTables, ArrowsMarksAndNamesBelongToExactlyOneRow) {
    std::set<int> arrows;
    std::set<std::string> steps;
    for (const ColourRow& r : kColours) {
        arrows.insert(r.arrowFrame);
        for (const char* s : {r.dropStep, r.rewardStep, r.follow[0], r.follow[1], r.follow[2]})
            if (s) {
                EXPECT_TRUE(steps.insert(s).second) << s;
            }
    }
    EXPECT_EQ(arrows, (std::set<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(steps.size(), 34u) << "funB2 .. funB35";
    EXPECT_TRUE(kColours[2].praised() && kColours[5].praised());
    EXPECT_EQ(colourOfArrow(2), 6);
    EXPECT_EQ(colourOfArrow(1), 0);
    struct Case {
        const char* name;
        int family, number;
    };
    for (Case c : {Case{"greenMc1", 1, 1}, Case{"orange3", 4, 3}, Case{"orangee3", 8, 3}, Case{"pink4", 9, 4},
                   Case{"orange5", 0, 0}, Case{"green1", 0, 0}, Case{"v1", 0, 0}, Case{"", 0, 0}}) {
        ItemRef ref = itemOf(c.name);
        EXPECT_EQ(ref.family, c.family) << c.name;
        EXPECT_EQ(ref.number, c.number) << c.name;
    }
}

}  // namespace
}  // namespace ll
