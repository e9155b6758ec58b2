// lesson_pages.cpp - the values of the four lesson pages.
#include "shell/lesson_pages.h"

namespace ll {

// The activities' end badges and first-step delays are the lessons' own; what stands here is
// what the frame needs to open and close them.
const std::array<LessonPageSpec, 4> kPages = {{
    {"page1",
     {{"Model1", -700, 196, -500, 196}, {"Model2", 1500, 1056, 1500, 1056}},
     {{"things1", 3, "wellpanel", "nextBut2", 500}, {"things2", 2, "drmMk1", "nextBut1", 500}},
     "panelMc1", "finaldrm1", "nextButt1", "menuBut1",
     {"funAA1", "funAA2", "funAA3"}, "FinalFun", "bubblesound", "panel2sound",
     4, 1, "finalPage",
     "downfun1", "upfun1", nullptr, nullptr},
    {"page2",
     {{"Model11", -700, 196, -200, 162}, {"Model22", 1500, 1056, 1500, 1060}},
     {{"things3", 2, "drmMS1", "nextBut3", 700}, {"things4", 3, "drmMS2", "nextBut4", 700}},
     "panelMc2", "finaldrm2", "nextButt2", "menuBut2",
     {"funKK1", "funKK2", "funKK3"}, "FinalFun1", "bubblesound", "iconsound",
     2, 0, "menupage",
     "downfun2", "upfun2", "moveFun2", nullptr},
    {"page3",
     {{"Model111", -500, 161, -500, 161}, {"Model222", 1500, 1151, 1500, 1104}},
     {{"things5", 3, "drmMSr2", "nextBut6", 300}, {"things6", 2, "drmMS2", "nextBut5", 700}},
     "panelMc3", "finaldrm3", "nextButt3", "menuBut3",
     {"funLL1", "funLL2", "funLL3"}, "FinalFun2", "cutsound", "dressupsound",
     3, 0, "menupage",
     "downfun3", "upfun3", "moveFun3", "selectclick"},
    {"page4",
     {{"Model13", -1000, 161, -500, 161}, {"Model23", 1600, 1185, 1500, 1104}},
     {{"things7", 2, "drmMS2", "nextBut7", 500}, {"things8", 3, "drmMS21", "nextBut8", 700}},
     "panelMc4", "finaldrm4", "nextButt4", "menuBut4",
     {"funRR1", "funRR2", "funRR3"}, "FinalFun3", "bubblesound", "iconsound",
     1, 0, "menupage",
     "downfun4", "upfun4", "moveFun4", nullptr},
}};

// Compares the text of the label, not its address, because `label` is a view. The result points
// into kPages, which lasts for the whole run, so a caller may keep it. goToScreen and mmove_Fun
// use the null given for other screens, "menupage" for instance, to skip the work that belongs to
// lesson pages.
const LessonPageSpec* pageSpec(std::string_view label) {
    for (const LessonPageSpec& p : kPages)
        if (label == p.label) return &p;
    return nullptr;
}

// Rows must agree with the names in kPages: the first eight join a page's panel and an activity's
// badge into a path, and the last four name the final badge, found directly under the root. The
// panel is needed because "drmMS2" stands under three of them, with nextBut4, nextBut5 and
// nextBut7 as its child. The frame belongs to the holder: nextBut1 waits for frame 2, nextBut2 for
// frame 1. A new row also needs the size 12 raised here and in the header.
const std::array<ButtonEnabler, 12> kButtonEnablers = {{
    {"page1", "panelMc1.drmMk1", "nextBut1", 2},
    {"page1", "panelMc1.wellpanel", "nextBut2", 1},
    {"page2", "panelMc2.drmMS1", "nextBut3", 2},
    {"page2", "panelMc2.drmMS2", "nextBut4", 2},
    {"page3", "panelMc3.drmMS2", "nextBut5", 2},
    {"page3", "panelMc3.drmMSr2", "nextBut6", 2},
    {"page4", "panelMc4.drmMS2", "nextBut7", 2},
    {"page4", "panelMc4.drmMS21", "nextBut8", 2},
    {"page1", "finaldrm1", "nextButt1", 1},
    {"page2", "finaldrm2", "nextButt2", 1},
    {"page3", "finaldrm3", "nextButt3", 1},
    {"page4", "finaldrm4", "nextButt4", 1},
}};

}  // namespace ll
