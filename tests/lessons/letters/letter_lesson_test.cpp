// Scenarios of the letter lesson on "page4", played through pointer events like a child: the
// pens, the strokes of every letter and sheet, the rewards, the rows of buttons, the skip button,
// the timing of the snake strokes, and leaving and coming back.
#include "lessons/letters/letter_tables.h"
#include "platform/players/letter_lesson_player.h"
#include "tests/shell/game_fixture.h"

#include <map>

namespace ll {
namespace {

using namespace std::chrono_literals;
using namespace letters;
using test::GameFixture;

// The page, open after its intro, with a player for its activities.
struct LetterPage {
    // The player is built from members of the fixture, so g has to stay declared before p.
    GameFixture g;
    LetterLessonPlayer p{g.s, g.stage()};

    LetterPage() {
        g.toMenu();
        g.openLesson("Mc1");
        g.s.expectLabel("page4");
    }
    Clip* piece(const std::string& path) { return g.s.piece(path); }
    // A missing clip gives -1, which no frame check expects, so the test reports a failure instead
    // of following a null pointer.
    int frameOf(const std::string& path) {
        Clip* c = piece(path);
        return c ? c->currentFrame() : -1;
    }
    // Counts from the start of the game, not from the opening of the page. A test that wants only
    // its own sounds takes a count first and compares the difference.
    int starts(const char* asset) { return g.player().sound().starts(asset); }
    // Opens the letter activity and its first group, up to letter A's live pen button.
    void toLetterA() {
        // A failed ASSERT leaves only this helper, not the test that called it, so the calling
        // test runs on after the failure is reported.
        ASSERT_TRUE(p.press("things8")) << p.failure();
        ASSERT_TRUE(p.press("itemS1")) << p.failure();
        ASSERT_TRUE(p.waitUntilLive("iconMc2")) << p.failure();
    }
    // Traces `n` strokes of the open activity, taking the pen or pressing a next arrow when
    // that is what comes up first.
    void trace(int n) {
        // The count goes up only after a traced stroke. A pass that merely presses an arrow or
        // takes the pen goes round again without using up a stroke.
        for (int i = 0; i < n;) {
            // Waits up to 96 steps of 42 ms, about 4 s, until a stroke is armed or one of the
            // three buttons can be pressed.
            for (int f = 0; f < 96 && !p.armed() && !p.live("iconMc2") && !p.live("nextarrow1") && !p.live("nextarrow"); ++f)
                g.s.wait(42ms);
            // The arrows come before the pen button, so one pass can turn to the next letter and
            // then take its pen if it is already live. The armed check is repeated for each button
            // because a press may itself arm the stroke.
            for (const char* next : {"nextarrow1", "nextarrow", "iconMc2"}) {
                if (!p.armed() && p.live(next)) {
                    ASSERT_TRUE(p.press(next)) << p.failure();
                }
            }
            if (!p.armed()) continue;
            ASSERT_TRUE(p.traceArmedStroke()) << p.failure();
            ++i;
        }
    }
};

// -- the pens ---------------------------------------------------------------------------------------

TEST(LetterPen, ThePressThatTakesThePenDoesNotPutItDown) {
    LetterPage t;
    t.toLetterA();
    // A press with no release, unlike a tap: the moves below all belong to the touch that took the
    // pen.
    t.g.s.press("iconMc2");  // and the finger stays down, sliding on to the letter
    EXPECT_EQ(t.frameOf("dragMc"), 54);
    EXPECT_EQ(t.frameOf("dragMc.dr1"), 1) << "the pen shows A";
    EXPECT_FALSE(t.g.stage().pointerVisible());
    EXPECT_EQ(t.frameOf("dragarr4"), kLetters[0].guides[0]);
    EXPECT_EQ(t.frameOf("iconMc2"), 2) << "the pen is taken";
    auto [start, end] = *t.p.checkpoints();
    t.g.s.moveTo(start);
    t.g.s.moveTo(end);
    // Goes one pixel beyond the end, so that a move event also follows the one that reaches the
    // end point.
    t.g.s.moveTo(Point{end.x + 1, end.y});
    EXPECT_EQ(t.frameOf("dragarr4"), 2) << "not traced: the finger was never put down with the pen";
    // Lifting the finger ends the touch that took the pen. The same stroke, still armed, can then
    // be traced with a new press.
    t.g.s.releaseAt(end);
    ASSERT_TRUE(t.p.traceArmedStroke()) << t.p.failure();
    Clip* a = t.piece("panelMc4.letterMc.a1");
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->isPlaying());
    EXPECT_EQ(a->currentFrame(), 2) << "A's first stroke plays from frame 2";
    EXPECT_EQ(t.frameOf("dragMc"), 1) << "the pen is released";
    EXPECT_TRUE(t.g.stage().pointerVisible());
}

TEST(LetterPen, AFingerStillDownWhenTheNextStrokeIsArmedDoesNotTraceIt) {
    LetterPage t;
    t.toLetterA();
    ASSERT_TRUE(t.p.press("iconMc2"));
    // The stroke is traced but the finger is not lifted, so the second stroke becomes armed during
    // the same touch.
    ASSERT_TRUE(t.p.traceArmedStroke(/*lift=*/false)) << t.p.failure();
    ASSERT_TRUE(t.p.waitUntilArmed()) << t.p.failure();
    EXPECT_EQ(t.frameOf("dragarr4"), kLetters[0].guides[1]);
    auto [start, end] = *t.p.checkpoints();
    // Start, end and one pixel beyond are the moves of a full trace, and only the new press is
    // lacking.
    for (Point q : {start, end, Point{end.x + 1, end.y}}) t.g.s.moveTo(q);
    EXPECT_EQ(t.frameOf("dragarr4"), kLetters[0].guides[1]) << "the held finger traced the armed stroke";
    t.g.s.releaseAt(end);
    ASSERT_TRUE(t.p.traceArmedStroke()) << t.p.failure();
    EXPECT_EQ(t.frameOf("dragarr4"), 1);
}

TEST(SnakePen, TheFirstStrokeIsArmedAfter800msThoseOfLaterSheetsAfter1500ms) {
    LetterPage t;
    ASSERT_TRUE(t.p.press("things7")) << t.p.failure();
    struct Case {
        int sheet;
        std::chrono::milliseconds before, after;
    };
    // Each delay is checked from both sides, with no guide at the first time and the guide at the
    // second. Sheet 1 must come first, because sheet 2 opens only once it is finished.
    for (Case c : {Case{1, 780ms, 840ms}, Case{2, 1450ms, 1550ms}}) {
        SCOPED_TRACE("sheet " + std::to_string(c.sheet));
        const std::string button = "itemM" + std::to_string(c.sheet);
        // The wait for a live button comes before the tap, so the times below run from the tap and
        // not from the opening of the row.
        ASSERT_TRUE(t.p.waitUntilLive(button.c_str())) << t.p.failure();
        t.g.s.tap(button);
        t.g.s.wait(c.before);
        EXPECT_EQ(t.frameOf("dragarr4"), 1);
        // Waits only for what is left of the window: 60 ms more for sheet 1 and 100 ms more for
        // sheet 2.
        t.g.s.wait(c.after - c.before);
        EXPECT_EQ(t.frameOf("dragarr4"), kSheets[size_t(c.sheet - 1)].firstGuide);
        EXPECT_EQ(t.frameOf("dragMc"), 25) << "the snake pen";
        EXPECT_TRUE(t.g.stage().pointerVisible()) << "the snake pen leaves the system pointer shown";
        if (c.sheet == 1) {
            ASSERT_TRUE(t.p.finishSheet(1) && t.p.press("nextarrow")) << t.p.failure();
        }
    }
}

// -- every stroke of every letter and sheet -----------------------------------------------------------

TEST(LetterActivity, EachStrokeArmsItsGuideFrameAndPlaysTheLetterFromItsLabel) {
    LetterPage t;
    std::vector<int> expected;
    // Takes only the first row.strokes entries of the row's guides, in the order of the alphabet.
    for (const LetterRow& row : kLetters) expected.insert(expected.end(), row.guides, row.guides + row.strokes);
    std::vector<int> traced;
    std::map<int, std::vector<int>> byLetter;
    // Both callbacks share these. The stroke callback reads k, counted from 0, and then advances
    // it; the letter callback checks that k has reached the letter's stroke count, moves on to the
    // next letter and sets k back to 0.
    int n = 1, k = 0;  // the letter and its stroke being traced
    t.p.onStrokeTraced = [&](int guideFrame) {
        traced.push_back(guideFrame);
        byLetter[n].push_back(guideFrame);
        Clip* clip = t.piece("panelMc4.letterMc." + letterClipName(n));
        ASSERT_NE(clip, nullptr);
        // An empty label means that the stroke has no label of its own and plays from frame 2, as
        // A's first stroke does.
        std::string label = letterStrokeLabel(n, k);
        EXPECT_TRUE(clip->isPlaying());
        EXPECT_EQ(clip->currentFrame(), label.empty() ? 2 : clip->def().frameOf(label))
            << kLetters[size_t(n - 1)].letter << " stroke " << k + 1;
        ++k;
    };
    int correct = t.starts("correct");
    t.p.onLetterDone = [&](int done) {
        EXPECT_EQ(done, n);
        EXPECT_EQ(k, kLetters[size_t(n - 1)].strokes);
        EXPECT_EQ(t.starts("correct") - correct, 1) << "the letter's last stop";
        // The count is taken anew after each letter, so the check asks for exactly one sound per
        // letter and an extra one cannot hide in the total.
        correct = t.starts("correct");
        if (n < 26) {
            t.g.s.expectVisible("nextarrow1");
            t.g.s.expectFrame("nextarrow1", n);
        }
        ++n, k = 0;
    };
    ASSERT_TRUE(t.p.playLetters()) << t.p.failure();
    EXPECT_EQ(traced, expected);
    EXPECT_EQ(byLetter[9], std::vector<int>{25}) << "I's single stroke";
    // Q jumps from 45 to 70, so a letter's guides cannot be worked out from its first one, as a
    // sheet's can.
    EXPECT_EQ(byLetter[17], (std::vector<int>{44, 45, 70})) << "Q's third stroke comes after Z's";
    // After Z: no next arrow, the end badge with its live next button.
    t.g.s.expectVisible("nextarrow1", false);
    t.g.s.expectFrame("drmMS21", 2);
    t.g.s.expectVisible("drmMs1", false);
    EXPECT_TRUE(t.p.live("nextBut8"));
}

TEST(SnakeActivity, EachStrokeArmsItsGuideFrameAndPlaysTheSheetFromItsLabel) {
    LetterPage t;
    // A sheet's guides follow one another from firstGuide, so the table needs only that frame and
    // the number of strokes.
    std::vector<int> expected, traced;
    for (const SheetRow& row : kSheets)
        for (int s = 0; s < row.strokes; ++s) expected.push_back(row.firstGuide + s);
    int sheet = 1, k = 0;
    t.p.onStrokeTraced = [&](int guideFrame) {
        traced.push_back(guideFrame);
        Clip* clip = t.piece("panelMc4.snakeLetter.clip");
        ASSERT_NE(clip, nullptr);
        // The outer clip's frame selects the sheet, while the strokes play in the clip inside it.
        // Unlike a letter, a sheet has a label for its first stroke too.
        EXPECT_EQ(t.frameOf("panelMc4.snakeLetter"), sheet);
        EXPECT_EQ(clip->currentFrame(), clip->def().frameOf(sheetStrokeLabel(k))) << "sheet " << sheet << " stroke " << k + 1;
        ++k;
    };
    t.p.onSheetDone = [&](int done) {
        EXPECT_EQ(done, sheet);
        // The arrow's frame is the number of the sheet just finished. Sheet 4 is the last and
        // brings no arrow.
        if (sheet < 4) t.g.s.expectFrame("nextarrow", sheet);
        ++sheet, k = 0;
    };
    ASSERT_TRUE(t.p.playSnake()) << t.p.failure();
    EXPECT_EQ(traced, expected) << "sheet 3 has seven strokes";
    t.g.s.expectVisible("nextarrow", false);
    t.g.s.expectFrame("drmMS2", 2);
}

// -- rewards ----------------------------------------------------------------------------------------------

TEST(Reward, ComesEveryThirdStrokeCountedAcrossLettersAndAcrossSheets) {
    struct Case {
        const char* activity;
        const char* figure;
        std::vector<int> rewarded;  // the strokes (1-based) after which the reward comes
    };
    const Case cases[] = {
        {"letters", "panelMc4.Modelk1", {3, 6, 9}},  // the third of A, the third of B, the first of D
        {"snake", "panelMc4.Modelk", {3, 6, 9, 12, 15, 18, 21, 24}},  // 25 strokes, eight rewards
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.activity);
        LetterPage t;
        std::vector<int> rewarded;
        int stroke = 0, bubbles = t.starts("bubble");
        t.p.onStrokeTraced = [&](int) {
            ++stroke;
            // A new bubble sound is the sign of a reward. It has to have started by the time the
            // stroke is reported, or the reward would be put down to a later stroke.
            if (t.starts("bubble") == bubbles) return;
            bubbles = t.starts("bubble");
            rewarded.push_back(stroke);
            EXPECT_EQ(t.frameOf(c.figure), 2) << "the reward pose";
        };
        const bool letters = std::string_view(c.activity) == "letters";
        if (letters) {
            ASSERT_TRUE(t.p.press("things8") && t.p.press("itemS1")) << t.p.failure();
            // Four letters are enough for three rewards: A and B have three strokes each and C
            // two, so the ninth stroke is D's first. The arrow after D is left alone.
            for (int n = 1; n <= 4; ++n) {
                ASSERT_TRUE(t.p.playLetter(n)) << t.p.failure();
                if (n < 4) {
                    ASSERT_TRUE(t.p.press("nextarrow1")) << t.p.failure();
                }
            }
        } else {
            ASSERT_TRUE(t.p.playSnake()) << t.p.failure();
        }
        EXPECT_EQ(rewarded, c.rewarded);
        if (letters) {
            // 2700 ms after the last reward the figure and the bubble are back on frame 1.
            t.g.s.wait(2800ms);
            EXPECT_EQ(t.frameOf("panelMc4.Modelk1"), 1);
            EXPECT_EQ(t.frameOf("panelMc4.drmMs1"), 1);
        }
    }
}

// -- rows of buttons, skip, closing ---------------------------------------------------------------------------

TEST(Rows, ALockedOrADoneButtonIgnoresPresses) {
    struct Case {
        const char* activity;
        const char* first;
        const char* second;
        const char* nextArrow;
    };
    for (Case c : {Case{"things8", "itemS1", "itemS2", "nextarrow1"}, Case{"things7", "itemM1", "itemM2", "nextarrow"}}) {
        SCOPED_TRACE(c.activity);
        LetterPage t;
        ASSERT_TRUE(t.p.press(c.activity) && t.p.waitUntilLive(c.first)) << t.p.failure();
        EXPECT_EQ(t.frameOf(std::string("panelMc4.") + c.second), 2) << "locked";
        // An accepted press on a row button would start this sound, so an unchanged count after
        // 800 ms shows that the press was ignored.
        int cues = t.starts("panel2");
        t.g.s.tap(c.second);
        t.g.s.wait(800ms);
        EXPECT_EQ(t.starts("panel2"), cues) << "a locked button";
        t.g.s.expectVisible(c.first);
        // Play the first part through, back to the row.
        if (c.activity == std::string("things8")) {
            ASSERT_TRUE(t.p.playGroups(1)) << t.p.failure();
        } else {
            // Finishing a sheet stops at its next arrow, which has to be pressed to get back to
            // the row. Playing a group already ends at the row.
            ASSERT_TRUE(t.p.playSheet(1) && t.p.press(c.nextArrow)) << t.p.failure();
        }
        ASSERT_TRUE(t.p.waitUntilLive(c.second)) << t.p.failure();
        EXPECT_EQ(t.frameOf(std::string("panelMc4.") + c.first), 3) << "done";
        // Counted again, because playing the first part has started this sound since the last
        // count.
        cues = t.starts("panel2");
        t.g.s.tap(c.first);
        t.g.s.wait(800ms);
        EXPECT_EQ(t.starts("panel2"), cues) << "a done button";
        // The press on the done button must not close the row either, so the second button has to
        // be still live.
        EXPECT_TRUE(t.p.live(c.second));
    }
}

TEST(SkipButton, AppearsAfterGAndClosesTheActivityAsDoneAndTheFinalBadgeFollows) {
    LetterPage t;
    ASSERT_TRUE(t.p.press("things8")) << t.p.failure();
    ASSERT_TRUE(t.p.waitUntilLive("itemS1"));
    t.g.s.expectVisible("skipbtn", false);
    EXPECT_GT(t.piece("panelMc4.skipbtn")->x(), 1280) << "parked off the screen while hidden";
    ASSERT_TRUE(t.p.playGroups(1)) << t.p.failure();
    EXPECT_FLOAT_EQ(t.piece("panelMc4.skipbtn")->x(), kSkipX);
    int cues = t.starts("introsud");
    ASSERT_TRUE(t.p.press("skipbtn"));
    EXPECT_EQ(t.starts("introsud") - cues, 1);
    // The button shows the activity as done straight after the press, while the panel goes only
    // during the wait that follows.
    t.g.s.expectFrame("things8", 2);
    t.g.s.wait(1100ms);
    t.g.s.expectVisible("panelMc4", false);
    EXPECT_FLOAT_EQ(t.piece("panelMc4.Modelk1")->x(), kGuideFigureAwayX);
    t.g.s.expectVisible("finaldrm4", false);  // the snake activity is still to play
    // The skip press has just started this same sound, so the count is taken again before the done
    // button is tried.
    cues = t.starts("introsud");
    t.g.s.tap("things8");
    EXPECT_EQ(t.starts("introsud"), cues) << "a done activity cannot be opened again";
    ASSERT_TRUE(t.p.playSnake() && t.p.press("nextBut7")) << t.p.failure();
    // Closes in on the badge's arrival once both activities are done: still hidden after 550 ms
    // and shown 100 ms later.
    t.g.s.wait(550ms);
    t.g.s.expectVisible("finaldrm4", false);
    t.g.s.wait(100ms);
    t.g.s.expectVisible("finaldrm4");
}

// The skip button is live while the pen is in hand or a stroke is still drawing itself: the
// activity it closes must not hand out the pen again.
TEST(SkipButton, PutsThePenAwayForGood) {
    for (bool traceFirst : {false, true}) {
        SCOPED_TRACE(traceFirst ? "while the stroke draws itself" : "with the pen in hand");
        LetterPage t;
        // Plays the first group, which brings the skip button, then opens the second group and
        // takes the pen for its first letter.
        ASSERT_TRUE(t.p.playLetters(1) && t.p.press("itemS2") && t.p.press("iconMc2")) << t.p.failure();
        if (traceFirst) ASSERT_TRUE(t.p.traceArmedStroke()) << t.p.failure();
        else {
            t.g.s.moveTo("skipbtn");  // the pointer-hiding rule: over the skip button, the pointer shows
            t.g.s.expectVisible("dragMc", false);
            EXPECT_TRUE(t.g.stage().pointerVisible());
        }
        t.g.s.tap("skipbtn");
        t.g.s.expectFrame("things8", 2);
        // Long enough for a step left waiting by the closed activity to show itself by arming a
        // guide or bringing back the pen.
        t.g.s.wait(3000ms);
        EXPECT_EQ(t.frameOf("dragMc"), 1);
        EXPECT_EQ(t.g.stage().followed(), nullptr);
        EXPECT_EQ(t.frameOf("dragarr4"), 1);
        EXPECT_TRUE(t.g.stage().pointerVisible());
    }
}

// A closing activity takes no presses: the pen button of the letter on show, still on the screen
// while the panel zooms out after the skip button, hands out no pen.
TEST(SkipButton, ThePenButtonOfTheClosingActivityTakesNoPress) {
    LetterPage t;
    // Stops when the pen button is live and does not press it, so the pen is still to be taken
    // when the activity is skipped.
    ASSERT_TRUE(t.p.playLetters(1) && t.p.press("itemS2") && t.p.waitUntilLive("iconMc2")) << t.p.failure();
    t.g.s.tap("skipbtn");
    t.g.s.expectFrame("things8", 2);
    // Comes with no wait after the skip, while the panel is still closing. Later the button would
    // be gone and the tap would prove nothing.
    t.g.s.tap("iconMc2");
    EXPECT_EQ(t.frameOf("dragMc"), 1);
    EXPECT_EQ(t.g.stage().followed(), nullptr);
    EXPECT_EQ(t.frameOf("dragarr4"), 1);
    EXPECT_TRUE(t.g.stage().pointerVisible());
    // The other activity opens the panel again, and its pieces take presses.
    ASSERT_TRUE(t.p.press("things7") && t.p.press("itemM1") && t.p.waitUntilArmed()) << t.p.failure();
}

// -- the page -----------------------------------------------------------------------------------------------

TEST(LetterPage, TheActivityButtonsWaitForTheIntro) {
    // Uses the bare fixture and a plain tap on the menu, because LetterPage would return only
    // after the intro has ended.
    GameFixture g;
    g.toMenu();
    g.s.tap("Mc1");
    g.s.wait(1000ms);
    g.s.tap("things7");
    g.s.tap("things8");
    g.s.expectNoSound("introsud");
    // Together with the missing sound, a panel still on frame 1 shows that neither press was kept
    // for when the intro ends.
    g.s.expectFrame("panelMc4", 1);
}

TEST(LetterPage, LeavingMidActivityAndComingBackStartsAfresh) {
    for (const char* activity : {"things7", "things8"}) {
        SCOPED_TRACE(activity);
        LetterPage t;
        const bool snake = std::string_view(activity) == "things7";
        ASSERT_TRUE(snake ? t.p.press("things7") && t.p.press("itemM1") : t.p.press("things8") && t.p.press("itemS1"))
            << t.p.failure();
        // Two strokes leave the reward counter one short of a reward. If it outlived the page, the
        // first stroke after coming back would bring the bubble.
        t.trace(2);
        t.g.s.tap("menuBut4");
        EXPECT_TRUE(t.g.stage().pointerVisible());
        t.g.s.wait(300ms);
        t.g.openLesson("Mc1");
        for (const char* button : {"things7", "things8"}) t.g.s.expectFrame(button, 1);
        t.g.s.expectFrame("panelMc4", 1);
        EXPECT_EQ(t.frameOf("dragMc"), 1);
        ASSERT_TRUE(snake ? t.p.press("things7") && t.p.press("itemM1") : t.p.press("things8") && t.p.press("itemS1"))
            << t.p.failure();
        // Rewards from before the page was left are not to count, so the three strokes below are
        // measured from here.
        int bubbles = t.starts("bubble");
        t.trace(2);
        EXPECT_EQ(t.starts("bubble"), bubbles) << "the counter began again at 0";
        // The third stroke since the return brings exactly one reward, which shows that the
        // counter still runs after starting again.
        t.trace(1);
        EXPECT_EQ(t.starts("bubble") - bubbles, 1);
    }
}

}  // namespace
}  // namespace ll
