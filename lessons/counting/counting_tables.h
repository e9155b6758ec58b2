// counting_tables.h - the numbers of the counting and matching lesson ("page1") as data: the
// items of each number, the frames of the prompt, the count display, the highlight and the drag
// cursor, the targets' resting and landing frames, the names of the timed steps, the pictures
// of the matching activity, and the places of the pieces the lesson moves.
//
// Counting: T(n) = n (n + 1) / 2 items belong to the numbers 1 .. n; item i (`Num1` .. `Num55`)
// belongs to number n when T(n - 1) < i <= T(n). The prompt asks for the k-th item of number n
// on its frame 1 + T(n - 1) + k. Everything that depends on the numbers is derived from T here,
// the names of the steps too, so that no number is written twice.
// The art is generated from the same tables (tools/art/counting/counting_table.py); the art
// contract test checks every label, cue frame and stop of the generated clips against these.
// Depends on: nothing.
#pragma once

#include <array>
#include <string>

namespace ll::counting {

constexpr const char* kPage = "page1";
constexpr const char* kPanel = "panelMc1";
constexpr int kNumbers = 10;
constexpr int kPictures = 14;

// How many items the numbers 1 .. n have together; T(0) = 0.
constexpr int T(int n) { return n * (n + 1) / 2; }
constexpr int kItems = T(kNumbers);

// The number (1..10) that item i (1..55) belongs to; 0 outside.
int numberOfItem(int i);
constexpr int firstItem(int n) { return T(n - 1) + 1; }
constexpr int lastItem(int n) { return T(n); }

// -- frames ----------------------------------------------------------------------------------------
constexpr int promptFrame(int n, int k) { return 1 + T(n - 1) + k; }  // drmMc asks for item k of n
constexpr int kPromptCheer = 57;                                     // drmMc: the cheer between numbers
constexpr int countFrame(int k) { return k + 1; }                    // drmMc1: the target holds k items
constexpr int highlightFrame(int n) { return n + 1; }                // rndMcc: round target n
constexpr int itemCursorFrame(int n) { return 13 + n; }              // dragMc: an item of number n
// dragMc carrying picture m (1..14): m + 1 for a1 .. a12, 55 for a13, 56 for a14.
constexpr int pictureCursorFrame(int m) { return m == 13 ? 55 : m == 14 ? 56 : m + 1; }
// What the drag cursor's frame carries: the picture (1..14) or the number (1..10); 0 when none.
int pictureOfCursorFrame(int frame);
int numberOfCursorFrame(int frame);

// Target n (NumM1 .. NumM10): its n + 1 resting frames and the n frames that call
// dressupsound (one in each landing animation). On its k-th resting frame ("bk") it holds
// k - 1 items; the landing of item k starts on the next frame ("ak") and ends on resting frame
// k + 1. The last resting frame has no label; NumM1 has no labels at all.
struct TargetRow {
    std::array<int, kNumbers + 1> rests;  // the first n + 1 are used
    std::array<int, kNumbers> cues;       // the first n are used
};
extern const std::array<TargetRow, kNumbers> kTargets;

// "b1" .. "b10", "a1" .. "a10".
std::string restLabel(int k);
std::string landingLabel(int k);
// The k of a resting label ("b3" -> 3); 0 for anything else.
int restLabelNumber(const std::string& label);

// -- names -----------------------------------------------------------------------------------------
std::string itemName(int i);      // "Num7"
std::string targetName(int n);    // "NumM3"
std::string pictureName(int m);   // "a12"
std::string placeName(int m);     // "b12"

// The timed steps. The step after the k-th item of number n, for k < n: funA3 after the first
// item of 2, funA5 and funA6 after those of 3, ...; cheerStep(n) follows the n-th item: funA2
// (number 1, no cheer), the first of the three cheer steps (n = 2 .. 9: funA4, funAs4, funAs44;
// ... funA56, funAs56, funAs566), or the completion funA68 (n = 10). Numbers 5 .. 10 have two
// operations of their own before their steps, which mark the carried item placed (funA12 for 5,
// ... funA57 for 10) and bring it back (funA13, ... funA58).
std::string nextItemStep(int n, int k);
std::string cheerStep(int n, int stage = 1);  // stage 1 .. 3 (2 and 3 only for n = 2 .. 9)
std::string markPlacedStep(int n);           // n = 5 .. 10
std::string bringBackStep(int n);            // n = 5 .. 10

// -- places (the panel's units; the art puts the pieces there, the contract test checks it) --------
constexpr float kFigureParkLeftX = -1000;  // Mod and Modd when the panel arrives on their frame
constexpr float kFigureParkRightX = 1500;  // Mod1 and Modd1
constexpr float kMatchFigureX[2] = {-522, 520};  // Mod, Mod1 at rest
constexpr float kCountFigureX[2] = {-534, 507};  // Modd, Modd1 at rest
constexpr float kWellParkY = 1300;         // wellpanel below the screen
constexpr float kWellUpY = 250;            // where it slides to on completion
constexpr float kDragParkX = 2800;         // the idle drag cursor after a drop

}  // namespace ll::counting
