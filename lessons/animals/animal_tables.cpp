// animal_tables.cpp - the tables of the animals and find-the-place lesson.
#include "lessons/animals/animal_tables.h"

#include <string_view>

namespace ll::animals {

// Row n - 1 is turn n. The first cursors jump from 44 to 57 because 45 to 53 carry the second tool
// and the third and last items.
const std::array<TurnRow, kTurns> kTurnRows = {{
    {"puppy", {35, 60, 100, 110, 125, 144, 160}, "funM8", "funM9", "funMs55", 1, 44},
    {"kitten", {35, 60, 100, 110, 125, 144, 160}, "funM88", "funM10", "funMs56", 12, 57},
    {"bunny", {35, 60, 100, 111, 125, 144, 160}, "funM89", "funM11", "funMs57", 13, 58},
    {"piglet", {35, 61, 100, 111, 125, 145, 160}, "funM90", "funM12", "funMs58", 14, 59},
}};

const std::array<int, 7> kTurn1SecondStops = {35, 63, 100, 111, 125, 144, 156};

// Entry k - 1 belongs to stretch k. Stretches 6 and 7 call trayStep and endStep of the turn's row
// instead.
const std::array<const char*, 5> kPartCalls = {"funM3", "funM4", "funM5", "funM6", "funM7"};

const std::array<AnimationCue, 8> kAnimationCues = {{
    {5, "eatsound"}, {22, "dressupsound"}, {45, "eatsound"}, {73, "eatsound"},
    {103, "dressupsound"}, {116, "dressupsound"}, {131, "dressupsound"}, {148, "iconsound"},
}};

// Stretches 4 and 7 are missing because a dropped item starts them, not an arrow.
const std::array<ArrowRow, 5> kArrows = {{
    {2, 1, true}, {3, 2, false}, {4, 3, false}, {5, 5, true}, {6, 6, true},
}};

// Gives null for a guide frame without an arrow, such as 1; the caller must test for it.
const ArrowRow* arrowOfGuideFrame(int guideFrame) {
    for (const ArrowRow& a : kArrows)
        if (a.guideFrame == guideFrame) return &a;
    return nullptr;
}

std::string numbered(const char* stem, int n) {
    // Appended in two steps: g++ 12 at -O3 reports a false -Wrestrict for a short literal plus
    // a temporary string.
    std::string name = stem;
    name += std::to_string(n);
    return name;
}

std::string stretchLabel(int stretch) { return stretch <= 1 ? std::string() : numbered("a", stretch - 1); }

// For example 58 gives 3, while the tool's frame 45 gives 0.
int turnOfFirstCursor(int cursorFrame) {
    for (int n = 1; n <= kTurns; ++n)
        if (kTurnRows[n - 1].firstCursor == cursorFrame) return n;
    return 0;
}

// In each row the coordinate that does not slide starts at its home value, so box B ends exactly
// at home in both.
const std::array<PageTurn, 4> kPageTurns = {{
    {"v1", false, -280, 370, kHomeY, +1, kHomeX},
    {"v2", false, 370, -280, kHomeY, -1, kHomeX},
    {"v3", true, -350, kHomeX, 350, +1, kHomeY},
    {"v4", true, 350, kHomeX, -350, -1, kHomeY},
}};

const PageTurn* pageTurnOf(std::string_view button) {
    for (const PageTurn& t : kPageTurns)
        if (button == t.button) return &t;
    return nullptr;
}

int turnedPage(int page, int step) {
    if (step > 0) return page + 1;  // 7 after page 6: the box's frame 7 shows page 1
    // Going back from page 1 wraps straight to page 6.
    return page == 1 ? kViewerPages : page - 1;
}

}  // namespace ll::animals
