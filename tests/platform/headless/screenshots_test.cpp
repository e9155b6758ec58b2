// Golden screenshots of the test art library, drawn through the stage and the software
// compositor as the headless run draws them, and the one-PNG-per-screen rule of --shots.
#include "platform/headless/screenshots.h"

#include "engine/art/library.h"
#include "engine/core/image.h"
#include "engine/render/font.h"
#include "engine/render/software_compositor.h"
#include "platform/headless/headless_player.h"
#include "tests/engine/render/golden.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

namespace ll {
namespace {

// The order of the fields matters: they are destroyed from last to first, so the player and the
// stage go before the library, the fonts and the operations they were set up with.
struct TestArtScreen : ::testing::Test {
    OperationRegistry ops;
    std::optional<FontSet> fonts = FontSet::load(LL_ASSET_DIR "/fonts");
    std::optional<Library> library;
    std::unique_ptr<Stage> stage;
    HeadlessPlayer player;

    void SetUp() override {
        // A skip in SetUp leaves it at once and the test body does not run, so the tests may use
        // the library and the stage unchecked.
        if (!fonts) GTEST_SKIP() << "no fonts in " LL_ASSET_DIR "/fonts";
        ops.add("sparkleSound", [] {});
        auto result = Library::loadFiles({LL_TEST_DATA_DIR "/art/engine_test.json"}, ops, &*fonts);
        ASSERT_TRUE(result.ok());
        library = std::move(result.library);
        stage = std::make_unique<Stage>(*library->clip("Root"), ops);
        player.attach(*stage);
        stage->start();
    }

    Image shot(float viewScale) {
        DrawList list;
        stage->collectDrawList(list);
        // The image has to be sized with the same viewScale that is passed to composite, or the
        // drawing would not fill it exactly.
        Image image = Image::blank(int(Stage::kWidth * viewScale), int(Stage::kHeight * viewScale));
        SpriteCache sprites;
        composite(list, image, viewScale, {0, 0}, sprites, &*fonts);
        return image;
    }
};

TEST_F(TestArtScreen, StartScreenWithTheButtonInItsPhotoFlash) {
    stage->root().goToAndStop("startpage");
    stage->motions().photo(*stage->root().child("playBut"), 1.2);
    player.run(250);
    EXPECT_TRUE(test::matchesGolden(shot(0.25f), "screen_start_flash"));
}

TEST_F(TestArtScreen, ASparkleHalfwayThroughItsTween) {
    stage->root().goToAndStop("page4");
    stage->root().child("sparkle")->playFrom(2);
    // Five frames at 24 a second are about 208 ms, which takes the clip from frame 2 to frame 7.
    player.run(1000.0 / 24 * 5);  // frame 7 of 12: turned 45 degrees, half faded
    EXPECT_EQ(stage->root().child("sparkle")->currentFrame(), 7);
    EXPECT_TRUE(test::matchesGolden(shot(0.25f), "screen_sparkle_mid"));
}

TEST_F(TestArtScreen, TheHeadlessRunShootsEveryScreenItEnters) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on side by side out of each other's directory; the
    // removal clears what an earlier run with the same id left.
    fs::path dir = fs::temp_directory_path() / ("ll-shots-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    {
        ScreenShots shots(dir.string(), &*fonts);
        // The callback holds a reference to shots, which ends with this block, so the player must
        // not run again after it.
        player.onFrame([&] { shots.frame(*stage); });
        player.run(100);
        stage->root().goToAndStop("startpage");
        player.run(2000);                     // settles: shot after 1.5 s
        stage->root().goToAndStop("page4");
        player.run(200);                      // left before it settled
        stage->root().goToAndStop("startpage");
        player.run(100);
        // The last startpage has had only 100 ms, short of settling, so its shot depends on this
        // call, which must come before the count.
        shots.finish(*stage);
        // Shots are counted by visit, not by screen: startpage is entered twice and gets both 02
        // and 04.
        EXPECT_EQ(shots.written(), 4);
    }
    for (const char* name : {"01-logo.png", "02-startpage.png", "03-page4.png", "04-startpage.png"}) {
        SCOPED_TRACE(name);
        std::optional<Image> image = readImage((dir / name).string());
        ASSERT_TRUE(image);
        EXPECT_EQ(image->width, 1280);
        EXPECT_EQ(image->height, 800);
    }
    // The page4 shot shows page4 (its sparkle layer), not the screen that followed it.
    std::optional<Image> page = readImage((dir / "03-page4.png").string());
    std::optional<Image> start = readImage((dir / "02-startpage.png").string());
    ASSERT_TRUE(page && start);
    EXPECT_NE(page->rgba, start->rgba);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace ll
