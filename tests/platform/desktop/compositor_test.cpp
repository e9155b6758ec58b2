// Tests of the window compositors against the engine's software compositor, which the headless
// screenshots use: the same draw list must look the same in the window. The GPU compositor runs
// on an OpenGL renderer of SDL's offscreen video driver (no display needed; skipped where no
// OpenGL renderer can be made); the software frame on the surface of a window of that driver.
// Both redraw only what changed: after a change, the window must still show exactly the frame.
#include "platform/desktop/gpu_compositor.h"
#include "platform/desktop/software_frame.h"
#include "platform/desktop/window_compositor.h"

#include "engine/render/software_compositor.h"
#include "tests/platform/desktop/driver_leaks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

namespace ll {
namespace {

// The OpenGL driver (Mesa, with its worker threads) keeps some allocations for the life of the
// process. SDL's video stays up until the process ends, so that the driver's modules are still
// loaded when the leak checker looks, and what they hold is told apart from ours by name.
extern "C" const char* __lsan_default_suppressions() { return test::kDriverLeakSuppressions; }

constexpr int kWidth = 640, kHeight = 480;  // bars of 40 pixels above and below the area

GraphicDef square(Color c) {
    GraphicDef g;
    g.name = "square";
    ShapeDef s;
    s.kind = ShapeDef::Kind::RoundRect;
    s.x = -50;
    s.y = -50;
    s.w = 100;
    s.h = 100;
    s.fill.kind = Paint::Kind::Solid;
    s.fill.color = c;
    g.shapes = {s};
    g.bounds = {-50, -50, 50, 50, true};
    return g;
}

GraphicDef disc(Color c) {
    GraphicDef g;
    g.name = "disc";
    ShapeDef s;
    s.kind = ShapeDef::Kind::Circle;
    s.rx = s.ry = 60;
    s.fill.kind = Paint::Kind::Solid;
    s.fill.color = c;
    s.stroke.kind = Paint::Kind::Solid;
    s.stroke.color = {40, 40, 120, 255};
    s.strokeWidth = 10;
    g.shapes = {s};
    g.bounds = {-65, -65, 65, 65, true};
    return g;
}

// A frame with what the compositors must agree on: placement by translation, a scale, a
// rotation, half alpha, a multiplied colour, the white flash, a bitmap, and pieces reaching
// outside the design area (which the bars must hide).
struct Scene {
    GraphicDef red = square({230, 40, 40, 255});
    GraphicDef blue = disc({60, 140, 250, 255});
    std::shared_ptr<const Image> bitmap;
    DrawList list;

    Scene() {
        Image img = Image::blank(40, 30);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) premultiply({uint8_t(x * 6), uint8_t(y * 8), 90, 255}, img.pixel(x, y));
        bitmap = std::make_shared<const Image>(std::move(img));
        list.background = {20, 160, 90, 255};
        auto add = [&](const GraphicDef* g, Matrix world, float alpha = 1, ColorTransform ct = {}) {
            DrawItem item;
            item.graphic = g;
            item.world = world;
            item.alpha = alpha;
            item.colour = ct;
            list.items.push_back(item);
        };
        add(&red, Matrix::translation(200, 200));
        add(&red, Matrix::translation(420, 200) * Matrix::scaling(1.5f, 1.5f));
        const float r = 0.6f;
        add(&red, Matrix{std::cos(r), std::sin(r), -std::sin(r), std::cos(r), 700, 220});
        add(&blue, Matrix::translation(240, 260), 0.5f);  // over the first square
        ColorTransform tint;
        tint.rMul = 0.3f;
        tint.gMul = 1;
        tint.bMul = 0.5f;
        add(&blue, Matrix::translation(950, 250), 1, tint);
        ColorTransform flash;
        flash.rAdd = flash.gAdd = flash.bAdd = 255;
        add(&red, Matrix::translation(200, 560), 1, flash);
        ColorTransform halfFlash;
        halfFlash.rAdd = halfFlash.gAdd = halfFlash.bAdd = 128;
        add(&blue, Matrix::translation(450, 560), 1, halfFlash);
        add(&blue, Matrix::translation(1260, 780));  // mostly outside, bottom right
        DrawItem pic;
        pic.bitmap = bitmap;
        pic.world = Matrix::translation(800, 520) * Matrix::scaling(4, 4);
        list.items.push_back(pic);
    }
};

Image reference(const DrawList& list, const Letterbox& box) {
    Image out = Image::blank(kWidth, kHeight);
    SpriteCache cache;
    composite(list, out, box.scale, box.offset, cache, nullptr);
    return out;
}

Image readBack(SDL_Renderer* renderer) {
    Image out = Image::blank(kWidth, kHeight);
    EXPECT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), kWidth * 4), 0)
        << SDL_GetError();
    return out;
}

struct Difference {
    double mean = 0;       // mean absolute difference per channel, 0..255
    double farShare = 0;   // share of pixels with a channel off by more than 32
    int barMismatches = 0; // pixels of the bars that are not exactly the background
};

Difference compare(const Image& got, const Image& want, const Letterbox& box, Color background) {
    Difference d;
    const Rect area = box.area();
    size_t far = 0;
    double sum = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const uint8_t* g = got.pixel(x, y);
            const uint8_t* w = want.pixel(x, y);
            int worst = 0;
            for (int c = 0; c < 3; ++c) {
                int diff = std::abs(int(g[c]) - int(w[c]));
                sum += diff;
                worst = std::max(worst, diff);
            }
            if (worst > 32) ++far;
            if (float(y) < area.y0 || float(y) >= area.y1) {
                if (g[0] != background.r || g[1] != background.g || g[2] != background.b) ++d.barMismatches;
            }
        }
    d.mean = sum / (double(kWidth) * kHeight * 3);
    d.farShare = double(far) / (double(kWidth) * kHeight);
    return d;
}

// SDL with its offscreen video driver and an OpenGL renderer drawing into a target texture,
// made once for the tests that need it and kept until the process ends (see above).
struct OffscreenSdl : ::testing::Test {
    static inline SDL_Window* window = nullptr;
    static inline SDL_Renderer* renderer = nullptr;
    static inline std::string unavailable;

    static void SetUpTestSuite() {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            unavailable = std::string("no offscreen video: ") + SDL_GetError();
            return;
        }
        window = SDL_CreateWindow("test", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
        if (window) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        if (!renderer) {
            unavailable = std::string("no OpenGL renderer here: ") + SDL_GetError();
            return;
        }
        SDL_Texture* target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, kWidth, kHeight);
        if (!target || SDL_SetRenderTarget(renderer, target) != 0) {
            unavailable = std::string("no render target: ") + SDL_GetError();
            renderer = nullptr;
        }
    }
    void SetUp() override {
        if (!renderer) GTEST_SKIP() << unavailable;
    }
};

TEST_F(OffscreenSdl, GpuCompositorMatchesTheSoftwareCompositor) {
    ASSERT_TRUE(TextureCache::supportsPremultiplied(renderer));
    auto compositor = WindowCompositor::make(window, renderer, nullptr);
    EXPECT_STREQ(compositor->kind(), "gpu");
    Scene scene;
    const Letterbox box = Letterbox::fit(kWidth, kHeight);
    EXPECT_TRUE(compositor->draw(scene.list, box));
    EXPECT_FALSE(compositor->draw(scene.list, box)) << "the same frame again draws nothing";
    // One piece moves: only its old and new places are drawn again, and the frame is still exact.
    scene.list.items[0].world = Matrix::translation(230, 190);
    EXPECT_TRUE(compositor->draw(scene.list, box));
    Image got = readBack(renderer);
    Image want = reference(scene.list, box);
    Difference d = compare(got, want, box, scene.list.background);
    EXPECT_EQ(d.barMismatches, 0) << "the bars show only the background";
    EXPECT_LT(d.mean, 0.4);
    EXPECT_LT(d.farShare, 0.002) << "only edge pixels may differ, and not by much";

    // The full flash turns its square white; inside the half flash the disc is lighter than
    // without it, as in the software compositor.
    Point flash = box.toPixels({200, 560});
    const uint8_t* white = got.pixel(int(flash.x), int(flash.y));
    EXPECT_GE(white[0], 250);
    EXPECT_GE(white[1], 250);
    EXPECT_GE(white[2], 250);
    Point half = box.toPixels({450, 560});
    const uint8_t* lighter = got.pixel(int(half.x), int(half.y));
    const uint8_t* expected = want.pixel(int(half.x), int(half.y));
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(lighter[c], expected[c], 3) << c;
}

TEST_F(OffscreenSdl, TexturesAreUploadedOnceAndKeptWithinTheBudget) {
    Scene scene;
    const Letterbox box = Letterbox::fit(kWidth, kHeight);
    GpuCompositor compositor(renderer, nullptr);
    compositor.draw(scene.list, box);
    const size_t uploads = compositor.textures().uploads();
    EXPECT_GT(uploads, 0u);
    compositor.draw(scene.list, box);
    EXPECT_EQ(compositor.textures().uploads(), uploads) << "a still frame uploads nothing";

    // A budget too small for one frame evicts, but never what the frame in progress draws.
    GpuCompositor tight(renderer, nullptr, 1);
    tight.draw(scene.list, box);
    Image first = readBack(renderer);
    tight.draw(scene.list, box);
    Image second = readBack(renderer);
    EXPECT_EQ(first.rgba, second.rgba);
    DrawList empty;
    tight.draw(empty, box);
    EXPECT_EQ(tight.textures().size(), 0u) << "textures of an earlier frame go when over the budget";
}

TEST_F(OffscreenSdl, ABitmapThatDiedIsNotShownForANewOneAtItsAddress) {
    GpuCompositor compositor(renderer, nullptr);
    const Letterbox box = Letterbox::fit(kWidth, kHeight);
    auto drawBitmap = [&](std::shared_ptr<const Image> img) {
        DrawList list;
        DrawItem item;
        item.bitmap = std::move(img);
        item.world = Matrix::translation(600, 380) * Matrix::scaling(20, 20);
        list.items.push_back(item);
        compositor.draw(list, box);
        Image out = readBack(renderer);
        Point p = box.toPixels({640, 420});
        return Color{out.pixel(int(p.x), int(p.y))[0], out.pixel(int(p.x), int(p.y))[1], out.pixel(int(p.x), int(p.y))[2], 255};
    };
    auto solid = [](Color c) {
        Image img = Image::blank(4, 4);
        img.fill(c);
        return std::make_shared<const Image>(std::move(img));
    };
    EXPECT_EQ(drawBitmap(solid({255, 0, 0, 255})), (Color{255, 0, 0, 255}));
    // The first picture has died by now; whatever address the second gets, it shows itself.
    EXPECT_EQ(drawBitmap(solid({0, 0, 255, 255})), (Color{0, 0, 255, 255}));
}

// The window's pixels, as RGBA.
Image windowPixels(SDL_Window* window) {
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    Image out = Image::blank(surface->w, surface->h);
    EXPECT_EQ(SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels, surface->pitch,
                                SDL_PIXELFORMAT_RGBA32, out.rgba.data(), surface->w * 4),
              0)
        << SDL_GetError();
    return out;
}

size_t colourMismatches(const Image& got, const Image& want) {
    size_t mismatches = 0;
    for (size_t i = 0; i < got.rgba.size(); i += 4)
        for (size_t c = 0; c < 3; ++c) mismatches += got.rgba[i + c] != want.rgba[i + c];
    return mismatches;
}

TEST(SoftwareFrame, ShowsExactlyWhatTheSoftwareCompositorDrawsAndSendsOnlyWhatChanged) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("software", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    {
        auto compositor = WindowCompositor::make(window, nullptr, nullptr);
        auto& frame = static_cast<SoftwareFrame&>(*compositor);
        EXPECT_STREQ(compositor->kind(), "software");
        Scene scene;
        const Letterbox box = Letterbox::fit(kWidth, kHeight);
        ASSERT_TRUE(compositor->draw(scene.list, box));
        compositor->present();
        ASSERT_EQ(frame.changed().size(), 1u);
        EXPECT_EQ(frame.changed()[0].w * frame.changed()[0].h, kWidth * kHeight) << "the first frame is sent whole";
        // Channel order and the whole frame, pixel for pixel (alpha aside: the window has none).
        EXPECT_EQ(colourMismatches(windowPixels(window), reference(scene.list, box)), 0u);

        EXPECT_FALSE(compositor->draw(scene.list, box)) << "the same frame again draws nothing";
        EXPECT_TRUE(frame.changed().empty());

        // The first square moves a little: only round its two places is drawn and sent.
        scene.list.items[0].world = Matrix::translation(230, 190);
        ASSERT_TRUE(compositor->draw(scene.list, box));
        compositor->present();
        int sent = 0;
        for (const SDL_Rect& r : frame.changed()) sent += r.w * r.h;
        EXPECT_GT(sent, 0);
        EXPECT_LT(sent, kWidth * kHeight / 8);
        EXPECT_EQ(colourMismatches(windowPixels(window), reference(scene.list, box)), 0u);

        // Exposed: drawn whole again.
        compositor->invalidate();
        ASSERT_TRUE(compositor->draw(scene.list, box));
        EXPECT_EQ(frame.changed()[0].w * frame.changed()[0].h, kWidth * kHeight);
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace ll
