// The letter lesson's art contract: every piece, frame, label, sound frame and stop that the
// lesson drives is checked against the art as the game loads it, and the art's timelines against
// the letter and sheet tables, so that a regenerated or edited art file cannot drift from the
// code unnoticed.
#include "lessons/letters/letter_tables.h"
#include "tests/support/lesson_art.h"

#include <functional>
#include <map>

namespace ll {
namespace {

using namespace letters;

struct LetterArt : test::LessonArt {
    static int page4() { return root().frameOf("page4"); }
    static const ClipDef* onPage(const char* name) { return onScreen("page4", name); }
    // A letter's or a sheet's clip is what its row of the tables says: it belongs to "page4"
    // (the label guard of its calls) and ends on its last stop; stroke k's label (none: frame 2)
    // is on the frame after the stop before it (frame 2 for the first); it stops on frame 1,
    // calls the cue on its frames, and at each stop stops and then calls the steps in the
    // table's order. Nothing else.
    static void expectTimeline(const ClipDef& clip, const int* cues, const StrokeStop* stops, int strokes, const char* cue,
                               const std::function<std::string(int k)>& labelOf) {
        EXPECT_EQ(clip.screen, "page4");
        EXPECT_EQ(clip.frameCount, stops[strokes - 1].frame);
        std::map<std::string, int> labels;
        std::map<int, std::vector<std::string>> expected;
        expected[1].push_back("stop");
        for (int k = 0; k < strokes; ++k) {
            if (std::string label = labelOf(k); !label.empty()) labels[label] = k == 0 ? 2 : stops[k - 1].frame + 1;
            expected[cues[k]].push_back(std::string("call ") + cue);
        }
        for (int k = 0; k < strokes; ++k) {
            expected[stops[k].frame].push_back("stop");
            for (const char* c : stops[k].calls)
                if (c) expected[stops[k].frame].push_back(std::string("call ") + c);
        }
        EXPECT_EQ(clip.labels, labels);
        EXPECT_EQ(actions(clip), expected);
    }
};

TEST_F(LetterArt, LoadsWithTheGamesOperations) {
    for (const std::string& e : errors) ADD_FAILURE() << e;
    ASSERT_TRUE(library);
}

TEST_F(LetterArt, ThePanelHoldsEachActivitysPiecesOnItsOwnFrame) {
    ASSERT_TRUE(library);
    const ClipDef* panel = onPage("panelMc4");
    ASSERT_NO_FATAL_FAILURE(expectPanelPieces(panel, {
        {2, "Modelk", 2},  {2, "drmMs", 2},   {2, "drmMS2", 2},   {2, "snakeLetter", 4}, {2, "nextarrow", 3},
        {2, "itemM1", 3},  {2, "itemM2", 3},  {2, "itemM3", 3},   {2, "itemM4", 3},      {3, "Modelk1", 2},
        {3, "drmMs1", 2},  {3, "drmMS21", 2}, {3, "letterMc", 26}, {3, "iconMc2", 27},   {3, "nextarrow1", 25},
        {3, "skipbtn", 0}, {3, "itemS1", 3},  {3, "itemS2", 3},   {3, "itemS3", 3},      {3, "itemS4", 3},
    }));
    EXPECT_NE(child(child(panel, 2, "drmMS2"), 2, "nextBut7"), nullptr);
    EXPECT_NE(child(child(panel, 3, "drmMS21"), 2, "nextBut8"), nullptr);
    // The places the code slides pieces back to are where the art puts them.
    EXPECT_FLOAT_EQ(placement(*panel, 3, "iconMc2")->keys.front().transform.x, kPenButtonX);
    EXPECT_FLOAT_EQ(placement(*panel, 3, "skipbtn")->keys.front().transform.x, kSkipX);
    EXPECT_FLOAT_EQ(placement(*panel, 2, "Modelk")->keys.front().transform.x, kGuideFigureX);
    EXPECT_FLOAT_EQ(placement(*panel, 3, "Modelk1")->keys.front().transform.x, kGuideFigureX);
}

TEST_F(LetterArt, EveryLetterClipHasTheTablesLabelsSoundsAndStops) {
    ASSERT_TRUE(library);
    const ClipDef* letters = child(onPage("panelMc4"), 3, "letterMc");
    ASSERT_NE(letters, nullptr);
    for (int n = 1; n <= 26; ++n) {
        const LetterRow& row = kLetters[size_t(n - 1)];
        SCOPED_TRACE(std::string(1, row.letter));
        const ClipDef* clip = child(letters, n, letterClipName(n));
        ASSERT_NE(clip, nullptr) << "letterMc's frame " << n << " holds " << letterClipName(n);
        expectTimeline(*clip, row.mix, row.stops, row.strokes, "mixsound", [n](int k) { return letterStrokeLabel(n, k); });
    }
}

TEST_F(LetterArt, EverySheetClipHasTheTablesLabelsSoundsAndStops) {
    ASSERT_TRUE(library);
    const ClipDef* sheets = child(onPage("panelMc4"), 2, "snakeLetter");
    ASSERT_NE(sheets, nullptr);
    for (int k = 1; k <= 4; ++k) {
        const SheetRow& row = kSheets[size_t(k - 1)];
        SCOPED_TRACE(row.button);
        const ClipDef* clip = child(sheets, k, "clip");
        ASSERT_NE(clip, nullptr);
        expectTimeline(*clip, row.cut, row.stops, row.strokes, "cutsound", sheetStrokeLabel);
    }
}

TEST_F(LetterArt, EveryStrokeFrameOfTheGuideHasTwoCheckpointsFarApart) {
    ASSERT_TRUE(library);
    const Placement* guide = placement(root(), page4(), "dragarr4");
    ASSERT_NE(guide, nullptr);
    EXPECT_FALSE(guide->mouseEnabled) << "the guide must not take the presses meant for the letter";
    const ClipDef& g = *guide->clip;
    ASSERT_GE(g.frameCount, 174);
    for (int f = 1; f <= g.frameCount; ++f) {
        SCOPED_TRACE("guide frame " + std::to_string(f));
        expectCheckpoints(g, f, strokeOfGuideFrame(f).kind != StrokeRef::Kind::None);
    }
}

TEST_F(LetterArt, TheLetterPenShowsALetterOnEachOfItsFramesOnlyOnCursorFrame54) {
    ASSERT_TRUE(library);
    const ClipDef* drag = onPage("dragMc");
    ASSERT_NE(drag, nullptr);
    const ClipDef* pen = child(drag, 54, "dr1");
    ASSERT_NE(pen, nullptr);
    EXPECT_EQ(pen->frameCount, 26);
    for (int f : {1, 25, 53, 55}) EXPECT_EQ(child(drag, f, "dr1"), nullptr) << f;
    EXPECT_NE(child(drag, 54, "hitMc"), nullptr);
}

TEST(LetterTables, EveryGuideFrameBelongsToExactlyOneStroke) {
    std::map<int, int> uses;
    for (const LetterRow& row : kLetters)
        for (int k = 0; k < row.strokes; ++k) ++uses[row.guides[k]];
    for (const SheetRow& row : kSheets)
        for (int s = 0; s < row.strokes; ++s) ++uses[row.firstGuide + s];
    for (int f = 1; f <= 180; ++f) {
        const bool stroke = (f >= 2 && f <= 70) || (f >= 150 && f <= 174);
        EXPECT_EQ(uses[f], stroke ? 1 : 0) << "guide frame " << f;
        StrokeRef ref = strokeOfGuideFrame(f);
        EXPECT_EQ(ref.kind != StrokeRef::Kind::None, stroke) << "guide frame " << f;
    }
    EXPECT_EQ(strokeOfGuideFrame(70).item, 17) << "Q's third stroke";
    EXPECT_EQ(strokeOfGuideFrame(70).stroke, 2);
    EXPECT_EQ(strokeOfGuideFrame(168).item, 3) << "sheet 3's seventh stroke";
    EXPECT_EQ(strokeOfGuideFrame(168).stroke, 6);
}

}  // namespace
}  // namespace ll
