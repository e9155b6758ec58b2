// lesson_pages.h - the values of the four lesson pages as data, each page described once: its
// pieces, the intro's figures and steps, its activities with their end badges, its final badge
// and next button, its stage handlers. The lesson page frame (lesson_frame.h) does the work once
// for every page from this table, and the art's button enablers are built from it.
// Depends on: nothing but the standard library.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace ll {

// One activity of a page: its button, the panel frame it plays on, its end badge (the holder
// clip inside the panel and the holder's next button, made a button on the holder's frame
// `nextFrame`), and how it opens.
struct ActivityDef {
    const char* button = nullptr;  // "things7"
    int panelFrame = 0;            // 2 or 3
    const char* badge = nullptr;   // "drmMS2": the end badge holder inside the panel
    const char* next = nullptr;    // "nextBut7": its next button
    int nextFrame = 2;             // the holder's frame on which `next` becomes a button
    double firstStepDelayMs = 0;   // from the press to the activity's first step
};

struct Figure {
    const char* name = nullptr;
    float parkedX = 0, restX = 0;  // at entry; after the intro
    float awayX = 0, backX = 0;    // while an activity is open; after it closes
};

struct LessonPageDef {
    const char* label;     // "page4"
    Figure figures[2];
    ActivityDef activities[2];
    const char* panel;
    const char* badge;     // the final badge
    const char* nextButt;  // its next button (a button from the badge's frame 1 on)
    const char* menuBut;
    const char* intro[3];  // the intro steps' names
    const char* finalStep;
    const char* finalCue;
    const char* closeCue;  // the cue of an activity's closing
    int lesson;            // which selectNo the next button sets (1..4)
    int level1Played;      // what the next button sets level1Played to
    const char* nextScreen;
    const char* press;     // the stage handlers' names: press, release, move, click (may be null)
    const char* release;
    const char* move;
    const char* click;
};

extern const std::array<LessonPageDef, 4> kPages;
// The page of a screen label; null for a screen that is not a lesson page.
const LessonPageDef* pageDef(std::string_view label);

// A button enabler: the clip placed at `holder` (a dotted path of instance names from the root,
// on the frame of `page`) makes its child `child` a button each time it arrives at its own
// frame `frame`. Two holders of children with the same name may enable them on different frames.
struct ButtonEnabler {
    const char* page;
    std::string holder;  // "panelMc1.drmMk1"
    const char* child;   // "nextBut1"
    int frame;
};

// The enablers every page has, built from kPages: each activity's end badge (in the page's
// panel) and the final badge. A lesson adds the holders of its own (Lesson::buttonEnablers).
std::vector<ButtonEnabler> pageButtonEnablers();

}  // namespace ll
