// Tests of the headless target: scenarios through real routing, scripts, the recorders.
#include "platform/headless/scenario.h"

#include "engine/art/library.h"
#include "engine/services/log.h"

#include <gtest/gtest.h>

#include <chrono>

namespace ll {
namespace {

using namespace std::chrono_literals;

// A tiny two-screen game on the test art: Play on "startpage" goes to "page4" after 300 ms,
// and a chain of guarded steps there plays sounds.
class TinyGame {
public:
    explicit TinyGame(HeadlessPlayer& player) : m_player(player) {
        m_ops.add("sparkleSound", [this] { m_player.sound().play("point", 1, 1); });
        auto result = Library::loadFiles({LL_TEST_DATA_DIR "/art/engine_test.json"}, m_ops, nullptr);
        EXPECT_TRUE(result.ok());
        m_library = std::move(result.library);
        m_stage = std::make_unique<Stage>(*m_library->clip("Root"), m_ops);
        Stage& s = *m_stage;
        s.setFrameScript(s.root(), 2, [this](Clip&) { enterStart(); });
        s.setFrameScript(s.root(), 3, [this](Clip&) { enterPage(); });
        player.attach(s);
        s.start();
        s.root().goToAndStop("startpage");
    }
    Stage& stage() { return *m_stage; }
    int secondSteps = 0;

private:
    void enterStart() {
        Stage& s = *m_stage;
        s.addHandler(nullptr, EventType::Press, "playPress", [this, &s](Event& e) {
            if (!e.target || e.target->name() != "playBut" || !e.target->buttonMode()) return;
            m_player.sound().play("btns", 1, 1);
            s.afterOnScreen("startpage", 300, [&s] { s.root().goToAndStop("page4"); });
        });
    }
    void enterPage() {
        Stage& s = *m_stage;
        s.removeHandler(nullptr, EventType::Press, "playPress");
        s.afterOnScreen("page4", 100, [this, &s] {
            m_player.sound().play("panel2", 1, 1);
            s.root().find("sparkle")->playFrom(2);
            s.afterOnScreen("page4", 500, [this] { ++secondSteps; });
        });
    }
    HeadlessPlayer& m_player;
    OperationRegistry m_ops;
    std::optional<Library> m_library;
    std::unique_ptr<Stage> m_stage;
};

struct ScenarioTest : ::testing::Test {
    HeadlessPlayer player;
    TinyGame game{player};
    Scenario s{player, [](const std::string& m) { ADD_FAILURE() << m; }};
};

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
    s.wait(1000ms);
    EXPECT_EQ(game.secondSteps, 0);
}

TEST_F(ScenarioTest, FailuresAreReportedNotHidden) {
    std::vector<std::string> seen;
    Scenario quiet(player, [&](const std::string& m) { seen.push_back(m); });
    EXPECT_FALSE(quiet.expectLabel("page4"));
    EXPECT_FALSE(quiet.expectFrame("nothing", 1));
    quiet.tap("nothing");
    EXPECT_FALSE(quiet.expectSound("btns"));
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0], "expected screen 'page4', but it is 'startpage'");
    EXPECT_EQ(seen[2], "no piece named 'nothing' on screen 'startpage'");
}

TEST_F(ScenarioTest, ScriptsRunTheSameStepsAndNameTheirFailingLines) {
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
    EXPECT_EQ(failed, 3);
    ASSERT_EQ(quiet.failures().size(), 3u);
    EXPECT_EQ(quiet.failures()[0], "play.txt:6: expected screen 'menupage', but it is 'page4'");
    EXPECT_EQ(quiet.failures()[2], "play.txt:8: cannot read the step 'frobnicate'");
}

TEST_F(ScenarioTest, KeysAndLifecycleReachTheStage) {
    std::vector<std::string> seen;
    game.stage().addHandler(nullptr, EventType::KeyDown, "k", [&](Event& e) {
        seen.push_back("key " + std::to_string(e.keyCode));
        e.preventDefault();
    });
    game.stage().addHandler(nullptr, EventType::Deactivate, "d", [&](Event&) { seen.push_back("background"); });
    EXPECT_TRUE(s.key(Key::Back));
    s.background();
    EXPECT_EQ(seen, (std::vector<std::string>{"key " + std::to_string(Key::Back), "background"}));
}

TEST(RecordingServices, SoundRecorderTracksPlaybacks) {
    double now = 0;
    RecordingSound sound([&] { return now; });
    PlaybackId music = sound.play("bg1", 1000, 0.4f);
    now = 10;
    sound.play("btns", 1, 1);
    sound.play("btns", 1, 1);
    EXPECT_EQ(sound.starts("btns"), 2) << "effects overlap";
    EXPECT_EQ(sound.starts("btns", 11), 0);
    EXPECT_FLOAT_EQ(sound.volumeOf(music), 0.4f);
    sound.stop(music);
    sound.stop(music);  // a stale handle is ignored
    EXPECT_FALSE(sound.isPlaying("bg1"));
    EXPECT_TRUE(sound.isPlaying("btns"));
    sound.stopAll();
    EXPECT_TRUE(sound.playing().empty());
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
