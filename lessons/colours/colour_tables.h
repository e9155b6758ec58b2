// colour_tables.h - the numbers of the colour lesson as data: the ten colour pictures with their
// prompt, arrow, sound and reward frames and the steps that follow each, the nine colour
// families of the finding activity with their items, companions and steps, the four kinds of
// reward mark, and the places of the pieces the lesson moves.
//
// The art is generated from the same tables (tools/art/colours/colour_table.py); the colour
// lesson's art contract test checks every frame, cue and step of the generated clips against
// these. The named steps are registered from here: each kind of step is written once and every
// row names its own.
// Depends on: nothing.
#pragma once

#include <array>
#include <string>

namespace ll::colours {

constexpr const char* kPage = "page2";
constexpr const char* kPanel = "panelMc2";

constexpr int kPictureFrames = 17;       // a colour picture: 1 not painted, 2 painted, 3..17 its reward
constexpr int kPraisePromptFrame = 12;   // drmM's praise
constexpr int kFindPraiseFrame = 11;     // drmMs's praise
constexpr int kBrushFrame = 24;          // the drag cursor carrying the brush
constexpr int kTracingFrame = 25;        // the drag cursor tracing an arrow

// One colour picture, in the order the pictures are asked for. Colour k (1-based) is prompted
// by drmM's frame k + 1. After its reward step, the picture is followed by one step (the next
// prompt, or the end badge after the last), or by three: the praise, its end, the next prompt.
struct ColourRow {
    const char* picture;     // color1 .. color10
    int arrowFrame;          // the frame of dragarr2 that finishes it
    const char* dropStep;    // 600 ms after the brush is dropped on it: arms the arrow
    int eatFrame;            // the frame of its clip that calls eatsound
    const char* rewardStep;  // called by its clip's last frame
    const char* mark;        // its reward mark inside roundMc
    const char* follow[3];   // what follows the reward step, 600 ms later, in order

    int promptFrame(int k) const { return k + 1; }
    bool praised() const { return follow[1] != nullptr; }
};
extern const std::array<ColourRow, 10> kColours;

// One colour family of the finding activity, in the order they are asked for. Family k (1-based)
// is prompted by frame k + 1 of drmMs and drmMsk; item n has the companion of the same number.
// The last family has no praise and no next step: its count step shows the end badge.
struct FamilyRow {
    const char* items;       // the stem of the items' names: greenMc -> greenMc1 .. greenMc4
    const char* companions;  // the stem of their companions' names: g -> g1 .. g4
    const char* countStep;   // 600 ms after a find
    const char* praise[2];   // the praise, and its end
    const char* nextStep;    // prompts the next family
};
extern const std::array<FamilyRow, 9> kFamilies;

// The first steps of the two activities: funBk1 (guide in) -> funB1 (the first prompt);
// funBk2 (guide in) -> funC1 (the first family).
constexpr const char* kTracingStart = "funBk1";
constexpr const char* kFirstPrompt = "funB1";
constexpr const char* kFindingStart = "funBk2";
constexpr const char* kFirstFamily = "funC1";
constexpr const char* kStopDrag = "StopDragMc1";

// The four kinds of reward mark: each plays from frame 2, calls dressupsound on one frame, and
// stops on its last. Mark rndN is of kind (N - 1) % 4.
struct RewardMark {
    int cueFrame;
    int lastFrame;
};
constexpr std::array<RewardMark, 4> kRewardMarks{{{6, 40}, {6, 35}, {6, 29}, {7, 40}}};

// -- derived from the tables ---------------------------------------------------------------------

// The colour (1..10) whose arrow is frame `arrowFrame` of dragarr2, or 0.
int colourOfArrow(int arrowFrame);
// The instance name of family f's item n or companion n (both 1-based): "greenMc3", "oe2".
std::string itemName(int f, int n);
std::string companionName(int f, int n);
// The family (1..9) and number (1..4) of an item's instance name, or {0, 0}.
struct ItemRef {
    int family = 0;
    int number = 0;
};
ItemRef itemOf(const std::string& name);

// -- places (the panel's units; the art puts the pieces there, the contract test checks it) ------

constexpr float kGuideFigureX = -580;        // Modelk at rest; Modelk and Modelk1 slide here on closing
constexpr float kFindingGuideEnterX = -540;  // Modelk1 at rest, 40 units right of Modelk
constexpr float kGuideFigureParkX = -1700;   // off the screen to the left, where the opening puts them
constexpr float kBrushButtonX = 466;         // iconMc at rest
constexpr float kBrushButtonParkX = 2613;    // where the opening puts it: off the screen even while the panel zooms in
constexpr float kBrushButtonAwayX = 1713;    // where it slides once the brush is taken, off the screen
constexpr float kBrushParkX = 2800;          // the idle drag cursor, its hit area touching nothing

}  // namespace ll::colours
