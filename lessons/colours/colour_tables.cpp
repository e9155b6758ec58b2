// colour_tables.cpp - the colour lesson's tables.
#include "lessons/colours/colour_tables.h"

#include <cassert>

namespace ll::colours {

// clang-format off
const std::array<ColourRow, 10> kColours = {{
    // picture,  arrow, drop step, eat, reward,  mark,   what follows
    {"color1",   3,  "funB2",  11, "funB3",  "rnd9",  {"funB4"}},
    {"color2",   6,  "funB5",  11, "funB6",  "rnd6",  {"funB7"}},
    {"color3",   8,  "funB8",  10, "funB9",  "rnd4",  {"funB10", "funB11", "funB12"}},
    {"color4",   10, "funB13", 10, "funB14", "rnd2",  {"funB15"}},
    {"color5",   7,  "funB16", 10, "funB17", "rnd5",  {"funB18"}},
    {"color6",   2,  "funB19", 11, "funB20", "rnd10", {"funB21", "funB22", "funB23"}},
    {"color7",   4,  "funB24", 11, "funB25", "rnd8",  {"funB26"}},
    {"color8",   9,  "funB27", 10, "funB28", "rnd3",  {"funB29"}},
    {"color9",   5,  "funB30", 10, "funB31", "rnd7",  {"funB32"}},
    {"color10",  11, "funB33", 10, "funB34", "rnd1",  {"funB35"}},
}};

// Row k - 1 is family k, so the order of the rows is the order of play. The null names in the last
// row mean that no praise or next family follows; code that walks the table must test for the last
// row before it uses them.
const std::array<FamilyRow, 9> kFamilies = {{
    // items,    companions, count,   praise,               next family
    {"greenMc",  "g",  "funC2",  {"funC3", "funC4"},   "funC5"},
    {"violet",   "v",  "funC6",  {"funC7", "funC8"},   "funC9"},
    {"blue",     "b",  "funC10", {"funC11", "funC12"}, "funC13"},
    {"orange",   "o",  "funC14", {"funC15", "funC16"}, "funC17"},
    {"brown",    "br", "funC18", {"funC19", "funC20"}, "funC21"},
    {"yellow",   "y",  "funC22", {"funC23", "funC24"}, "funC25"},
    {"red",      "r",  "funC26", {"funC27", "funC28"}, "funC29"},
    {"orangee",  "oe", "funC30", {"funC31", "funC32"}, "funC33"},
    {"pink",     "p",  "funC34", {nullptr, nullptr},   nullptr},
}};
// clang-format on

int colourOfArrow(int arrowFrame) {
    // Relies on each arrow frame standing in one row only. Frame 8 is found in the third row and
    // gives 3; frame 1 is in no row and gives 0.
    for (int k = 1; k <= int(kColours.size()); ++k)
        if (kColours[size_t(k - 1)].arrowFrame == arrowFrame) return k;
    return 0;
}

std::string itemName(int f, int n) {
    // The ranges are the caller's duty, since assert vanishes when NDEBUG is defined. n must stay
    // a single digit for the character sum below: 3 gives '3'.
    assert(f >= 1 && f <= int(kFamilies.size()) && n >= 1 && n <= 4);
    std::string name = kFamilies[size_t(f - 1)].items;
    name += char('0' + n);
    return name;
}

std::string companionName(int f, int n) {
    assert(f >= 1 && f <= int(kFamilies.size()) && n >= 1 && n <= 4);
    std::string name = kFamilies[size_t(f - 1)].companions;
    name += char('0' + n);
    return name;
}

ItemRef itemOf(const std::string& name) {
    // back() on an empty string is undefined, so this test has to come first.
    if (name.empty()) return {};
    // A name that ends in a letter falls out by the range test: the 'c' of "greenMc" gives 51.
    const int n = name.back() - '0';
    if (n < 1 || n > 4) return {};
    // The whole stem is compared, not its beginning: "orangee2" leaves "orangee" and gives {8, 2},
    // never family 4, and "greenMc12" leaves "greenMc1", which fits no row.
    const std::string stem = name.substr(0, name.size() - 1);
    for (int f = 1; f <= int(kFamilies.size()); ++f)
        if (stem == kFamilies[size_t(f - 1)].items) return {f, n};
    return {};
}

}  // namespace ll::colours
