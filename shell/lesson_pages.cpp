// lesson_pages.cpp - the values of the four lesson pages.
#include "shell/lesson_pages.h"

namespace ll {

// The activities' end badges and first-step delays are the lessons' own; what stands here is
// what the frame needs to open and close them.
// clang-format off
const std::array<LessonPageDef, 4> kPages = {{
    {.label = "page1",
     .figures = {{.name = "Model1", .parkedX = -700, .restX = 196, .awayX = -500, .backX = 196},
                 {.name = "Model2", .parkedX = 1500, .restX = 1056, .awayX = 1500, .backX = 1056}},
     .activities = {{.button = "things1", .panelFrame = 3, .badge = "wellpanel", .next = "nextBut2", .nextFrame = 1,
                     .firstStepDelayMs = 500},
                    {.button = "things2", .panelFrame = 2, .badge = "drmMk1", .next = "nextBut1",
                     .firstStepDelayMs = 500}},
     .panel = "panelMc1", .badge = "finaldrm1", .nextButt = "nextButt1", .menuBut = "menuBut1",
     .intro = {"funAA1", "funAA2", "funAA3"}, .finalStep = "FinalFun", .finalCue = "bubblesound",
     .closeCue = "panel2sound",
     .lesson = 4, .level1Played = 1, .nextScreen = "finalPage",
     .press = "downfun1", .release = "upfun1", .move = nullptr, .click = nullptr},
    {.label = "page2",
     .figures = {{.name = "Model11", .parkedX = -700, .restX = 196, .awayX = -200, .backX = 162},
                 {.name = "Model22", .parkedX = 1500, .restX = 1056, .awayX = 1500, .backX = 1060}},
     .activities = {{.button = "things3", .panelFrame = 2, .badge = "drmMS1", .next = "nextBut3",
                     .firstStepDelayMs = 700},
                    {.button = "things4", .panelFrame = 3, .badge = "drmMS2", .next = "nextBut4",
                     .firstStepDelayMs = 700}},
     .panel = "panelMc2", .badge = "finaldrm2", .nextButt = "nextButt2", .menuBut = "menuBut2",
     .intro = {"funKK1", "funKK2", "funKK3"}, .finalStep = "FinalFun1", .finalCue = "bubblesound",
     .closeCue = "iconsound",
     .lesson = 2, .level1Played = 0, .nextScreen = "menupage",
     .press = "downfun2", .release = "upfun2", .move = "moveFun2", .click = nullptr},
    {.label = "page3",
     .figures = {{.name = "Model111", .parkedX = -500, .restX = 161, .awayX = -500, .backX = 161},
                 {.name = "Model222", .parkedX = 1500, .restX = 1151, .awayX = 1500, .backX = 1104}},
     .activities = {{.button = "things5", .panelFrame = 3, .badge = "drmMSr2", .next = "nextBut6",
                     .firstStepDelayMs = 300},
                    {.button = "things6", .panelFrame = 2, .badge = "drmMS2", .next = "nextBut5",
                     .firstStepDelayMs = 700}},
     .panel = "panelMc3", .badge = "finaldrm3", .nextButt = "nextButt3", .menuBut = "menuBut3",
     .intro = {"funLL1", "funLL2", "funLL3"}, .finalStep = "FinalFun2", .finalCue = "cutsound",
     .closeCue = "dressupsound",
     .lesson = 3, .level1Played = 0, .nextScreen = "menupage",
     .press = "downfun3", .release = "upfun3", .move = "moveFun3", .click = "selectclick"},
    {.label = "page4",
     .figures = {{.name = "Model13", .parkedX = -1000, .restX = 161, .awayX = -500, .backX = 161},
                 {.name = "Model23", .parkedX = 1600, .restX = 1185, .awayX = 1500, .backX = 1104}},
     .activities = {{.button = "things7", .panelFrame = 2, .badge = "drmMS2", .next = "nextBut7",
                     .firstStepDelayMs = 500},
                    {.button = "things8", .panelFrame = 3, .badge = "drmMS21", .next = "nextBut8",
                     .firstStepDelayMs = 700}},
     .panel = "panelMc4", .badge = "finaldrm4", .nextButt = "nextButt4", .menuBut = "menuBut4",
     .intro = {"funRR1", "funRR2", "funRR3"}, .finalStep = "FinalFun3", .finalCue = "bubblesound",
     .closeCue = "iconsound",
     .lesson = 1, .level1Played = 0, .nextScreen = "menupage",
     .press = "downfun4", .release = "upfun4", .move = "moveFun4", .click = nullptr},
}};
// clang-format on

const LessonPageDef* pageDef(std::string_view label) {
    for (const LessonPageDef& p : kPages)
        if (label == p.label) return &p;
    return nullptr;
}

std::vector<ButtonEnabler> pageButtonEnablers() {
    std::vector<ButtonEnabler> out;
    for (const LessonPageDef& p : kPages)
        for (const ActivityDef& a : p.activities)
            out.push_back({p.label, std::string(p.panel) + "." + a.badge, a.next, a.nextFrame});
    for (const LessonPageDef& p : kPages) out.push_back({p.label, p.badge, p.nextButt, 1});
    return out;
}

}  // namespace ll
