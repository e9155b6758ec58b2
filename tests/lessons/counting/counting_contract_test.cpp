// The counting lesson's art contract: every piece, frame, label, sound frame and stop that the
// lesson drives on "page1" is checked against the art as the game loads it, the targets'
// timelines against the target table, and the places of the pieces against what a drop needs
// (an item or a picture that is only tapped must never count), so that a regenerated or edited
// art file cannot drift from the code unnoticed.
#include "lessons/counting/counting_tables.h"
#include "tests/support/lesson_art.h"

#include <algorithm>

namespace ll {
namespace {

using namespace counting;

struct CountingArt : test::LessonArt {
    static const ClipDef* onPage(const char* name) { return onScreen(kPage, name); }
    static const ClipDef* panel() { return onPage(kPanel); }
    // The box a placed piece covers on its first frame, in its parent's units: the graphics of
    // the placed clip's frame 1 (and of their children, one level down), moved and scaled by the
    // placement.
    static Rect box(const Placement& p) {
        Rect r;
        auto add = [&r](const Rect& b) {
            if (!r.valid) r = b;
            r = {std::min(r.x0, b.x0), std::min(r.y0, b.y0), std::max(r.x1, b.x1), std::max(r.y1, b.y1), true};
        };
        auto place = [](const Rect& b, const Transform& t) {
            const float sx = t.scaleX, sy = t.scaleY;
            return Rect{b.x0 * sx + t.x, b.y0 * sy + t.y, b.x1 * sx + t.x, b.y1 * sy + t.y, true};
        };
        for (const Layer& layer : p.clip->layers)
            for (const Placement& s : layer.spans) {
                if (!s.covers(1)) continue;
                if (s.graphic) add(place(s.graphic->bounds, s.keys.front().transform));
                else if (s.clip)
                    for (const Layer& l2 : s.clip->layers)
                        for (const Placement& g : l2.spans)
                            if (g.graphic && g.covers(1)) {
                                const Rect inChild = place(g.graphic->bounds, g.keys.front().transform);
                                add(place(inChild, s.keys.front().transform));
                            }
            }
        return place(r, p.keys.front().transform);
    }
    static Rect hitOf(int n) {
        const Placement* target = placement(*panel(), 3, targetName(n));
        const Placement* hit = placement(*target->clip, 1, "hit");
        Rect b = box(*hit);
        const Transform& t = target->keys.front().transform;
        return {b.x0 + t.x, b.y0 + t.y, b.x1 + t.x, b.y1 + t.y, true};
    }
};

constexpr float kCursorHitHalf = 14;  // the drag cursor's hit area, a circle of radius 14

TEST_F(CountingArt, LoadsWithTheGamesOperations) {
    for (const std::string& e : errors) ADD_FAILURE() << e;
    ASSERT_TRUE(library);
}

TEST_F(CountingArt, ThePanelHoldsEachActivitysPiecesOnItsOwnFrame) {
    ASSERT_TRUE(library);
    ASSERT_NE(panel(), nullptr);
    std::vector<PanelPiece> pieces = {
        {2, "Mod", 2},      {2, "Mod1", 2},  {2, "drmMk", 2},  {2, "drmMk1", 2},
        {3, "Modd", 2},     {3, "Modd1", 2}, {3, "drmMc", kPromptCheer}, {3, "drmMc1", countFrame(kNumbers)},
        {3, "rndMcc", highlightFrame(kNumbers)}, {3, "strd", 2}, {3, "wellpanel", 1},
    };
    for (int m = 1; m <= kPictures; ++m) {
        pieces.push_back({2, pictureName(m), 1});
        pieces.push_back({2, placeName(m), m >= 13 ? 3 : 2});
    }
    for (int i = 1; i <= kItems; ++i) pieces.push_back({3, itemName(i), 1});
    for (int n = 1; n <= kNumbers; ++n) pieces.push_back({3, targetName(n), kTargets[size_t(n - 1)].rests[size_t(n)]});
    ASSERT_NO_FATAL_FAILURE(expectPanelPieces(panel(), pieces));
    for (const PanelPiece& p : pieces) {
        // Every count is given: none of these pieces may have any number of frames.
        EXPECT_GT(p.frames, 0) << p.name;
        const ClipDef& def = *child(panel(), p.frame, p.name);
        EXPECT_TRUE(stopsOn(def, 1) || def.frameCount == 1) << p.name << ": it waits on its frame 1";
    }
    // The next buttons: nextBut1 only once the end badge shows its frame 2, nextBut2 always.
    EXPECT_EQ(child(child(panel(), 2, "drmMk1"), 1, "nextBut1"), nullptr);
    EXPECT_NE(child(child(panel(), 2, "drmMk1"), 2, "nextBut1"), nullptr);
    EXPECT_NE(child(child(panel(), 3, "wellpanel"), 1, "nextBut2"), nullptr);
    // The places the code moves pieces to and from are where the art puts them.
    EXPECT_FLOAT_EQ(placement(*panel(), 3, "wellpanel")->keys.front().transform.y, kWellParkY);
    auto placedX = [](const char* name) { return placement(*panel(), 0, name)->keys.front().transform.x; };
    for (const char* name : {"Mod", "Modd"}) EXPECT_FLOAT_EQ(placedX(name), kFigureParkLeftX);
    for (const char* name : {"Mod1", "Modd1"}) EXPECT_FLOAT_EQ(placedX(name), kFigureParkRightX);
    // Pieces that only show take no presses: nothing on the board hides an item from a finger.
    for (const char* name : {"Mod", "Mod1", "drmMk", "Modd", "Modd1", "drmMc", "drmMc1", "rndMcc", "strd"})
        EXPECT_FALSE(placement(*panel(), 0, name)->mouseEnabled) << name;
}

// A target rests on frame 1 and on the frame after each landing; it stops there, and nowhere
// else. Resting frame k is labelled "bk" (but the last), the landing after it "ak"; the landing
// sound is called on the table's frames, while the screen is "page1" (the clip belongs to it).
TEST_F(CountingArt, EveryTargetHasTheTablesRestsLandingsAndSounds) {
    ASSERT_TRUE(library);
    for (int n = 1; n <= kNumbers; ++n) {
        SCOPED_TRACE(targetName(n));
        const ClipDef* target = child(panel(), 3, targetName(n));
        ASSERT_NE(target, nullptr);
        const TargetRow& row = kTargets[size_t(n - 1)];
        EXPECT_EQ(target->screen, kPage);
        std::map<std::string, int> labels;
        std::map<int, std::vector<std::string>> expected;
        for (int k = 1; k <= n + 1; ++k) expected[row.rests[size_t(k - 1)]].push_back("stop");
        for (int k = 1; k <= n; ++k) expected[row.cues[size_t(k - 1)]].push_back("call dressupsound");
        if (n > 1)
            for (int k = 1; k <= n; ++k) {
                labels[restLabel(k)] = row.rests[size_t(k - 1)];
                labels[landingLabel(k)] = row.rests[size_t(k - 1)] + 1;
            }
        EXPECT_EQ(target->labels, labels);
        EXPECT_EQ(actions(*target), expected);
        for (int f = 1; f <= target->frameCount; ++f) EXPECT_NE(child(target, f, "hit"), nullptr) << "frame " << f;
    }
}

// Only the hit area counts for a drop: it is smaller than the card, no two of them are so close
// that one drop reaches both, and no item lies on one, so that an item only tapped (pressed and
// let go where it lay) never counts.
TEST_F(CountingArt, TheTargetsHitAreasAreApartAndClearOfEveryItem) {
    ASSERT_TRUE(library);
    for (int n = 1; n <= kNumbers; ++n) {
        SCOPED_TRACE(targetName(n));
        const Rect hit = hitOf(n);
        EXPECT_GE(hit.width(), 96) << "a finger-sized target";
        const Placement* target = placement(*panel(), 3, targetName(n));
        EXPECT_LT(hit.height(), box(*target).height()) << "the hit area is the card's upper part only";
        for (int o = n + 1; o <= kNumbers; ++o) EXPECT_FALSE(hit.inflated(2 * kCursorHitHalf).overlaps(hitOf(o))) << o;
        for (int i = 1; i <= kItems; ++i) {
            const Rect item = box(*placement(*panel(), 3, itemName(i)));
            EXPECT_FALSE(item.inflated(kCursorHitHalf).overlaps(hit)) << itemName(i);
        }
    }
}

TEST_F(CountingArt, NoPictureLiesOnItsOwnPlace) {
    ASSERT_TRUE(library);
    for (int m = 1; m <= kPictures; ++m) {
        const Rect picture = box(*placement(*panel(), 2, pictureName(m)));
        const Rect place = box(*placement(*panel(), 2, placeName(m)));
        EXPECT_GE(picture.width(), 96) << pictureName(m) << ": a finger-sized picture";
        EXPECT_FALSE(picture.inflated(kCursorHitHalf).overlaps(place)) << pictureName(m);
    }
}

TEST_F(CountingArt, TheDragCursorShowsEveryPictureAndEveryNumbersItemOnItsFrame) {
    ASSERT_TRUE(library);
    const ClipDef* drag = onPage("dragMc");
    ASSERT_NE(drag, nullptr);
    auto shows = [&](int frame) { return shownOn(*drag, frame); };
    for (int m = 1; m <= kPictures; ++m) EXPECT_EQ(shows(pictureCursorFrame(m)), 1) << "picture " << m;
    for (int n = 1; n <= kNumbers; ++n) EXPECT_EQ(shows(itemCursorFrame(n)), 1) << "number " << n;
    EXPECT_EQ(shows(1), 0) << "the idle cursor shows nothing";
    for (int f : {2, 14, 23, 55, 56}) EXPECT_NE(child(drag, f, "hitMc"), nullptr) << f;
}

// The lesson's numbered steps are operations of the game under their names.
TEST(CountingSteps, EveryStepIsRegisteredUnderItsName) {
    HeadlessPlayer player;
    MainClass main(player.services());
    installLessons(main);
    OperationRegistry ops;
    main.registerOperations(ops);
    std::vector<std::string> names = {"funAq1", "countMcFunM", "FunNew1", "countMccF", "StopDragMc", "funA1", "funA1s"};
    for (int a = 2; a <= 68; ++a) names.push_back("funA" + std::to_string(a));
    for (const char* s : {"funAs4", "funAs44", "funAs7", "funAs77", "funAs11", "funAs111", "funAs18", "funAs118",
                          "funAs26", "funAs266", "funAs35", "funAs355", "funAs45", "funAs455", "funAs56", "funAs566"})
        names.push_back(s);
    for (const std::string& name : names) EXPECT_GE(ops.find(name), 0) << name;
}

}  // namespace
}  // namespace ll
