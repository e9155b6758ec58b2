// The counting lesson's tables: what is derived from T(n) agrees with the numbers written out
// (the items of each number, the prompt frames, the steps' names), and the frames of the drag
// cursor never mix up a picture and an item.
#include "lessons/counting/counting_tables.h"

#include <gtest/gtest.h>

#include <set>

namespace ll {
namespace {

using namespace counting;

// Number n owns n items, numbered on from those of the numbers before it, so its last item is T(n)
// and its first is T(n-1) + 1. The prompt for an item stands one frame after the item's own
// number. For 4 the items are 7 to 10 and the prompts 8 to 11.
TEST(CountingTables, TheItemsAndPromptFramesOfEachNumber) {
    struct Row {
        int n, firstItem, lastItem, firstPrompt, lastPrompt;
    };
    // As the lesson's table has them.
    const Row rows[] = {{1, 1, 1, 2, 2},      {2, 2, 3, 3, 4},      {3, 4, 6, 5, 7},      {4, 7, 10, 8, 11},
                        {5, 11, 15, 12, 16},  {6, 16, 21, 17, 22},  {7, 22, 28, 23, 29},  {8, 29, 36, 30, 37},
                        {9, 37, 45, 38, 46},  {10, 46, 55, 47, 56}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.n);
        EXPECT_EQ(firstItem(r.n), r.firstItem);
        EXPECT_EQ(lastItem(r.n), r.lastItem);
        EXPECT_EQ(numberOfItem(r.firstItem), r.n);
        EXPECT_EQ(numberOfItem(r.lastItem), r.n);
        EXPECT_EQ(promptFrame(r.n, 1), r.firstPrompt);
        EXPECT_EQ(promptFrame(r.n, r.n), r.lastPrompt);
        EXPECT_EQ(itemCursorFrame(r.n), 13 + r.n);
        EXPECT_EQ(numberOfCursorFrame(13 + r.n), r.n);
    }
    // The items run from 1 to 55, so 0 and 56 are the nearest values outside, and 0 is the answer
    // for no number.
    EXPECT_EQ(numberOfItem(0), 0);
    EXPECT_EQ(numberOfItem(56), 0);
    // The last prompt is frame 56, which puts the cheer on 57. A change in the count of items
    // moves both.
    EXPECT_EQ(kPromptCheer, promptFrame(10, 10) + 1);
}

TEST(CountingTables, TheStepsAfterEachItemAreNamedFromT) {
    struct Row {
        int n;
        // Entry k - 1 of afterItems is the step after the k-th item. A number has only n - 1 of
        // them, because its last item leads to the steps in afterNumber instead.
        std::vector<std::string> afterItems, afterNumber;
        const char* placed;
        const char* back;
    };
    // The names as the lesson's table lists them.
    const Row rows[] = {
        {1, {}, {"funA2"}, nullptr, nullptr},
        {2, {"funA3"}, {"funA4", "funAs4", "funAs44"}, nullptr, nullptr},
        {3, {"funA5", "funA6"}, {"funA7", "funAs7", "funAs77"}, nullptr, nullptr},
        {4, {"funA8", "funA9", "funA10"}, {"funA11", "funAs11", "funAs111"}, nullptr, nullptr},
        {5, {"funA14", "funA15", "funA16", "funA17"}, {"funA18", "funAs18", "funAs118"}, "funA12", "funA13"},
        {6, {"funA21", "funA22", "funA23", "funA24", "funA25"}, {"funA26", "funAs26", "funAs266"}, "funA19", "funA20"},
        {7, {"funA29", "funA30", "funA31", "funA32", "funA33", "funA34"}, {"funA35", "funAs35", "funAs355"}, "funA27",
         "funA28"},
        {8, {"funA38", "funA39", "funA40", "funA41", "funA42", "funA43", "funA44"}, {"funA45", "funAs45", "funAs455"},
         "funA36", "funA37"},
        {9, {"funA48", "funA49", "funA50", "funA51", "funA52", "funA53", "funA54", "funA55"},
         {"funA56", "funAs56", "funAs566"}, "funA46", "funA47"},
        {10, {"funA59", "funA60", "funA61", "funA62", "funA63", "funA64", "funA65", "funA66", "funA67"}, {"funA68"},
         "funA57", "funA58"},
    };
    std::set<std::string> all;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.n);
        for (int k = 1; k < r.n; ++k) EXPECT_EQ(nextItemStep(r.n, k), r.afterItems[size_t(k - 1)]);
        for (int stage = 1; stage <= int(r.afterNumber.size()); ++stage)
            EXPECT_EQ(cheerStep(r.n, stage), r.afterNumber[size_t(stage - 1)]);
        // The rows of 1 to 4 hold null here, so neither function is asked about those numbers.
        if (r.placed) {
            EXPECT_EQ(markPlacedStep(r.n), r.placed);
            EXPECT_EQ(bringBackStep(r.n), r.back);
        }
        for (const std::string& s : r.afterItems) all.insert(s);
        // Only the first cheer step belongs to the plain funA run. That gives 45 steps after
        // items, 10 first cheers and 12 placed or back steps, 67 in all.
        all.insert(r.afterNumber.front());
        if (r.placed) all.insert({r.placed, r.back});
    }
    // funA2 .. funA68, each once.
    EXPECT_EQ(all.size(), 67u);
    // The size rules out a repeated name and this loop a gap, since 2 to 68 is 67 names.
    for (int a = 2; a <= 68; ++a) EXPECT_TRUE(all.count("funA" + std::to_string(a))) << a;
}

TEST(CountingTables, TheDragCursorsFramesTellPicturesAndItemsApart) {
    std::set<int> frames;
    for (int m = 1; m <= kPictures; ++m) {
        // One set takes both the pictures' and the items' frames, so a failed insert shows a clash
        // within a group as well as between the two.
        EXPECT_TRUE(frames.insert(pictureCursorFrame(m)).second) << m;
        EXPECT_EQ(pictureOfCursorFrame(pictureCursorFrame(m)), m);
        EXPECT_EQ(numberOfCursorFrame(pictureCursorFrame(m)), 0);
    }
    for (int n = 1; n <= kNumbers; ++n) EXPECT_TRUE(frames.insert(itemCursorFrame(n)).second) << n;
    // 2 .. 23, 55 and 56: the frames this lesson owns; the idle frame and the others' carry nothing here.
    EXPECT_EQ(*frames.begin(), 2);
    EXPECT_EQ(frames.size(), 24u);
    // Frames 25 and 54 are the pens of the letter lesson on the same cursor, and must not be read
    // as a picture or an item.
    for (int f : {1, 24, 25, 54, 57})
        EXPECT_TRUE(pictureOfCursorFrame(f) == 0 && numberOfCursorFrame(f) == 0) << f;
    // The letter in front decides: a7 carries the same digit as b7 and still gives 0.
    EXPECT_EQ(restLabelNumber("b7"), 7);
    EXPECT_EQ(restLabelNumber("a7"), 0);
    EXPECT_EQ(restLabelNumber(""), 0);
}

}  // namespace
}  // namespace ll
