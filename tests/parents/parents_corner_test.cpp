// Scenarios of the parents' corner on the headless target: through the gate into the corner and
// back, what each setting changes, a restart with the same data folder, what was played and
// forgetting it, and the corner's art.
#include "engine/render/font.h"
#include "engine/core/image.h"
#include "engine/render/software_compositor.h"
#include "engine/render/sprite_cache.h"
#include "parents/parent_record.h"
#include "shell/main_class.h"
#include "tests/shell/game_fixture.h"
#include "tests/shell/lesson_runs.h"
#include "tests/support/grown_up.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace ll {
namespace {

using test::GameFixture;
using namespace std::chrono_literals;

Record parentsRecord(HeadlessPlayer& p) { return p.services().records.read(ParentRecordForm::kName); }

// Opens the corner from the screen shown (the start screen or the menu) as a grown-up does.
void openCorner(GameFixture& g) {
    g.s.tap("parents_but");
    ASSERT_TRUE(test::answerGate(g.s, g.stage()));
    g.s.expectVisible("parents_mc");
}

void closeCorner(GameFixture& g) {
    g.s.tap("parents_mc.close");
    g.s.expectVisible("parents_mc", false);
}

// The record as it is read back: usable and of this version.
void expectUsableRecord(HeadlessPlayer& p) {
    ParentSettings s;
    Played played;
    std::string why;
    Record r = parentsRecord(p);
    EXPECT_TRUE(ParentRecordForm::decode(r, s, played, why)) << why;
    EXPECT_EQ(ParentRecordForm::encode(s, played), r) << "the record holds something the corner does not show";
}

TEST(ParentsCorner, OnlyAGrownUpsAnswerOpensItAndTheScreenBeneathWaitsTillItCloses) {
    GameFixture g;
    g.toStartScreen();
    g.s.expectVisible("parents_mc", false);
    // A child's tap on the button and a wrong key: the gate closes, the corner stays shut.
    g.s.tap("parents_but");
    Clip* gate = g.s.piece("gate_mc");
    ASSERT_TRUE(gate && gate->visible());
    const int first = g.s.piece("gate_mc.word1")->currentFrame();
    g.s.tap("gate_mc.key" + std::to_string(first % 9 + 1));
    EXPECT_FALSE(gate->visible());
    g.s.expectVisible("parents_mc", false);

    openCorner(g);
    g.s.expectFrame("parents_mc.page_mc", 1);
    g.s.expectFrame("parents_mc.tab1", 2);
    g.s.expectFrame("parents_mc.tab2", 1);
    // Play lies under the corner: a tap there reaches the corner only.
    g.s.tapAt({640, 430});
    g.s.wait(1200ms);
    g.s.expectLabel("startpage");
    for (int page = 1; page <= 4; ++page) {
        SCOPED_TRACE(page);
        g.s.tap("parents_mc.tab" + std::to_string(page));
        g.s.expectFrame("parents_mc.page_mc", page);
        for (int tab = 1; tab <= 4; ++tab) g.s.expectFrame("parents_mc.tab" + std::to_string(tab), tab == page ? 2 : 1);
    }
    closeCorner(g);
    // The privacy panel's page lies over the game's drawing: the corner closes it.
    g.s.tap("privacy_button");
    ASSERT_TRUE(g.player().webView().shown());
    openCorner(g);
    EXPECT_FALSE(g.player().webView().shown());
    g.s.expectVisible("privacy_panel", false);
    closeCorner(g);
    g.s.tap("playbut");
    g.s.wait(1200ms);
    g.s.expectLabel("menupage");

    // The menu has the button too; closing gives the icons back.
    openCorner(g);
    g.s.expectFrame("parents_mc.page_mc", 1);  // opens on its first page again
    closeCorner(g);
    g.s.tap("Mc1");
    g.s.wait(1500ms);
    g.s.expectLabel("page4");
}

TEST(ParentsCorner, AnAdvertThatLeavesTheAppClosesItAndTheMenuTakesPresses) {
    GameFixture g;
    g.toStartScreen();
    openCorner(g);
    g.s.advert(AdvertEvent::LeftApp);
    g.s.wait(1500ms);
    g.s.expectLabel("menupage");
    g.s.expectVisible("parents_mc", false);
    g.s.tap("Mc1");
    g.s.wait(1500ms);
    g.s.expectLabel("page4");
}

TEST(ParentsCorner, TheSoundSwitchesAndTheScreensTogglesAreOneSetting) {
    GameFixture g;
    g.toStartScreen();
    openCorner(g);
    g.s.expectFrame("parents_mc.page_mc.sw_music", 1);
    g.s.tap("parents_mc.page_mc.sw_music");
    g.s.expectFrame("parents_mc.page_mc.sw_music", 2);
    g.s.expectFrame("snd_mc", 2);
    EXPECT_FALSE(g.player().sound().isPlaying("bg1"));
    g.s.tap("parents_mc.page_mc.sw_music");
    g.s.expectFrame("snd_mc", 1);
    EXPECT_TRUE(g.player().sound().isPlaying("bg1"));

    g.s.tap("parents_mc.page_mc.sw_effects");
    g.s.expectFrame("snd_mc1", 2);
    EXPECT_EQ(parentsRecord(g.player()).at("effects"), "off");
    closeCorner(g);
    g.s.forgetSounds();
    g.s.tap("playbut");  // no click: the effects are off
    g.s.wait(1200ms);
    g.s.expectNoSound("btns");

    // The other way round: the page's toggle changes what the corner shows and keeps.
    g.s.tap("Mc1");
    g.s.wait(1500ms);
    g.s.tap("snd_mc1");
    g.s.expectFrame("snd_mc1", 1);
    g.s.tap("snd_mc");
    g.s.expectFrame("snd_mc", 2);
    Record r = parentsRecord(g.player());
    EXPECT_EQ(r.at("effects"), "on");
    EXPECT_EQ(r.at("music"), "off");
    g.s.tap("menuBut4");
    g.s.wait(1500ms);
    openCorner(g);
    g.s.expectFrame("parents_mc.page_mc.sw_music", 2);
    g.s.expectFrame("parents_mc.page_mc.sw_effects", 1);
    // The voice's switch: on from the start; switched off, the game says nothing more.
    g.s.expectVisible("parents_mc.page_mc.sw_voice");
    g.s.expectVisible("parents_mc.page_mc.voice_label");
    g.s.expectFrame("parents_mc.page_mc.sw_voice", 1);
    g.s.tap("parents_mc.page_mc.sw_voice");
    g.s.expectFrame("parents_mc.page_mc.sw_voice", 2);
    EXPECT_EQ(parentsRecord(g.player()).at("voice"), "off");
    expectUsableRecord(g.player());
    closeCorner(g);
    g.s.markSounds();
    g.s.tap("Mc1");
    g.s.wait(1500ms);
    g.s.expectLabel("page4");
    g.s.expectSoundCount("voice/lesson_letters", 0);
}

TEST(ParentsCorner, AllOpenOpensEveryLessonOnTheMenuAtOnce) {
    GameFixture g;
    g.toMenu();
    g.s.expectFrame("iconMc1.Mc3", 2);
    openCorner(g);
    g.s.expectFrame("parents_mc.page_mc.sw_lessons", 1);  // in order
    g.s.tap("parents_mc.page_mc.sw_lessons");
    g.s.expectFrame("parents_mc.page_mc.sw_lessons", 2);
    EXPECT_EQ(parentsRecord(g.player()).at("lessons"), "all open");
    closeCorner(g);
    for (int k = 1; k <= 4; ++k) g.s.expectFrame("iconMc1.Mc" + std::to_string(k), 1);
    g.s.tap("Mc3");
    g.s.wait(1500ms);
    g.s.expectLabel("page3");
    // In order again: back to the lessons opening one after another on the next menu.
    g.s.tap("menuBut3");
    g.s.wait(1500ms);
    openCorner(g);
    g.s.tap("parents_mc.page_mc.sw_lessons");
    closeCorner(g);
    g.s.expectFrame("iconMc1.Mc1", 1);
    for (int k = 2; k <= 4; ++k) g.s.expectFrame("iconMc1.Mc" + std::to_string(k), 2);
}

TEST(ParentsCorner, AToolsAllOpenLastsTheRunAndIsNotKept) {
    auto player = std::make_shared<HeadlessPlayer>();
    GameFixture g(player, {"--all-lessons-open"});
    g.toMenu();
    for (int k = 1; k <= 4; ++k) g.s.expectFrame("iconMc1.Mc" + std::to_string(k), 1);
    EXPECT_TRUE(parentsRecord(*player).empty());
}

// A restart of the app: a second game on the same data folder.
class DataFolder {
public:
    DataFolder() : m_dir(std::filesystem::temp_directory_path() / ("ll-parents-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(m_dir);
    }
    ~DataFolder() { std::filesystem::remove_all(m_dir); }
    std::shared_ptr<HeadlessPlayer> player() const {
        auto p = std::make_shared<HeadlessPlayer>();
        p->storeRecordsIn(m_dir.string());
        return p;
    }

private:
    std::filesystem::path m_dir;
};

TEST(ParentsCorner, ARestartKeepsTheSettingsAndWhenAskedTheFinishedLessons) {
    DataFolder data;
    {
        GameFixture g(data.player());
        g.toMenu();
        test::finish(g, test::kRuns[0]);
        g.s.expectLabel("menupage");
        g.s.expectFrame("iconMc1.Mc2", 1);
        openCorner(g);
        g.s.tap("parents_mc.page_mc.sw_music");
        g.s.tap("parents_mc.page_mc.sw_keep");
        g.s.expectFrame("parents_mc.page_mc.sw_keep", 1);
        g.s.tap("parents_mc.page_mc.sw_voice");
        closeCorner(g);
    }
    {
        GameFixture g(data.player());
        g.toStartEntry();
        g.s.expectFrame("snd_mc", 2);
        g.s.wait(1500ms);
        g.s.expectNoSound("bg1");
        g.s.tap("playbut");
        g.s.wait(1200ms);
        // Kept: the first lesson finished, the second open.
        g.s.expectFrame("iconMc1.Mc1", 3);
        g.s.expectFrame("iconMc1.Mc2", 1);
        g.s.expectFrame("iconMc1.Mc3", 2);
        openCorner(g);
        g.s.expectFrame("parents_mc.page_mc.sw_music", 2);
        g.s.expectFrame("parents_mc.page_mc.sw_voice", 2);
        g.s.tap("parents_mc.page_mc.sw_keep");  // off: every visit starts over
        closeCorner(g);
    }
    {
        GameFixture g(data.player());
        g.toMenu();
        g.s.expectFrame("iconMc1.Mc1", 1);
        g.s.expectFrame("iconMc1.Mc2", 2);
        // What was played stays, whatever the progression does.
        openCorner(g);
        g.s.tap("parents_mc.tab2");
        g.s.expectFrame("parents_mc.page_mc.done1", 2);
        expectUsableRecord(g.player());
    }
}

TEST(ParentsCorner, WhatWasPlayedCountsEveryLessonAndIsForgottenOnlyOnTheSecondYes) {
    GameFixture g;
    g.toMenu();
    for (const test::PageRun& r : test::kRuns) test::finish(g, r);
    g.s.expectLabel("finalPage");
    // Back to the start screen by the closing screen's replay.
    g.s.tap("replayBut");
    g.s.waitForLabel("startpage", 3000ms);
    g.s.wait(1500ms);
    g.player().calendar().setToday(g.player().calendar().today() + 3);
    openCorner(g);
    g.s.tap("parents_mc.tab2");
    for (int lesson = 1; lesson <= 4; ++lesson) {
        SCOPED_TRACE(lesson);
        g.s.expectFrame("parents_mc.page_mc.when" + std::to_string(lesson), 5);  // three days ago
        g.s.expectFrame("parents_mc.page_mc.done" + std::to_string(lesson), 2);
    }
    for (int m = 0; m < kMeasureCount; ++m) {
        SCOPED_TRACE(kMeasures[m].key);
        g.s.expectFrame("parents_mc.page_mc.meter" + std::to_string(m + 1), kMeasures[m].of + 1);  // all of them
    }
    expectUsableRecord(g.player());

    g.s.tap("parents_mc.page_mc.forget");
    g.s.expectVisible("parents_mc.page_mc.forget_ask");
    g.s.tap("parents_mc.page_mc.forget_ask.no");
    g.s.expectVisible("parents_mc.page_mc.forget_ask", false);
    g.s.expectFrame("parents_mc.page_mc.meter1", 27);
    g.s.tap("parents_mc.page_mc.forget");
    g.s.tap("parents_mc.page_mc.forget_ask.yes");
    g.s.expectVisible("parents_mc.page_mc.forget_ask", false);
    for (int lesson = 1; lesson <= 4; ++lesson) g.s.expectFrame("parents_mc.page_mc.when" + std::to_string(lesson), 1);
    for (int m = 1; m <= kMeasureCount; ++m) g.s.expectFrame("parents_mc.page_mc.meter" + std::to_string(m), 1);
    EXPECT_EQ(parentsRecord(g.player()), ParentRecordForm::encode({}, {}));
}

TEST(ParentsCorner, ABadRecordOnTheDeviceStartsTheCornerFromItsDefaults) {
    auto player = std::make_shared<HeadlessPlayer>();
    player->records().write(ParentRecordForm::kName, {{"version", "1"}, {"music", "maybe"}, {"keep", "on"}});
    LogCapture log;
    GameFixture g(player);
    g.toStartScreen();
    EXPECT_TRUE(log.contains("parents: the record 'parents' is not usable ('music' is 'maybe')"));
    g.s.expectFrame("snd_mc", 1);
    g.s.expectSound("bg1");
    openCorner(g);
    g.s.expectFrame("parents_mc.page_mc.sw_keep", 2);
    g.s.tap("parents_mc.page_mc.sw_effects");
    expectUsableRecord(*player);  // replaced whole by the first change
}

// -- the art ----------------------------------------------------------------------------------------

TEST(ParentsArt, TheCornersControlsAreLargeAndTheButtonIsSmall) {
    GameFixture g;
    g.toStartScreen();
    Clip* button = g.s.piece("parents_but");
    ASSERT_TRUE(button);
    // A grown-up's control: smaller than any child's target.
    EXPECT_LT(button->bounds().height(), 96);
    EXPECT_LT(button->bounds().width(), 200);
    openCorner(g);
    auto expectLarge = [&](const std::string& path) {
        Clip* c = g.s.piece(path);
        ASSERT_TRUE(c) << path;
        EXPECT_GE(std::min(c->bounds().width(), c->bounds().height()), 96) << path;
    };
    expectLarge("parents_mc.close");
    for (int t = 1; t <= 4; ++t) expectLarge("parents_mc.tab" + std::to_string(t));
    for (const char* sw : {"sw_music", "sw_effects", "sw_voice", "sw_lessons", "sw_keep"})
        expectLarge(std::string("parents_mc.page_mc.") + sw);
    g.s.tap("parents_mc.tab2");
    expectLarge("parents_mc.page_mc.forget");
    expectLarge("parents_mc.page_mc.forget_ask.yes");
    expectLarge("parents_mc.page_mc.forget_ask.no");
    // The frames the code shows: the badge's eleven, a meter's one more than its count.
    EXPECT_EQ(g.s.piece("parents_mc.page_mc.when1")->def().frameCount, 11);
    for (int m = 0; m < kMeasureCount; ++m)
        EXPECT_EQ(g.s.piece("parents_mc.page_mc.meter" + std::to_string(m + 1))->def().frameCount, kMeasures[m].of + 1);
    EXPECT_EQ(g.s.piece("parents_mc.page_mc")->def().frameCount, 4);
}

namespace {
std::string fileText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The words of a text, one space between them.
std::string words(const std::string& text) {
    std::istringstream in(text);
    std::string word, out;
    while (in >> word) out += (out.empty() ? "" : " ") + word;
    return out;
}

// The texts of an art graphic, in order, one space between them.
std::string artText(const nlohmann::json& art, const char* graphic) {
    std::string out;
    for (const auto& shape : art["graphics"][graphic]["shapes"])
        if (shape.contains("text")) out += " " + shape["text"].get<std::string>();
    return words(out);
}
}  // namespace

TEST(ParentsArt, ThePrivacyPageIsTheCopyThatShipsAndAboutGivesThisVersion) {
    const nlohmann::json art = nlohmann::json::parse(fileText(LL_SOURCE_DIR "/art/parents.json"));
    // The page's headings and paragraphs, tags taken out, as the art draws them.
    std::string page = fileText(LL_SOURCE_DIR "/server/privacy-mobile.html");
    page = page.substr(page.find("<body"));
    page = std::regex_replace(page, std::regex("<script[^]*?</script>"), "");
    std::string text;
    const std::regex block("<(h1|h2|p)\\b[^>]*>([^]*?)</\\1>");
    for (std::sregex_iterator it(page.begin(), page.end(), block), end; it != end; ++it)
        text += " " + std::regex_replace((*it)[2].str(), std::regex("<[^>]+>"), "");
    ASSERT_GT(words(text).size(), 200u);
    EXPECT_EQ(artText(art, "parents_privacy"), words(text))
        << "art/parents.json is older than server/privacy-mobile.html: python3 tools/art/parents/make_parents.py";
    EXPECT_NE(artText(art, "parents_about").find("Version " LL_VERSION), std::string::npos)
        << "the About page names another version than the build's: python3 tools/art/parents/make_parents.py";
}

// -- looking at it -----------------------------------------------------------------------------------

// Not a check: with LL_LOOK_DIR set, writes the corner's pages as a person sees them, at the
// design size and at a phone's 844 x 390, for looking at (the game's --shots shoots screens,
// and the corner lies over one).
TEST(ParentsLook, ThePagesAsPictures) {
    const char* dir = std::getenv("LL_LOOK_DIR");
    if (!dir) GTEST_SKIP() << "LL_LOOK_DIR names no folder for the pictures";
    std::optional<FontSet> fonts = FontSet::load(LL_BUILT_FONTS);
    ASSERT_TRUE(fonts);
    GameFixture g;
    SpriteCache sprites;
    auto shoot = [&](const std::string& name) {
        DrawList list;
        g.stage().collectDrawList(list);
        Image image = Image::blank(1280, 800);
        composite(list, image, 1, {0, 0}, sprites, &*fonts);
        EXPECT_TRUE(writePng(image, std::string(dir) + "/" + name + ".png"));
        // A phone held sideways: the design scaled to its height, centred.
        const float k = 390.0f / 800;
        Image phone = Image::blank(844, 390);
        composite(list, phone, k, {(844 - 1280 * k) / 2, 0}, sprites, &*fonts);
        EXPECT_TRUE(writePng(phone, std::string(dir) + "/" + name + "-phone.png"));
    };
    g.toStartScreen();
    shoot("start");
    g.s.tap("playbut");
    g.s.wait(1500ms);
    test::finish(g, test::kRuns[0]);
    g.s.tap("Mc2");
    g.s.wait(1500ms);
    g.s.tap("things3");
    g.s.wait(9000ms);
    g.s.tap("menuBut2");
    g.s.wait(1500ms);
    shoot("menu");
    g.s.tap("parents_but");
    g.s.wait(100ms);
    shoot("gate");
    ASSERT_TRUE(test::answerGate(g.s, g.stage()));
    g.s.tap("parents_mc.page_mc.sw_keep");
    shoot("corner-settings");
    const char* pages[] = {"settings", "played", "about", "privacy"};
    for (int p = 2; p <= 4; ++p) {
        g.s.tap("parents_mc.tab" + std::to_string(p));
        shoot(std::string("corner-") + pages[p - 1]);
    }
    g.s.tap("parents_mc.tab2");
    g.s.tap("parents_mc.page_mc.forget");
    shoot("corner-forget");
}

// Not a check either: with LL_LOOK_DIR set, prints how long the built-in players (which never
// hesitate) take for each lesson, from its menu icon to its next button, in simulated time.
TEST(ParentsLook, HowLongEachLessonTakesThePlayers) {
    if (!std::getenv("LL_LOOK_DIR")) GTEST_SKIP() << "LL_LOOK_DIR is not set";
    GameFixture g;
    g.toMenu();
    for (const test::PageRun& r : test::kRuns) {
        const double from = g.stage().now();
        test::finish(g, r);
        std::printf("%s: %.1f minutes\n", r.label, (g.stage().now() - from) / 60000);
    }
}

}  // namespace
}  // namespace ll
