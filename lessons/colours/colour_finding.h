// colour_finding.h - the colour finding activity of the colour lesson: nine colour families of
// four items, each family asked for in turn and its items found by tapping them.
//
// Course of family k (the family table's row k):
//   prompted (drmMs and drmMsk on frame k + 1, the family's items made buttons)
//   -> each item tapped: `correctsound`, it and its companion play from frame 2, it takes no
//      more input; 600 ms later the family's count step counts it
//   -> the fourth counted: the prompt closes (with `cutsound` after family 1 only); 500 ms later
//      the praise (2700 ms), 800 ms after it the next family; after family 9 instead
//      `bubblesound` and the end badge, at once.
// Items of a family not yet prompted are not buttons and ignore taps.
// Depends on: shell (Activity, MainClass), colour_tables.h.
#pragma once

#include "engine/art/operations.h"
#include "shell/activity.h"

#include <array>

namespace ll {

class Clip;
class MainClass;

namespace colours {

class ColourFinding final : public Activity {
public:
    explicit ColourFinding(MainClass& app);

    // funBk2 and funC1 .. funC34, from the family table.
    void registerOperations(OperationRegistry& ops);
    // The page's entry: every counter back to 0.
    void resetCounters() { count.fill(0); }
    // The opening's own move: the guide figure parked off the screen.
    void opened();

    // funBk2: `dressupsound`; the guide comes in (1 s); 700 ms later funC1.
    void start();
    // An item pressed in button mode.
    void found(Clip& item);

    // The steps of family k (1..9).
    void prompt(int k);     // funC1 and the next-family steps
    void countFind(int k);  // the count step
    void praise(int k);
    void praiseEnds(int k);

    // A press on `pressed` that is not a find: an item of another colour than the family asked
    // for shakes, with the soft error cue.
    void wrongTap(Clip* pressed);
    // An item of the family asked for, still to be found; nothing during the praise.
    ExpectedMove expectedMove() const override;

    // The items found so far in each family: count1 .. count9.
    std::array<int, 9> count{};

private:
    // The family whose prompt shows (1..9), or 0.
    int asked() const;
};

}  // namespace colours
}  // namespace ll
