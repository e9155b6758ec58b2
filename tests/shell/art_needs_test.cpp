// The game refuses art that lacks what it drives, with one line naming what is missing.
#include "engine/core/log.h"
#include "engine/services/game.h"
#include "platform/headless/headless_player.h"
#include "shell/game.h"
#include "shell/main_class.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace ll {
namespace {

namespace fs = std::filesystem;

TEST(ArtNeeds, TheRootAndItsScreenLabelsAreChecked) {
    // Spliced into the first case to give the one complete root; the other cases each spoil the
    // clip name or some labels.
    const std::string labels =
        R"("2": "startpage", "3": "menupage", "4": "page1", "5": "page2", "6": "page3", "7": "page4", "8": "finalPage")";
    struct Case {
        std::string art;
        const char* missing;  // "" for nothing
    } cases[] = {
        {R"({"clips": {"Main": {"frames": 8, "labels": {)" + labels + "}}}}", ""},
        {R"({"clips": {"Root": {"frames": 8}}})", "the art has no root clip 'Main'"},
        {R"({"clips": {"Main": {"frames": 8, "labels": {"2": "startpage", "3": "menupage"}}}})",
         "the root clip 'Main' lacks the label 'page1' on frame 4; the label 'page2' on frame 5; the label 'page3' "
         "on frame 6; the label 'page4' on frame 7; the label 'finalPage' on frame 8"},
        {R"({"clips": {"Main": {"frames": 8, "labels": {"2": "startpage", "3": "menupage", "4": "page1", "5": "page2", "6": "page3", "7": "page9", "8": "finalPage"}}}})",
         "the root clip 'Main' lacks the label 'page4' on frame 7"},
    };
    for (const Case& c : cases) {
        // An empty registry is enough, as the art in these cases calls no operations.
        OperationRegistry ops;
        auto result = Library::load({{"art.json", c.art}}, ops, nullptr);
        // The incomplete cases must load too: the loader accepts them, and it is missingArt that
        // finds what the game lacks.
        ASSERT_TRUE(result.ok()) << c.art;
        // Compares the full text, so the wording and the frame order of the missing labels are
        // part of the check.
        EXPECT_EQ(MainClass::missingArt(*result.library), c.missing) << c.art;
    }
}

// The game's own art with the label of the letter lesson renamed: the game does not start.
TEST(ArtNeeds, TheGameRefusesToStartWithOneLine) {
    // The process id keeps test processes running at the same time out of each other's copy.
    const fs::path assets = fs::temp_directory_path() / ("ll-art-needs-" + std::to_string(::getpid()));
    fs::create_directories(assets / "art");
    for (const auto& entry : fs::directory_iterator(LL_SOURCE_DIR "/art")) {
        std::ifstream in(entry.path());
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Must match the art files' spelling exactly, with no space after the colon; otherwise
        // nothing is renamed and the game would find its label.
        const std::string label = R"("7":"page4")";
        // Searching again from the same offset still ends, because the replacement no longer
        // contains the label.
        for (size_t at = text.find(label); at != std::string::npos; at = text.find(label, at))
            text.replace(at, label.size(), R"("7":"page9")");
        // The temporary stream closes at the end of this statement, so each copy is complete on
        // disk before the game reads it.
        std::ofstream(assets / "art" / entry.path().filename()) << text;
    }
    HeadlessPlayer player;
    Services services = player.services();
    LogCapture log;
    std::unique_ptr<Game> game = createGame({services, assets.string(), nullptr, {}});
    // Removed before the checks, so a failed assertion leaves no directory behind.
    fs::remove_all(assets);
    EXPECT_EQ(game, nullptr);
    // Fatal, since the next line indexes the first entry; a second log line would fail the test as
    // well.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0], "game: the art cannot be played: the root clip 'Main' lacks the label 'page4' on frame 7");
}

}  // namespace
}  // namespace ll
