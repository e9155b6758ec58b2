// image_test.cpp - premultiplication and the PNG round trip.
#include "engine/core/image.h"

#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace ll {
namespace {

TEST(Image, PremultiplyAndBackKeepColoursThatAlphaCanHold) {
    uint8_t px[4];
    premultiply({200, 100, 50, 128}, px);
    EXPECT_EQ(px[0], 100);
    EXPECT_EQ(px[1], 50);
    EXPECT_EQ(px[2], 25);
    EXPECT_EQ(px[3], 128);
    Color back = unpremultiply(px);
    EXPECT_NEAR(back.r, 200, 1);
    EXPECT_NEAR(back.g, 100, 1);
    EXPECT_NEAR(back.b, 50, 1);
    premultiply({255, 255, 255, 0}, px);
    EXPECT_EQ(unpremultiply(px), (Color{0, 0, 0, 0}));
}

TEST(Image, PngRoundTripKeepsPixels) {
    Image img = Image::blank(3, 2);
    img.fill({10, 20, 30, 255});
    premultiply({255, 0, 0, 128}, img.pixel(1, 0));
    premultiply({0, 0, 0, 0}, img.pixel(2, 1));
    std::string path = (std::filesystem::temp_directory_path() / "ll_image_test.png").string();
    ASSERT_TRUE(writePng(img, path));
    std::optional<Image> back = readImage(path);
    std::filesystem::remove(path);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->width, 3);
    ASSERT_EQ(back->height, 2);
    EXPECT_EQ(back->rgba, img.rgba);
}

TEST(Image, BadFilesLogAndFail) {
    LogCapture log;
    const uint8_t junk[] = {0x89, 'P', 'N', 'G', 1, 2, 3};
    EXPECT_FALSE(decodeImage(junk, "junk.png"));
    EXPECT_TRUE(log.contains("image: junk.png: cannot decode"));
    EXPECT_FALSE(readImage("/nonexistent/x.png"));
    EXPECT_TRUE(log.contains("cannot read /nonexistent/x.png"));
    EXPECT_FALSE(writePng(Image::blank(2, 2), "/nonexistent/dir/x.png"));
    EXPECT_FALSE(writePng(Image{}, "/tmp/never.png"));
    EXPECT_EQ(log.lines().size(), 4u);
}

}  // namespace
}  // namespace ll
