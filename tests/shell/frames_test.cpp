// frames_test.cpp - the game's frames as a window draws them, on the headless clock: each frame
// redrawn only where it changed is the frame drawn whole, and a screen where nothing moves draws
// (and so presents) nothing.
#include "engine/render/software_compositor.h"
#include "tests/shell/game_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace ll {
namespace {

using test::GameFixture;

// A window of half the design size showing the stage, drawn after every frame step the way the
// desktop draws it.
struct Window {
    static constexpr int kW = 640, kH = 400;
    Image kept = Image::blank(kW, kH);
    SpriteCache cache;
    IncrementalCompositor compositor;
    int presented = 0;   // frames that changed something
    int64_t redrawn = 0; // pixels drawn again, all frames together

    // Draws the stage's frame; returns the pixels drawn again.
    int64_t draw(const Stage& stage) {
        DrawList list;
        stage.collectDrawList(list);
        int64_t area = 0;
        for (const PixelRect& r : compositor.draw(list, kept, 0.5f, {}, cache, nullptr)) area += r.area();
        presented += area > 0;
        redrawn += area;
        return area;
    }
};

TEST(Frames, RedrawnWhereTheyChangedTheyAreTheFramesDrawnWhole) {
    GameFixture g;
    ASSERT_TRUE(g.loaded());
    Window window;
    SpriteCache wholeCache;
    int frames = 0, checked = 0;
    std::string firstBad;
    g.player().onFrame([&] {
        window.draw(g.stage());
        DrawList list;
        g.stage().collectDrawList(list);
        // Every other frame against a full redraw keeps the test quick and still sees every
        // screen; the frames between are placed all the same, so that both sprite caches see the
        // same requests (and settle the scales of a zoom at the same frame).
        if (++frames % 2 != 0 || !firstBad.empty()) {
            placeFrame(list, Window::kW, Window::kH, 0.5f, {}, wholeCache, nullptr);
            return;
        }
        Image whole = Image::blank(Window::kW, Window::kH);
        composite(list, whole, 0.5f, {}, wholeCache, nullptr);
        ++checked;
        if (whole.rgba != window.kept.rgba) firstBad = g.stage().screenLabel() + " at frame " + std::to_string(frames);
    });
    // The logo, the start screen's title sequence, the menu and the letter lesson's page.
    g.toMenu();
    g.openLesson("Mc1");
    g.s.wait(std::chrono::milliseconds(2000));
    EXPECT_EQ(firstBad, "");
    EXPECT_GT(checked, 60);
    EXPECT_LT(window.redrawn, int64_t(Window::kW) * Window::kH * frames / 2) << "most frames redraw a part";
}

TEST(Frames, AStillScreenPresentsNoFrame) {
    GameFixture g;
    ASSERT_TRUE(g.loaded());
    Window window;
    g.player().onFrame([&] { window.draw(g.stage()); });
    g.toMenu();
    // On the menu the sun turns and the clouds drift: each frame redraws only a part.
    window.presented = 0;
    window.redrawn = 0;
    g.s.wait(std::chrono::milliseconds(2000));
    EXPECT_GT(window.presented, 0);
    EXPECT_LE(window.redrawn, int64_t(Window::kW) * Window::kH * 48 / 4);

    // Stopped, the stage still makes frames (the desktop makes one after input and a few a
    // second in any case): none of them draws or presents anything.
    g.stage().setFrameRate(0);
    g.s.wait(std::chrono::milliseconds(2000));
    window.presented = 0;
    window.redrawn = 0;
    for (int i = 0; i < 24; ++i) window.draw(g.stage());
    g.s.wait(std::chrono::milliseconds(2000));
    EXPECT_EQ(window.presented, 0);
    EXPECT_EQ(window.redrawn, 0);
}

// Once the title sequence is over, the start screen's pieces move together in a flourish of a few
// seconds and then the whole screen rests: for most of each 8 s beat no frame presents anything.
TEST(Frames, TheStartScreenRestsBetweenItsFlourishes) {
    GameFixture g;
    ASSERT_TRUE(g.loaded());
    Window window;
    int frames = 0, stillRun = 0, longestStill = 0;
    g.player().onFrame([&] {
        const bool still = window.draw(g.stage()) == 0;
        ++frames;
        stillRun = still ? stillRun + 1 : 0;
        longestStill = std::max(longestStill, stillRun);
    });
    g.toStartScreen();
    g.s.wait(std::chrono::milliseconds(3000));
    frames = window.presented = stillRun = longestStill = 0;
    g.s.wait(std::chrono::milliseconds(16000));
    EXPECT_GT(window.presented, 0);
    EXPECT_LE(window.presented * 2, frames) << window.presented << " of " << frames << " frames presented";
    EXPECT_GE(longestStill, 3 * 24);
}

// The menu and each lesson's first page, entered at any time of the sky's beat (the clouds go on
// from the start screen), move only in one flourish of each beat: their own idle loops join the
// beat the clouds keep, so every step outside the flourish is quiet and a window sleeps through
// 5 s of every 8. (Loops started as each screen is entered would move at other times than the
// clouds, and the screen would rest only where both rest.)
TEST(Frames, TheMenuAndTheLessonPagesMoveInTheSkysFlourishAndRestTogether) {
    constexpr int kBeat = 8 * 24, kFlourish = 3 * 24;
    const struct {
        const char* icon;
        int playAfterMs;  // on the start screen, so that the menu comes at another time of the beat
        int lessonAfterMs;
    } visits[] = {{"Mc1", 0, 4000}, {"Mc2", 2900, 5300}, {"Mc3", 5700, 1700}, {"Mc4", 7100, 6200}};
    for (const auto& visit : visits) {
        SCOPED_TRACE(visit.icon);
        GameFixture g(std::make_shared<HeadlessPlayer>(), {"--all-lessons-open"});
        ASSERT_TRUE(g.loaded());
        // Over two beats: the steps that may change something, and the longest run of quiet ones.
        auto restOf = [&](const char* screen) {
            SCOPED_TRACE(screen);
            int busy = 0, run = 0, longest = 0;
            for (int step = 0; step < 2 * kBeat; ++step) {
                const bool quiet = g.stage().quietSteps(1) == 1;
                busy += !quiet;
                run = quiet ? run + 1 : 0;
                longest = std::max(longest, run);
                g.s.wait(std::chrono::milliseconds(1000) / 24);
            }
            EXPECT_GT(busy, 0) << "every screen animates something";
            EXPECT_LE(busy, 2 * (kFlourish + 2));
            EXPECT_GE(longest, kBeat - kFlourish - 2);
        };
        g.toStartScreen();
        g.s.wait(std::chrono::milliseconds(visit.playAfterMs));
        g.s.tap("playbut");
        g.s.wait(std::chrono::milliseconds(2000));
        g.s.expectLabel("menupage");
        restOf("the menu");
        g.s.wait(std::chrono::milliseconds(visit.lessonAfterMs));
        g.openLesson(visit.icon);
        g.s.wait(std::chrono::milliseconds(2500));
        restOf(g.stage().screenLabel().c_str());
    }
}

}  // namespace
}  // namespace ll
