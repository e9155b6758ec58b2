// The art contract: every instance name, path, frame and label the shell drives is checked
// against the loaded art, so that a renamed piece or a missing frame fails here, not in a
// child's hands.
#include "engine/art/library.h"
#include "engine/core/log.h"
#include "shell/game.h"
#include "shell/lesson_frame.h"
#include "shell/main_class.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace ll {
namespace {

// The art as the game loads it, with the game's own operations.
struct ShellArt : ::testing::Test {
    // Loaded once and shared by every test of the suite. It stays empty when loading gives no
    // library, which is why each test asserts it before calling root() or placed().
    static inline std::optional<Library> library;
    static inline std::vector<std::string> errors;

    // GoogleTest runs this once, before the suite's first test, so the art is read a single time
    // however many tests follow. The tests only read the result and therefore do not depend on
    // their order.
    static void SetUpTestSuite() {
        std::vector<std::string> files = Library::filesIn(LL_SOURCE_DIR "/art");
        // This object, the main class and the registry are function statics because library
        // outlives this call: whatever they hand out by reference must still be there while the
        // tests read the art.
        static HeadlessServices services;
        static MainClass main(services.services());
        // Runs before the registration below, so that ops is filled from a main class that already
        // has its lessons.
        installLessons(main);
        static OperationRegistry ops;
        main.registerOperations(ops);
        auto result = Library::loadFiles(files, ops, nullptr);
        // Copied whether or not a library came out, so that LoadsWithoutErrors can report the
        // loader's own messages instead of just an empty library.
        errors = result.errors;
        library = std::move(result.library);
    }

    // Minimal services: the contract test never plays.
    struct HeadlessServices {
        struct NoSound final : SoundService {
            PlaybackId play(std::string_view, int, float) override { return PlaybackId::None; }
            void setVolume(PlaybackId, float) override {}
            void stop(PlaybackId) override {}
            void stopAll() override {}
            void setGlobalVolume(float) override {}
        } sound;
        struct NoRecords final : RecordStore {
            Record read(std::string_view) override { return {}; }
            // Reports success though nothing is stored; a later read still gives an empty record.
            bool write(std::string_view, const Record&) override { return true; }
        } records;
        struct NoView final : WebView {
            void show(const std::string&, Rect, const std::string&) override {}
            void hide() override {}
            void onLocationChanging(std::function<void(NavigationRequest&)>) override {}
            void setCovered(bool) override {}
        } view;
        struct NoBrowser final : Browser {
            bool open(const std::string&) override { return false; }
        } browser;
        struct NoAdverts final : Adverts {
            void initialise(const std::string&) override {}
            void onEvent(std::function<void(const AdvertNotice&)>) override {}
            void onSizeMeasured(std::function<void(float, float)>) override {}
            void setUpBanner(const std::string&, BannerSize) override {}
            void loadBanner(const AdvertRequest&) override {}
            void showBanner() override {}
            void hideBanner() override {}
        } adverts;
        struct NoApp final : App {
            void quit() override {}
        } app;
        struct NoLoader final : Loader {
            void loadText(const std::string&, TextDone) override {}
            void loadImage(const std::string&, PictureBox, ImageDone) override {}
        } loader;
        struct NoXml final : XmlParser {
            std::optional<XmlElement> parse(std::string_view) override { return std::nullopt; }
        } xml;
        FixedCalendar calendar;
        Services services() { return {sound, records, view, browser, adverts, app, loader, xml, calendar}; }
    };

    // The definition of the clip placed at `path` (dotted instance names) on frame `frame` of
    // `clip`, or null. Each step looks for a placement covering that frame (children are looked
    // up on any of their frames after the first step).
    static const ClipDef* placed(const ClipDef* clip, int frame, std::string_view path) {
        // Walks the path one name at a time. For "mcExitAnim.Yes" on frame 1, the first pass looks
        // for mcExitAnim on a span covering frame 1; the second looks for Yes inside that clip on
        // any frame. A name that is not found makes clip null, which ends the loop and returns
        // null.
        while (clip) {
            size_t dot = path.find('.');
            // With no dot left, dot is npos and substr takes the whole rest of the path as the
            // last name.
            std::string_view name = path.substr(0, dot);
            const ClipDef* next = nullptr;
            // The search does not stop at a match: when several spans fit the name and frame, the
            // one in the last layer, and the last within it, wins.
            for (const Layer& layer : clip->layers)
                for (const Placement& p : layer.spans)
                    if (p.clip && p.name == name && (frame == 0 || p.covers(frame))) next = p.clip;
            if (dot == std::string_view::npos) return next;
            clip = next;
            path.remove_prefix(dot + 1);
            // Frame 0 means any frame. The caller's frame counts on the outer clip's timeline and
            // says nothing about which frame a nested clip is on.
            frame = 0;
        }
        return nullptr;
    }
    // Dereferences both the library and its Main clip, so a test may call this only after
    // asserting that library is set.
    static const ClipDef& root() { return *library->clip("Main"); }
    static int rootFrame(const char* label) { return root().frameOf(label); }
};

TEST_F(ShellArt, LoadsWithoutErrors) {
    // Each loader message becomes its own non-fatal failure, so one run lists them all before the
    // assertions below can end the test.
    for (const std::string& e : errors) ADD_FAILURE() << e;
    ASSERT_TRUE(library);
    ASSERT_NE(library->clip("Main"), nullptr);
}

TEST_F(ShellArt, TheRootHasTheEightScreens) {
    ASSERT_TRUE(library);
    EXPECT_EQ(root().frameCount, 8);
    const char* labels[] = {"startpage", "menupage", "page1", "page2", "page3", "page4", "finalPage"};
    // Frame 1 carries no label, so the labels start on frame 2: index 0, startpage, is frame 2 and
    // index 6, finalPage, is frame 8.
    for (int i = 0; i < 7; ++i) EXPECT_EQ(rootFrame(labels[i]), i + 2) << labels[i];
    EXPECT_EQ(root().labelAt(1), "");
}

// One row of the table below. The frame count is a lower bound, so 1 asks only that the piece
// exists, while 88 for logoMc asks that its timeline reaches frame 88.
struct Piece {
    const char* screen;  // root label, or "" for frame 1
    const char* path;
    int minFrames;
};

TEST_F(ShellArt, EveryPieceTheShellDrivesIsWhereItLooksForIt) {
    ASSERT_TRUE(library);
    std::vector<Piece> pieces = {
        {"", "logoMc", 88},           {"", "mcExitAnim", 1},          {"", "mcExitAnim.Yes", 1},
        {"", "mcExitAnim.No", 1},     {"startpage", "Modelu1", 1},    {"startpage", "Modelu2", 1},
        {"startpage", "titleMc", 1},  {"startpage", "starMc", 2},     {"startpage", "playbut", 1},
        {"startpage", "moregames", 1}, {"startpage", "privacy_bar", 1}, {"startpage", "close_privacy", 1},
        {"startpage", "learn_more", 1}, {"startpage", "privacy_button", 1}, {"startpage", "privacy_panel", 1},
        {"startpage", "privacy_panel.dispose", 1}, {"menupage", "iconMc1", 1}, {"menupage", "Modela1", 1},
        {"menupage", "Modela2", 1},   {"menupage", "moregames2", 1},  {"finalPage", "finaltext", 1},
        {"finalPage", "bgMc.Model1", 1}, {"finalPage", "bgMc.Model2", 1}, {"finalPage", "starMc", 2},
        {"finalPage", "replayBut", 1}, {"finalPage", "moregames3", 1}, {"finalPage", "randomMc", 5},
    };
    const char* everyScreen[] = {"startpage", "menupage", "page1", "page2", "page3", "page4", "finalPage"};
    for (const char* screen : everyScreen)
        for (const char* shared : {"maskanim", "snd_mc", "snd_mc.snd1_mc", "snd_mc1", "snd_mc1.snd1_mc1", "closeBtn"})
            pieces.push_back({screen, shared, 1});
    for (const LessonPageDef& page : kPages) {
        for (const Figure& f : page.figures) pieces.push_back({page.label, f.name, 1});
        for (const ActivityDef& a : page.activities) pieces.push_back({page.label, a.button, 3});
        for (const char* p : {page.badge, page.menuBut, "moregames", "starMc", "dragMc", "dragMc.hitMc"})
            pieces.push_back({page.label, p, 1});
        // The show-me hand: hovering and pressing, and its see-through drag cursor.
        pieces.push_back({page.label, "handMc", 2});
        pieces.push_back({page.label, "handMc.handGhost", 59});
        pieces.push_back({page.label, page.panel, 3});
        static std::vector<std::string> paths;  // keeps the composed paths alive
        paths.push_back(std::string(page.badge) + "." + page.nextButt);
        pieces.push_back({page.label, paths.back().c_str(), 1});
    }
    for (const Piece& p : pieces) {
        SCOPED_TRACE(std::string(p.screen) + ": " + p.path);
        int frame = *p.screen ? rootFrame(p.screen) : 1;
        const ClipDef* def = placed(&root(), frame, p.path);
        ASSERT_NE(def, nullptr) << "missing";
        EXPECT_GE(def->frameCount, p.minFrames);
    }
    for (int k = 1; k <= 4; ++k) {
        const ClipDef* icon = placed(&root(), rootFrame("menupage"), "iconMc1.Mc" + std::to_string(k));
        ASSERT_NE(icon, nullptr) << "Mc" << k;
        EXPECT_EQ(icon->frameCount, 3);
    }
}

TEST_F(ShellArt, TheLogoHandsOverOnItsFrame88AndToggleAndCursorFramesExist) {
    ASSERT_TRUE(library);
    const ClipDef* logo = placed(&root(), 1, "logoMc");
    ASSERT_NE(logo, nullptr);
    bool handsOver = false;
    // Compares the whole action text, so a renamed operation or an added argument on frame 88
    // counts as no hand-over.
    for (const FrameAction& a : logo->actionsAt(88)) handsOver = handsOver || a.text == "call logoDone";
    EXPECT_TRUE(handsOver);
    for (const char* toggle : {"snd_mc", "snd_mc1"}) EXPECT_EQ(placed(&root(), 2, toggle)->frameCount, 2) << toggle;
    EXPECT_GE(placed(&root(), rootFrame("page4"), "dragMc")->frameCount, 59);
    // Compares definitions by address: a copy of the clip under another name would look the same
    // on screen but fail here.
    EXPECT_EQ(placed(&root(), rootFrame("finalPage"), "randomMc"), library->clip("RandomPicture"))
        << "the random-picture clip's pick is bound to its definition";
}

// A piece that must survive screen changes sits on one span across its screens.
TEST_F(ShellArt, TogglesKeepOneInstanceAcrossTheScreens) {
    ASSERT_TRUE(library);
    for (const char* name : {"snd_mc", "snd_mc1", "mcExitAnim"}) {
        SCOPED_TRACE(name);
        // A span of 1 to 8 or 2 to 8 passes. Two spans of 2 to 5 and 6 to 8 cover the same screens
        // but fail, since neither alone both starts by frame 2 and ends on frame 8.
        bool oneSpan = false;
        for (const Layer& layer : root().layers)
            for (const Placement& p : layer.spans)
                if (p.name == name && p.from <= 2 && p.to == 8) oneSpan = true;
        EXPECT_TRUE(oneSpan);
    }
}

TEST_F(ShellArt, EachActivityHasItsPanelFrameAndEndBadgeWithItsNextButton) {
    ASSERT_TRUE(library);
    for (const LessonPageDef& page : kPages)
        for (const ActivityDef& a : page.activities) {
            SCOPED_TRACE(std::string(page.label) + " " + a.button);
            const ClipDef* panel = placed(&root(), rootFrame(page.label), page.panel);
            ASSERT_NE(panel, nullptr);
            const ClipDef* badge = placed(panel, a.panelFrame, a.badge);
            ASSERT_NE(badge, nullptr) << a.badge << " on panel frame " << a.panelFrame;
            EXPECT_NE(placed(badge, 0, a.next), nullptr) << a.next;
        }
}

// Each button enabler's holder is where its path says, reaches its enabling frame and holds
// its child (on some frame: a lesson's own art contract says on which).
TEST_F(ShellArt, EveryButtonEnablerHolderHoldsItsChildAndReachesItsFrame) {
    ASSERT_TRUE(library);
    const std::vector<ButtonEnabler> enablers = pageButtonEnablers();
    ASSERT_EQ(enablers.size(), 3 * kPages.size()) << "two end badges and the final badge on every page";
    for (const ButtonEnabler& e : enablers) {
        SCOPED_TRACE(std::string(e.page) + ": " + e.holder);
        const ClipDef* holder = placed(&root(), rootFrame(e.page), e.holder);
        ASSERT_NE(holder, nullptr);
        EXPECT_GE(holder->frameCount, e.frame);
        EXPECT_NE(placed(holder, 0, e.child), nullptr) << e.child;
    }
}

}  // namespace
}  // namespace ll
