// Tests of the headless target: scenarios through real routing, scripts, the recorders.
#include "platform/headless/scenario.h"

#include "engine/art/library.h"
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include <unistd.h>

namespace ll {
namespace {

using namespace std::chrono_literals;

// A tiny two-screen game on the test art: Play on "startpage" goes to "page4" after 300 ms,
// and a chain of guarded steps there plays sounds.
class TinyGame {
public:
    // The order matters: the operation is registered before the art is loaded with the registry,
    // the frame scripts are set and the player attached before the stage starts, and only then
    // does the game go to its start screen, where enterStart() puts in the press handler. The
    // lambdas keep this, so a game must stay where it was made.
    explicit TinyGame(HeadlessPlayer& player) : m_player(player) {
        m_ops.add("sparkleSound", [this] { m_player.sound().play("point", 1, 1); });
        auto result = Library::loadFiles({LL_TEST_DATA_DIR "/art/engine_test.json"}, m_ops, nullptr);
        EXPECT_TRUE(result.ok());
        m_library = std::move(result.library);
        m_stage = std::make_unique<Stage>(*m_library->clip("Root"), m_ops);
        Stage& s = *m_stage;
        // Frame 2 of the root is the start screen and frame 3 is "page4", so going to a label runs
        // the script that sets that screen up.
        s.setFrameScript(s.root(), 2, [this](Clip&) { enterStart(); });
        s.setFrameScript(s.root(), 3, [this](Clip&) { enterPage(); });
        player.attach(s);
        s.start();
        s.root().goToAndStop("startpage");
    }
    Stage& stage() { return *m_stage; }
    // Counts runs of the last step in the page's chain, so a test can tell that it ran once, or
    // not at all after its screen was left.
    int secondSteps = 0;

private:
    void enterStart() {
        Stage& s = *m_stage;
        // With no piece given, the handler hears presses anywhere on the stage and picks out the
        // play button itself. Its name, "playPress", is what enterPage() later removes it by.
        s.addHandler(nullptr, EventType::Press, "playPress", [this, &s](Event& e) {
            if (!e.target || e.target->name() != "playBut" || !e.target->buttonMode()) return;
            m_player.sound().play("btns", 1, 1);
            // The delay is tied to the screen: if "startpage" is left before 300 ms are over, the
            // jump does not happen.
            s.afterOnScreen("startpage", 300, [&s] { s.root().goToAndStop("page4"); });
        });
    }
    void enterPage() {
        Stage& s = *m_stage;
        // Play must not answer on this page. A return to the start screen adds the handler again
        // under the same name.
        s.removeHandler(nullptr, EventType::Press, "playPress");
        // The steps are nested, so the second delay starts counting when the first step runs: the
        // sound and the sparkle come 100 ms after the page is entered, and the count goes up at
        // 100 + 500 = 600 ms. Each step has its own guard on "page4".
        s.afterOnScreen("page4", 100, [this, &s] {
            m_player.sound().play("panel2", 1, 1);
            // Playing from frame 2 takes the sparkle through frame 3, which calls the
            // "sparkleSound" operation and so starts "point".
            s.root().find("sparkle")->playFrom(2);
            s.afterOnScreen("page4", 500, [this] { ++secondSteps; });
        });
    }
    HeadlessPlayer& m_player;
    OperationRegistry m_ops;
    std::optional<Library> m_library;
    // Declared after the library and the operations it is built from, so it is destroyed before
    // them.
    std::unique_ptr<Stage> m_stage;
};

// A player, the game on it and a scenario that drives them, built in that order because each uses
// the one before. A failure the scenario reports becomes a test failure at once, so most steps
// need no check of their own.
struct ScenarioTest : ::testing::Test {
    HeadlessPlayer player;
    TinyGame game{player};
    Scenario s{player, [](const std::string& m) { ADD_FAILURE() << m; }};
};

// Counted from the tap: at 250 ms the 300 ms jump is still to come, and at 350 ms it has happened.
// The page's first step is due at about 400 ms and is checked at 550. The second is due at about
// 900 ms, and the test ends at 1050.
TEST_F(ScenarioTest, TapWaitAndExpectLikeAChildPlaying) {
    s.expectLabel("startpage");
    s.tap("playBut");
    s.expectSound("btns");
    s.wait(250ms);
    s.expectLabel("startpage");
    s.wait(100ms);
    s.expectLabel("page4");
    s.wait(200ms);
    s.expectSound("panel2");
    s.expectSound("point");  // the sparkle's frame 3 calls back
    s.wait(500ms);
    s.expectFrame("sparkle", 12);
    EXPECT_EQ(game.secondSteps, 1);
}

TEST_F(ScenarioTest, AStepThatFiresAfterItsScreenWasLeftDoesNothing) {
    s.tap("playBut");
    s.wait(450ms);  // on page4, the first step has run and scheduled the second
    game.stage().root().goToAndStop("startpage");
    // The second step was due about 500 ms after the first, so this wait goes well past it. Only
    // the guard on the screen can have kept the count at 0.
    s.wait(1000ms);
    EXPECT_EQ(game.secondSteps, 0);
}

TEST_F(ScenarioTest, FailuresAreReportedNotHidden) {
    std::vector<std::string> seen;
    // A second scenario on the same player, with its own place for failures. Using s here would
    // fail the test itself.
    Scenario quiet(player, [&](const std::string& m) { seen.push_back(m); });
    EXPECT_FALSE(quiet.expectLabel("page4"));
    EXPECT_FALSE(quiet.expectFrame("nothing", 1));
    quiet.tap("nothing");
    EXPECT_FALSE(quiet.expectSound("btns"));
    // The three failed expectations and the tap each report once, in order, so the tap's message
    // is the third, seen[2].
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0], "expected screen 'page4', but it is 'startpage'");
    EXPECT_EQ(seen[2], "no piece named 'nothing' on screen 'startpage'");
}

TEST_F(ScenarioTest, AScriptStopsAtItsFirstFailingLineAndNamesIt) {
    Scenario quiet(player);
    int failed = quiet.runScript(R"(# the play button leads to the letters
tap playBut
expect sound btns
wait 400
expect label page4
expect label menupage
expect frame sparkle 5
frobnicate
)",
                                 "play.txt");
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(quiet.failures(), (std::vector<std::string>{"play.txt:6: expected screen 'menupage', but it is 'page4'"}))
        << "no cascade from the lines after it";
    EXPECT_EQ(quiet.runScript("frobnicate", "x"), 1);
    EXPECT_EQ(quiet.failures().back(), "x:1: cannot read the step 'frobnicate'");
    // A known step with the wrong words is told its usage, the one the language lists.
    EXPECT_EQ(quiet.runScript("expect scale playBut", "x"), 1);
    EXPECT_EQ(quiet.failures().back(), "x:1: cannot read the step 'expect scale playBut' (expect scale NAME V | NAME VX VY)");
    EXPECT_NE(Scenario::language().find("\n  expect scale NAME V | NAME VX VY  its own scale"), std::string::npos)
        << Scenario::language();
}

// Each script runs on a fresh tiny game, from its start screen; `fails` is the failure its last
// line gives, or "" when every line holds.
struct ScriptCase {
    // Names the case in a failed test's output. A name that begins with "show" also makes the loop
    // check the lines the script said.
    const char* what;
    const char* script;
    // Only part of the message: the script's name and line number stand before it in what is
    // reported.
    const char* fails;
};

TEST(ScenarioScripts, TheLanguageReadsWhatATesterNeedsToSee) {
    // The digits written set how close a value must be: "640.4" fails for a piece at 640. In the
    // case with fractional waits, 291.7 ms is seven frames of 41.67 and falls short of the 300 ms
    // jump, and another 41.7 makes 333.4, past it. The tap at 640 420 hits the play button because
    // the piece stands there, and the mark before it makes the count start from 0 again.
    const ScriptCase cases[] = {
        {"a piece's own values, to the digits written", "expect x playBut 640\nexpect y playBut 420.0\nexpect scale playBut 1\nexpect alpha playBut 1.00", ""},
        {"a value off by more than its digits", "expect x playBut 640.4", "expected the x of 'playBut' to be 640.4, but it is 640"},
        {"scale in each direction", "expect scale playBut 1 1.5", "expected the vertical scale of 'playBut' to be 1.5, but it is 1"},
        {"a missing piece has no values", "expect alpha nothing 1", "expected the alpha of 'nothing' to be 1, but there is no such piece"},
        {"the pointer and what follows it", "expect pointer shown\nexpect following nothing", ""},
        {"the pointer hidden", "expect pointer hidden", "expected the system pointer to be hidden"},
        {"following a piece", "expect following playBut", "expected 'playBut' to follow the pointer, but nothing does"},
        {"the global volume", "expect volume 1", ""},
        {"a playback's repeats and volume", "tap playBut\nexpect repeats btns 1\nexpect volume btns 1.0", ""},
        {"a playback's repeats, wrong", "tap playBut\nexpect repeats btns 2", "expected the latest playback of 'btns' to repeat 2 time(s), but it repeats 1"},
        {"a sound that never started", "expect repeats btns 1", "expected a playback of 'btns', but it never started"},
        {"counts since the mark", "tap playBut\nmark sounds\nexpect sound btns 0\ntap 640 420\nexpect sound btns 1", ""},
        {"a count that is off", "tap playBut\ntap playBut\nexpect sound btns 1", "expected the sound 'btns' to start 1 time(s) since the mark, but it started 2"},
        {"fractional waits: 300 ms after Play, not before", "tap playBut\nwait 291.7\nexpect label startpage\nwait 41.7\nexpect label page4", ""},
        {"a missing piece is hidden", "expect hidden nothing", ""},
        {"and never shown", "expect visible nothing", "expected 'nothing' to be shown, but there is no such piece"},
        {"a tap on a hidden piece is an error", "tap sparkle", "no piece named 'sparkle' on screen 'startpage'"},
        {"a tap on a missing piece is an error", "tap nothing", "no piece named 'nothing' on screen 'startpage'"},
        {"show reads a piece and checks nothing", "show playBut\nshow nothing", ""},
        {"the logo has a name", "expect label logo", "expected screen 'logo', but it is 'startpage'"},
    };
    for (const ScriptCase& k : cases) {
        SCOPED_TRACE(k.what);
        HeadlessPlayer player;
        TinyGame game(player);
        Scenario s(player);
        std::vector<std::string> said;
        // The last argument receives what the script says as it runs, such as the output of
        // "show". Failures do not come this way, but are collected in the scenario.
        s.runScript(k.script, "t", [&](const std::string& line) { said.push_back(line); });
        if (*k.fails) {
            ASSERT_EQ(s.failures().size(), 1u);
            EXPECT_NE(s.failures()[0].find(k.fails), std::string::npos) << s.failures()[0];
        } else {
            // The message is put together only when the check fails, so failures()[0] is not read
            // while the list is empty.
            EXPECT_TRUE(s.ok()) << s.failures()[0];
        }
        if (std::string_view(k.what).substr(0, 4) == "show") {
            // Both lines carry the script's name and line number, as failures do, but a missing
            // piece is just described: this case still ends with no failure.
            EXPECT_EQ(said, (std::vector<std::string>{"t:1: playBut: x 640, y 420, scale 1 1, alpha 1, frame 1 of 3, shown",
                                                      "t:2: nothing: not on screen 'startpage'"}));
        }
    }
}

TEST(ScenarioScripts, ATapOnAHiddenPieceIsAnErrorNotAGuess) {
    HeadlessPlayer player;
    TinyGame game(player);
    // Hidden behind the game's back. The piece is still in the tree, so the message differs from
    // the one for a missing piece.
    game.stage().root().find("playBut")->setVisible(false);
    Scenario s(player);
    // Without a name given, the run calls itself "script" in its messages.
    EXPECT_EQ(s.runScript("tap playBut"), 1);
    EXPECT_EQ(s.failures()[0], "script:1: piece 'playBut' is hidden: there is nothing to press");
    EXPECT_EQ(player.sound().starts("btns"), 0);
    // Returns 0 although the scenario still holds the failed tap, as only this run is counted.
    // Moving to a hidden piece and releasing on it need just its position, while a tap needs
    // something to press.
    EXPECT_EQ(s.runScript("expect hidden playBut\nmove playBut\nrelease playBut"), 0)
        << "a finger may still pass over where it lies";
}

TEST(ScenarioScripts, KeysByNameByCharacterAndByCode) {
    HeadlessPlayer player;
    TinyGame game(player);
    std::vector<int> seen;
    game.stage().addHandler(nullptr, EventType::KeyDown, "k", [&](Event& e) { seen.push_back(e.keyCode); });
    Scenario s(player);
    // Three ways to name a key: by word, by a single character, where a letter counts as its
    // capital ("a" gives 'A'), and by number after "code". So "key 5" is the digit '5', and "key
    // code 95" is the code 95 itself.
    EXPECT_EQ(s.runScript("key back\nkey 5\nkey a\nkey space\nkey enter\nkey left\nkey code 95"), 0) << s.failures()[0];
    EXPECT_EQ(seen, (std::vector<int>{Key::Back, '5', 'A', Key::Space, Key::Enter, Key::Left, Key::Code95}));
    EXPECT_EQ(s.runScript("key banana"), 1);
}

TEST(ScenarioScripts, TheRunEndsWhenTheGameAsksToEnd) {
    HeadlessPlayer player;
    TinyGame game(player);
    game.stage().addHandler(nullptr, EventType::KeyDown, "quit", [&](Event& e) {
        // The game ends itself from inside a key handler, in the middle of a script's step. "key
        // q" arrives as 'Q'.
        if (e.keyCode == 'Q') player.app().quit();
    });
    Scenario s(player);
    std::vector<std::string> said;
    const double before = player.clockMs();
    // The last line would fail on any screen of this game, yet the run returns 0: steps after the
    // game's end are not run and do not count as failures.
    EXPECT_EQ(s.runScript("wait 100\nkey q\nwait 1000\nexpect label nowhere", "end.txt",
                          [&](const std::string& line) { said.push_back(line); }),
              0);
    EXPECT_EQ(s.endedOnLine(), 2);
    EXPECT_EQ(said, (std::vector<std::string>{"end.txt:2: the game ended here"}));
    s.wait(1000ms);
    // Only the first wait of 100 ms moved the clock. Neither the script's wait of 1000 nor the one
    // made directly after it had any effect.
    EXPECT_DOUBLE_EQ(player.clockMs(), before + 100) << "nothing runs after the end";
}

TEST(HeadlessRecords, ADataFolderKeepsTheRecordsForTheNextRun) {
    // The process id keeps runs at the same time out of each other's folder.
    const std::string dir = ::testing::TempDir() + "ll-headless-data-" + std::to_string(::getpid());
    {
        // The first player is gone before the second one reads, so the record can only have come
        // from the folder.
        HeadlessPlayer first;
        first.storeRecordsIn(dir);
        EXPECT_TRUE(first.services().records.write("nocookiesvar", {{"user", "accepted"}}));
    }
    HeadlessPlayer second;
    second.storeRecordsIn(dir);
    EXPECT_EQ(second.services().records.read("nocookiesvar").size(), 1u);
    HeadlessPlayer inMemory;
    EXPECT_TRUE(inMemory.services().records.read("nocookiesvar").empty()) << "without a folder, records live in memory";
    std::filesystem::remove_all(dir);
}

TEST_F(ScenarioTest, KeysAndLifecycleReachTheStage) {
    std::vector<std::string> seen;
    game.stage().addHandler(nullptr, EventType::KeyDown, "k", [&](Event& e) {
        seen.push_back("key " + std::to_string(e.keyCode));
        // The key's default is cancelled here, and s.key() below is expected to return true with
        // such a handler in place.
        e.preventDefault();
    });
    game.stage().addHandler(nullptr, EventType::Deactivate, "d", [&](Event&) { seen.push_back("background"); });
    // Both events are delivered inside these calls: the list is checked with no wait between.
    EXPECT_TRUE(s.key(Key::Back));
    s.background();
    EXPECT_EQ(seen, (std::vector<std::string>{"key " + std::to_string(Key::Back), "background"}));
}

TEST(RecordingServices, SoundRecorderTracksPlaybacks) {
    double now = 0;
    // The recorder asks this clock for the time, so the test sets when a sound started by changing
    // now.
    RecordingSound sound([&] { return now; });
    PlaybackId music = sound.play("bg1", 1000, 0.4f);
    now = 10;
    sound.play("btns", 1, 1);
    sound.play("btns", 1, 1);
    EXPECT_EQ(sound.starts("btns"), 2) << "effects overlap";
    // The second argument counts only starts from that time on. Both effects started at 10, so
    // from 11 there are none.
    EXPECT_EQ(sound.starts("btns", 11), 0);
    EXPECT_FLOAT_EQ(sound.volumeOf(music), 0.4f);
    sound.stop(music);
    sound.stop(music);  // a stale handle is ignored
    EXPECT_FALSE(sound.isPlaying("bg1"));
    EXPECT_TRUE(sound.isPlaying("btns"));
    sound.stopAll();
    EXPECT_TRUE(sound.playing().empty());
    // Until now any name could be played, since no list of assets was set. From here a name not on
    // the list gives no playback and one message in the log.
    sound.setKnownAssets({"bg1"});
    LogCapture log;
    EXPECT_EQ(sound.play("nosuch", 1, 1), PlaybackId::None);
    EXPECT_TRUE(log.contains("no sound asset 'nosuch'"));
}

TEST(RecordingServices, RecordsBrowserAndWebView) {
    MemoryRecordStore records;
    records.setRaw("nocookiesvar", "{not json");
    LogCapture log;
    EXPECT_TRUE(records.read("nocookiesvar").empty());
    EXPECT_TRUE(log.contains("corrupt"));
    records.write("nocookiesvar", {{"user", ""}});
    EXPECT_EQ(records.read("nocookiesvar").count("user"), 1u);

    RecordingBrowser browser;
    EXPECT_TRUE(browser.open("https://example.org/game"));
    EXPECT_FALSE(browser.open("file:///etc/passwd"));
    EXPECT_FALSE(browser.open("javascript:alert(1)"));
    EXPECT_EQ(browser.opened().size(), 1u);

    RecordingWebView view;
    view.onLocationChanging([&](NavigationRequest& r) {
        r.preventDefault();
        browser.open(r.url);
    });
    view.show("https://example.org/privacy-mobile.html", Rect::fromXYWH(80, 162, 1000, 510));
    EXPECT_FALSE(view.followLink("https://example.org/other"));
    EXPECT_EQ(view.url(), "https://example.org/privacy-mobile.html");
    EXPECT_EQ(browser.opened().back(), "https://example.org/other");

}

}  // namespace
}  // namespace ll
