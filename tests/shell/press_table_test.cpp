// The press tables of the lesson pages: which branches a press runs, in which order.
#include "shell/press_table.h"

#include "engine/clip/clip.h"
#include "shell/main_class.h"
#include "tests/shell/game_fixture.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ll {
namespace {

using test::TestWorld;

// Pieces named like a page's: a numbered family, a name that is a family's stem plus digits, and
// a clip with frames.
const char* kArt = R"({
  "graphics": {"box": {"shapes": [{"rect": [0, 0, 10, 10], "fill": "#ff0000"}]}},
  "clips": {
    "Piece": {"frames": 9, "layers": [{"spans": [{"graphic": "box"}]}], "actions": {"1": ["stop"]}},
    "Root": {"frames": 1, "layers": [
      {"spans": [{"clip": "Piece", "name": "Num1"}]}, {"spans": [{"clip": "Piece", "name": "Num55"}]},
      {"spans": [{"clip": "Piece", "name": "Num56"}]}, {"spans": [{"clip": "Piece", "name": "Num01"}]},
      {"spans": [{"clip": "Piece", "name": "Num"}]}, {"spans": [{"clip": "Piece", "name": "a1"}]},
      {"spans": [{"clip": "Piece", "name": "nextarrow1"}]}]}
  }})";

struct Owner {
    std::vector<std::string> ran;
    void count(Clip* c) { ran.push_back("count " + (c ? c->name() : std::string("-"))); }
    void any(Clip*) { ran.push_back("any"); }
    void arrow(Clip* c) { ran.push_back("arrow " + std::to_string(c->currentFrame())); }
    void off(Clip* c) {
        c->setButtonMode(false);
        ran.push_back("off");
    }
};

const PressBranch<Owner> kTable[] = {
    {.target = "nextarrow1", .buttonMode = true, .frames = {1, 3}, .run = &Owner::arrow},
    {.target = "Num", .buttonMode = true, .run = &Owner::off, .family = {1, 55}},  // takes the button mode away ...
    {.run = &Owner::any},
    // ... so this later branch no longer fires
    {.target = "Num", .buttonMode = true, .run = &Owner::count, .family = {1, 55}},
    {.target = "Num", .run = &Owner::count, .family = {1, 55}},
    {.target = "nextarrow1", .buttonMode = true, .frames = {4, 9}, .run = &Owner::arrow},
};

TEST(PressTable, BranchesRunInOrderAndEachSeesWhatTheEarlierOnesDid) {
    TestWorld w(kArt);
    w.stage().start();
    struct Case {
        const char* piece;  // null: a press on no piece
        bool buttonMode;
        int frame;
        std::vector<std::string> ran;
    };
    const Case cases[] = {
        {"Num1", true, 1, {"off", "any", "count Num1"}},
        {"Num55", false, 1, {"any", "count Num55"}},
        {"Num56", true, 1, {"any"}},   // past the family's last number
        {"Num01", true, 1, {"any"}},   // not a number of the family
        {"Num", true, 1, {"any"}},     // the stem alone
        {"a1", true, 1, {"any"}},
        {"nextarrow1", true, 2, {"arrow 2", "any"}},
        {"nextarrow1", true, 7, {"any", "arrow 7"}},
        {"nextarrow1", false, 2, {"any"}},
        {nullptr, false, 1, {"any"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.piece ? k.piece : "no piece");
        Clip* pressed = k.piece ? &w.at(k.piece) : nullptr;
        if (pressed) {
            pressed->setButtonMode(k.buttonMode);
            pressed->goToAndStop(k.frame);
        }
        Owner owner;
        runBranches(std::span(kTable), owner, pressed);
        EXPECT_EQ(owner.ran, k.ran);
    }
}

TEST(PressTable, AFamilyNumberIsTheStemFollowedByANumber) {
    EXPECT_EQ(familyNumber("Num12", "Num"), 12);
    EXPECT_EQ(familyNumber("greenMc4", "greenMc"), 4);
    for (const char* name : {"Num", "Num0", "Num07", "Num1x", "num1", "Nu1", "Num123456"})
        EXPECT_EQ(familyNumber(name, "Num"), 0) << name;
}

// Each page is described once (kPages); every lesson's press table is checked against it: the
// page's own buttons each have a row, so a renamed button in the description or a row lost from
// a table fails here rather than on a page whose button does nothing.
TEST(PressTable, EveryLessonsTableHasARowForEachOfItsPagesButtons) {
    test::GameFixture g;
    ASSERT_TRUE(g.loaded());
    for (const LessonPageDef& page : kPages) {
        SCOPED_TRACE(page.label);
        const std::vector<std::string_view> targets = g.main().lessons().lessonOf(page).pressTargets();
        auto has = [&](std::string_view name) { return std::find(targets.begin(), targets.end(), name) != targets.end(); };
        for (const ActivityDef& a : page.activities) {
            EXPECT_TRUE(has(a.button)) << a.button;
            EXPECT_TRUE(has(a.next)) << a.next;
        }
        EXPECT_TRUE(has(page.menuBut)) << page.menuBut;
        EXPECT_TRUE(has(page.nextButt)) << page.nextButt;
    }
}

}  // namespace
}  // namespace ll
