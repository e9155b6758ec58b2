// counting_tables.cpp - the counting lesson's tables and what is derived from T(n).
#include "lessons/counting/counting_tables.h"

#include <cassert>

namespace ll::counting {

// clang-format off
const std::array<TargetRow, kNumbers> kTargets = {{
    {{1, 9},                                          {3}},
    {{1, 10, 20},                                     {3, 13}},
    {{1, 10, 19, 28},                                 {4, 12, 21}},
    {{1, 11, 21, 31, 41},                             {3, 13, 23, 33}},
    {{1, 10, 19, 28, 37, 46},                         {4, 12, 21, 30, 39}},
    {{1, 11, 21, 31, 41, 51, 61},                     {3, 14, 24, 34, 43, 53}},
    {{1, 10, 20, 30, 40, 50, 60, 70},                 {4, 12, 22, 32, 43, 52, 62}},
    {{1, 11, 21, 31, 41, 51, 61, 71, 81},             {3, 13, 23, 33, 43, 53, 63, 73}},
    {{1, 11, 21, 31, 41, 51, 61, 71, 81, 91},         {4, 13, 23, 33, 43, 53, 63, 73, 83}},
    {{1, 11, 21, 31, 41, 51, 61, 71, 81, 91, 101},    {4, 14, 24, 33, 44, 54, 64, 74, 83, 93}},
}};
// clang-format on

int numberOfItem(int i) {
    for (int n = 1; n <= kNumbers; ++n)
        if (i >= firstItem(n) && i <= lastItem(n)) return n;
    return 0;
}

int pictureOfCursorFrame(int frame) {
    for (int m = 1; m <= kPictures; ++m)
        if (pictureCursorFrame(m) == frame) return m;
    return 0;
}

int numberOfCursorFrame(int frame) {
    const int n = frame - itemCursorFrame(0);
    return n >= 1 && n <= kNumbers ? n : 0;
}

namespace {
// Appended rather than written "b" + to_string(..): g++ 12 at -O3 reports a false -Wrestrict
// inside libstdc++ for a literal added to a temporary string.
std::string numbered(const char* stem, int k) {
    std::string s = stem;
    s += std::to_string(k);
    return s;
}

// The number of the step that follows the last item of number n: funA2 after 1, funA4 after
// 2, ... funA68 after 10. Each number has one step after each of its items; from 5 on, two
// more operations of its own (marking the carried item placed, bringing it back) come first.
int lastStepNumber(int n) { return T(n) + 1 + 2 * (n > 4 ? n - 4 : 0); }
}  // namespace

std::string restLabel(int k) { return numbered("b", k); }
std::string landingLabel(int k) { return numbered("a", k); }

int restLabelNumber(const std::string& label) {
    for (int k = 1; k <= kNumbers; ++k)
        if (label == restLabel(k)) return k;
    return 0;
}

std::string itemName(int i) { return numbered("Num", i); }
std::string targetName(int n) { return numbered("NumM", n); }
std::string pictureName(int m) { return numbered("a", m); }
std::string placeName(int m) { return numbered("b", m); }

std::string nextItemStep(int n, int k) {
    assert(n >= 2 && n <= kNumbers && k >= 1 && k < n);
    return numbered("funA", lastStepNumber(n - 1) + (n > 4 ? 2 : 0) + k);
}

std::string cheerStep(int n, int stage) {
    assert(n >= 1 && n <= kNumbers && stage >= 1 && stage <= 3);
    assert(stage == 1 || (n >= 2 && n < kNumbers));
    const int c = lastStepNumber(n);
    if (stage == 1) return numbered("funA", c);
    // The cheer's last step repeats a digit of the number: funAs44 after funAs4, funAs266 after
    // funAs26, ...; only that of 5 repeats its first digit, in front (funAs118).
    std::string name = numbered("funAs", c);
    if (stage == 3) name.insert(n == 5 ? 5 : name.size(), 1, n == 5 ? name[5] : name.back());
    return name;
}

std::string markPlacedStep(int n) {
    assert(n >= 5 && n <= kNumbers);
    return numbered("funA", lastStepNumber(n - 1) + 1);
}

std::string bringBackStep(int n) {
    assert(n >= 5 && n <= kNumbers);
    return numbered("funA", lastStepNumber(n - 1) + 2);
}

}  // namespace ll::counting
