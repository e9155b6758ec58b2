// lesson_pages.h - the values of the four lesson pages as data: their pieces, the intro's
// figures and steps, their activities, their final badge and next button, their stage handlers,
// and the art's button enablers. The lesson page frame (lesson_frame.h) does the work once for
// every page from these tables.
// Depends on: nothing.
#pragma once

#include <array>
#include <string_view>

namespace ll {

// One activity of a page: its button, the panel frame it plays on, its end badge (the holder
// clip inside the panel and the holder's next button), and how it opens.
struct ActivitySpec {
    const char* button;       // "things7"
    int panelFrame;           // 2 or 3
    const char* badge;        // "drmMS2": the end badge holder inside the panel
    const char* next;         // "nextBut7": its next button
    double firstStepDelayMs;  // from the press to the activity's first step
};

struct Figure {
    const char* name;
    float parkedX, restX;  // at entry; after the intro
    float awayX, backX;    // while an activity is open; after it closes
};

struct LessonPageSpec {
    const char* label;     // "page4"
    Figure figures[2];
    ActivitySpec activities[2];
    const char* panel;
    const char* badge;     // the final badge
    const char* nextButt;  // its next button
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

extern const std::array<LessonPageSpec, 4> kPages;
// The page of a screen label; null for a screen that is not a lesson page.
const LessonPageSpec* pageSpec(std::string_view label);

// A button enabler: the clip placed at `holder` (a dotted path of instance names from the root,
// on the frame of `page`) makes its child `child` a button each time it arrives at its own
// frame `frame`. Two holders of children with the same name may enable them on different frames.
struct ButtonEnabler {
    const char* page;
    const char* holder;  // "panelMc1.drmMk1"
    const char* child;   // "nextBut1"
    int frame;
};

// The enablers every page has: the activities' end badges and the final badges. A lesson adds
// the holders of its own (Lesson::buttonEnablers).
extern const std::array<ButtonEnabler, 12> kButtonEnablers;

}  // namespace ll
