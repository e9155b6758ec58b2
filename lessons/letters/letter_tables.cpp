// letter_tables.cpp - the letter lesson's tables.
#include "lessons/letters/letter_tables.h"

#include <cassert>
#include <string_view>

namespace ll::letters {

// clang-format off
const std::array<LetterRow, 26> kLetters = {{
    // letter, strokes, guide frames, mix frames, stops, show step
    {'A', 3, {2, 3, 4},         {3, 13, 21},     {{10, {"funN1"}}, {18, {"funN2"}}, {26, {"correctsound", "funN3"}}}, "funAY3"},
    {'B', 3, {5, 6, 7},         {5, 15, 23},     {{13, {"funN4"}}, {20, {"funN5"}}, {28, {"correctsound", "funN6"}}}, "funNa3"},
    {'C', 2, {8, 9},            {5, 17},         {{14, {"funN7"}}, {23, {"correctsound", "funN8"}}}, "funNa6"},
    {'D', 2, {10, 11},          {5, 19},         {{16, {"funN9"}}, {25, {"correctsound", "funN10"}}}, "funNa8"},
    {'E', 4, {12, 13, 14, 15},  {5, 13, 19, 27}, {{10, {"funN11"}}, {17, {"funN12"}}, {24, {"funN13"}}, {32, {"correctsound", "funN14"}}}, "funNa10"},
    {'F', 3, {16, 17, 18},      {4, 12, 20},     {{10, {"funN15"}}, {18, {"funN16"}}, {25, {"correctsound", "funN17"}}}, "funNa14"},
    {'G', 3, {19, 20, 21},      {4, 16, 26},     {{13, {"funN18"}}, {24, {"funN19"}}, {29, {"correctsound", "funN20"}}}, "funNa17"},
    {'H', 3, {22, 23, 24},      {5, 14, 22},     {{12, {"funN21"}}, {19, {"funN22"}}, {29, {"correctsound", "funN23"}}}, "funNa20"},
    {'I', 1, {25},              {6},             {{17, {"correctsound", "funN24"}}}, "funNa23"},
    {'J', 2, {26, 27},          {5, 17},         {{13, {"funN25"}}, {23, {"correctsound", "funN26"}}}, "funNa24"},
    {'K', 3, {28, 29, 30},      {5, 15, 20},     {{12, {"funN27"}}, {18, {"funN28"}}, {22, {"correctsound", "funN29"}}}, "funNa26"},
    {'L', 2, {31, 32},          {6, 16},         {{12, {"funN30"}}, {22, {"correctsound", "funN31"}}}, "funNa29"},
    {'M', 4, {33, 34, 35, 36},  {4, 11, 20, 26}, {{8, {"funN32"}}, {17, {"funN33"}}, {24, {"funN34"}}, {29, {"correctsound", "funN35"}}}, "funNa31"},
    {'N', 3, {37, 38, 39},      {5, 16, 25},     {{11, {"funN36"}}, {23, {"funN37"}}, {28, {"correctsound", "funN38"}}}, "funNa35"},
    {'O', 2, {40, 41},          {7, 21},         {{17, {"funN39"}}, {28, {"correctsound", "funN40"}}}, "funNa38"},
    {'P', 2, {42, 43},          {7, 21},         {{16, {"funN41"}}, {28, {"correctsound", "funN42"}}}, "funNa40"},
    {'Q', 3, {44, 45, 70},      {8, 20, 31},     {{15, {"funN43"}}, {28, {"funN43s"}}, {37, {"correctsound", "funN44"}}}, "funNa42"},
    {'R', 3, {46, 47, 48},      {6, 17, 26},     {{12, {"funN45"}}, {24, {"funN46"}}, {28, {"correctsound", "funN47"}}}, "funNa44"},
    {'S', 3, {49, 50, 51},      {5, 14, 22},     {{11, {"funN48"}}, {19, {"funN49"}}, {29, {"correctsound", "funN50"}}}, "funNa47"},
    {'T', 2, {52, 53},          {5, 16},         {{12, {"funN51"}}, {23, {"correctsound", "funN52"}}}, "funNa50"},
    {'U', 3, {54, 55, 56},      {5, 16, 25},     {{12, {"funN53"}}, {22, {"funN54"}}, {29, {"correctsound", "funN55"}}}, "funNa52"},
    {'V', 2, {57, 58},          {5, 14},         {{11, {"funN56"}}, {19, {"correctsound", "funN57"}}}, "funNa55"},
    {'W', 4, {59, 60, 61, 62},  {4, 13, 22, 29}, {{9, {"funN58"}}, {20, {"funN59"}}, {27, {"funN60"}}, {34, {"correctsound", "funN61"}}}, "funNa57"},
    {'X', 2, {63, 64},          {6, 18},         {{14, {"funN62"}}, {26, {"correctsound", "funN63"}}}, "funNa61"},
    {'Y', 2, {65, 66},          {5, 19},         {{17, {"funN64"}}, {26, {"correctsound", "funN65"}}}, "funNa63"},
    {'Z', 3, {67, 68, 69},      {7, 18, 25},     {{16, {"funN66"}}, {21, {"funN67"}}, {31, {"correctsound", "funN68"}}}, "funNa65"},
}};

// The ranges must cover 1..26 without gap or overlap, since groupOf returns the first match and
// nextArrowPressed goes back to the row at `last`. The frame ranges of nextarrow1 in
// LetterLesson::kDownfun4 repeat these bounds, except that they end at 25 because Z brings up no
// arrow; change both together.
const std::array<LetterGroup, 4> kGroups = {{
    {"itemS1", 1, 7, 500}, {"itemS2", 8, 14, 200}, {"itemS3", 15, 20, 200}, {"itemS4", 21, 26, 200},
}};

// Each sheet's guide frames start where the previous sheet's end: 150 + 6 = 156, 156 + 6 = 162,
// 162 + 7 = 169. Adding a stroke to one sheet therefore shifts firstGuide in the sheets after it.
// Rows with 6 strokes leave the seventh cut and stop zeroed, so loops over them must be bounded by
// `strokes`, not by the array size.
const std::array<SheetRow, 4> kSheets = {{
    {"itemM1", "stepone01", "stepone1", 300, 6, 150, {6, 30, 50, 67, 84, 103},
     {{23, {"stepone2"}}, {43, {"stepone3"}}, {63, {"stepone4"}}, {78, {"stepone5"}}, {98, {"stepone6"}},
      {114, {"stepone7", "correctsound"}}}},
    {"itemM2", "stepone8", "stepone9", 1000, 6, 156, {8, 33, 63, 86, 111, 134},
     {{22, {"stepone10"}}, {56, {"stepone11"}}, {80, {"stepone12"}}, {105, {"stepone13"}}, {125, {"stepone14"}},
      {160, {"stepone22", "correctsound"}}}},
    {"itemM3", "stepone23", "stepone15", 1000, 7, 162, {6, 27, 51, 68, 88, 108, 131},
     {{19, {"stepone16"}}, {45, {"stepone17"}}, {64, {"stepone18"}}, {83, {"stepone19"}}, {102, {"stepone20"}},
      {125, {"stepone21"}}, {154, {"stepone30", "correctsound"}}}},
    {"itemM4", "stepone31", "stepone24", 1000, 6, 169, {4, 14, 33, 56, 79, 107},
     {{10, {"stepone25"}}, {25, {"stepone26"}}, {50, {"stepone27"}}, {74, {"stepone28"}}, {95, {"stepone29"}},
      {134, {"stepone300", "correctsound"}}}},
}};
// clang-format on

const char* StrokeStop::step() const {
    // Takes the first call that is not the sound cue, so the order in the table does not matter:
    // {"correctsound", "funN3"} gives funN3 and {"stepone7", "correctsound"} gives stepone7. A
    // stop with one call has a null second entry, hence the null test. The string_view makes this
    // compare text rather than pointers.
    for (const char* c : calls)
        if (c && std::string_view(c) != "correctsound") return c;
    // A negated string literal is false, so reaching this line always fails the assert and prints
    // the text.
    assert(!"a stop without a step");
    return "";
}

std::string letterClipName(int n) {
    assert(n >= 1 && n <= 26);
    // The sum is an int, so it is cast back to char to give a letter: n = 2 gives 'b' and "b1". n
    // = 26 gives "z1".
    return std::string(1, char('a' + n - 1)) + "1";
}

std::string letterStrokeLabel(int n, int k) {
    // Appended rather than written "a" + to_string(..): g++ 12 at -O3 reports a false -Wrestrict
    // inside libstdc++ for a literal added to a temporary string.
    if (n == 1 && k == 0) return {};
    // A's numbering runs one behind because its first stroke has no label: for A, k = 1 gives
    // "a1", while for B, k = 0 gives "a1" and k = 2 gives "a3". A caller must handle the missing
    // label before jumping to it.
    std::string label = "a";
    label += std::to_string(n == 1 ? k : k + 1);
    return label;
}

std::string sheetStrokeLabel(int k) { return "start" + std::to_string(k + 1); }

// Returns an index into kGroups, so callers that need a row button's number add 1. Letter 15 fails
// the first two ranges and gives 2. Where asserts are compiled out, a number outside 1..26 counts
// as group 0.
int groupOf(int n) {
    for (int g = 0; g < int(kGroups.size()); ++g)
        if (n >= kGroups[size_t(g)].first && n <= kGroups[size_t(g)].last) return g;
    assert(!"a letter outside the groups");
    return 0;
}

// Letters are searched entry by entry because their guide frames do not all run in order: Q uses
// 44, 45 and 70, so frame 70 gives letter 17, stroke 2. Letters take frames 2..70 and sheets start
// at 150, so no frame matches both.
StrokeRef strokeOfGuideFrame(int guideFrame) {
    for (int n = 1; n <= int(kLetters.size()); ++n) {
        const LetterRow& row = kLetters[size_t(n - 1)];
        // Bounded by row.strokes because unused guide entries are zero; going through all four
        // would make frame 0 match a fourth stroke of A.
        for (int k = 0; k < row.strokes; ++k)
            if (row.guides[k] == guideFrame) return {StrokeRef::Kind::Letter, n, k};
    }
    for (int s = 1; s <= int(kSheets.size()); ++s) {
        const SheetRow& row = kSheets[size_t(s - 1)];
        // A sheet's strokes are consecutive, so a range test and a subtraction are enough: frame
        // 165 lies in sheet 3's 162..168 and is stroke 3. The upper bound is exclusive, as 169
        // already belongs to sheet 4.
        if (guideFrame >= row.firstGuide && guideFrame < row.firstGuide + row.strokes)
            return {StrokeRef::Kind::Sheet, s, guideFrame - row.firstGuide};
    }
    // A frame that traces nothing, such as 1 or 100, gives Kind::None with item 0. Callers must
    // test the kind before using item as a 1-based number.
    return {};
}

}  // namespace ll::letters
