// Tests of the decoder of pictures from outside: real pictures arrive premultiplied, every
// hostile one is refused with its reason before anything its size is allocated, the reading
// ends with the picture's rows, the time limit holds, and pictures come scaled to their box.
#include "platform/shared/picture_decoder.h"
#include "tests/support/test_pictures.h"

#include <gtest/gtest.h>

namespace ll {
namespace {

std::span<const uint8_t> bytesOf(const std::string& s) { return {reinterpret_cast<const uint8_t*>(s.data()), s.size()}; }

TEST(PictureDecoder, RealPicturesArrive) {
    Image png = Image::blank(3, 2);
    png.fill({20, 40, 60, 255});
    premultiply({255, 0, 0, 128}, png.pixel(1, 0));
    std::vector<uint8_t> pngBytes = encodePng(png);
    std::string why;
    std::optional<Image> got = decodeOutsidePicture(pngBytes, {}, why);
    ASSERT_TRUE(got) << why;
    EXPECT_EQ(got->rgba, png.rgba);

    got = decodeOutsidePicture(bytesOf(test::jpegOf(16, 8, 200, 100, 50)), {}, why);
    ASSERT_TRUE(got) << why;
    ASSERT_EQ(got->width, 16);
    ASSERT_EQ(got->height, 8);
    const Color c = got->straight(5, 5);
    EXPECT_NEAR(c.r, 200, 4);
    EXPECT_NEAR(c.g, 100, 4);
    EXPECT_NEAR(c.b, 50, 4);
    EXPECT_EQ(c.a, 255);
}

TEST(PictureDecoder, HostilePicturesAreRefusedWithTheirReason) {
    const std::string jpeg = test::jpegOf(16, 16, 10, 20, 30);
    std::string padded = test::withSize(jpeg, 16000, 16000);
    padded.insert(test::frameHeaderAt(padded), 1, '\0');  // a stray byte a header sniffer stops at
    // A Huffman table whose counts add up to more than 256 symbols.
    std::string huffman = "\xff\xc4";
    huffman += char((2 + 1 + 16 + 272) >> 8);
    huffman += char((2 + 1 + 16 + 272) & 0xff);
    huffman += '\0';
    huffman += std::string(16, char(17)) + std::string(272, '\1');
    const std::string badHuffman = jpeg.substr(0, 2) + huffman + jpeg.substr(2);
    std::vector<uint8_t> png = encodePng(Image::blank(4, 4));
    std::string pngText(png.begin(), png.end());
    // A chunk of its own before the header, holding a size a sniffer would take for the header's.
    const std::string chunkFirst = pngText.substr(0, 8) + std::string("\0\0\0\x08tEXt\0\0\x1f\x40\0\0\x1f\x40\0\0\0\0", 20) +
                                   pngText.substr(8);
    std::string pngHuge = pngText;
    pngHuge[16] = 0, pngHuge[17] = 0, pngHuge[18] = 0x1f, pngHuge[19] = 0x40;  // 8000 wide
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"a JPEG over the limit behind a stray byte", padded, "the picture is 16000 x 16000 pixels, over the limit"},
        {"a JPEG over the limit", test::withSize(jpeg, 5000, 4000), "the picture is 5000 x 4000 pixels"},
        {"a JPEG with an overfull Huffman table", badHuffman, "cannot decode the JPEG (Bogus Huffman table"},
        {"a JPEG cut short", jpeg.substr(0, jpeg.size() / 2), ""},  // decodes grey, or is refused
        {"a PNG with a chunk before its header", chunkFirst, "cannot decode the PNG"},
        {"a PNG over the limit", pngHuge, "cannot decode the PNG"},  // its checksum no longer holds
        {"a PNG cut short", pngText.substr(0, 40), "cannot decode the PNG"},
        {"text", "hello", "neither a PNG nor a JPEG"},
        {"nothing", "", "neither a PNG nor a JPEG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string why;
        std::optional<Image> got = decodeOutsidePicture(bytesOf(c.bytes), {}, why);
        if (!*c.reason) continue;
        EXPECT_FALSE(got);
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    }
    PictureLimits small;
    small.maxPixels = 100;
    std::string why;
    EXPECT_FALSE(decodeOutsidePicture(bytesOf(jpeg), small, why));
    EXPECT_EQ(why, "the picture is 16 x 16 pixels, over the limit of 100");
    EXPECT_FALSE(decodeOutsidePicture(bytesOf(pngText), {.maxPixels = 15}, why));
    EXPECT_EQ(why, "the picture is 4 x 4 pixels, over the limit of 15");
}

// What follows a picture's rows is never read: more image data in its stream (which once was
// all inflated, however much there was), and a further image data chunk, here a broken one.
TEST(PictureDecoder, ReadingEndsWithThePicturesRows) {
    const std::string rows = test::pngRows(64, 48, 200, 100, 50, 255);
    const std::string start = test::pngStart(64, 48), end = test::pngChunk("IEND", "");
    struct Case {
        const char* what;
        std::string png;
    } cases[] = {
        {"16 MB more of image data in the stream",
         start + test::pngChunk("IDAT", test::zlibOf(rows + std::string(16 << 20, '\0'))) + end},
        {"a broken image data chunk after the rows",
         start + test::pngChunk("IDAT", test::zlibOf(rows)) + test::pngChunk("IDAT", "junk").substr(0, 14) + "xxxx" + end},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string why;
        std::optional<Image> got = decodeOutsidePicture(bytesOf(c.png), {}, why);
        ASSERT_TRUE(got) << why;
        EXPECT_EQ(got->width, 64);
        EXPECT_EQ(got->height, 48);
        EXPECT_EQ(got->straight(63, 47).r, 200);
    }
}

TEST(PictureDecoder, ADecodeThatTakesTooLongIsGivenUp) {
    // Noise, so that the file is more than the first piece libpng is handed.
    Image noise = Image::blank(128, 128);
    uint32_t state = 1;
    for (uint8_t& byte : noise.rgba) byte = uint8_t((state = state * 1664525u + 1013904223u) >> 24);
    for (size_t i = 3; i < noise.rgba.size(); i += 4) noise.rgba[i] = 255;
    std::vector<uint8_t> png = encodePng(noise);
    const std::string pictures[] = {std::string(png.begin(), png.end()), test::jpegOf(16, 16, 10, 20, 30)};
    for (const std::string& picture : pictures) {
        std::string why;
        EXPECT_FALSE(decodeOutsidePicture(bytesOf(picture), {.maxDecodeMs = 0}, why));
        EXPECT_NE(why.find("took longer than 0 ms"), std::string::npos) << why;
    }
}

// Pictures larger than their box come scaled to fit it with their proportions, whichever way
// they are too large; the JPEG decoder halves first, the average does the rest.
TEST(PictureDecoder, PicturesComeScaledToTheirBox) {
    // Left half red, right half blue: the halves stay apart, the middle column mixes them.
    Image halves = Image::blank(400, 200);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 400; ++x) premultiply(x < 200 ? Color{255, 0, 0, 255} : Color{0, 0, 255, 128}, halves.pixel(x, y));
    std::vector<uint8_t> png = encodePng(halves);
    const std::string jpeg = test::jpegOf(800, 600, 200, 100, 50);
    struct Case {
        const char* what;
        std::span<const uint8_t> bytes;
        int fitWidth, fitHeight, width, height;
    } cases[] = {
        {"a PNG too wide", png, 100, 100, 100, 50},
        {"a PNG too tall", png, 1000, 20, 40, 20},
        {"a PNG that fits", png, 400, 200, 400, 200},
        {"a PNG boxed one way only", png, 0, 50, 100, 50},
        {"a JPEG to a quarter and a bit", bytesOf(jpeg), 150, 150, 150, 113},
        {"a JPEG to an eighth exactly", bytesOf(jpeg), 100, 75, 100, 75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string why;
        std::optional<Image> got = decodeOutsidePicture(c.bytes, {.fitWidth = c.fitWidth, .fitHeight = c.fitHeight}, why);
        ASSERT_TRUE(got) << why;
        EXPECT_EQ(got->width, c.width);
        EXPECT_EQ(got->height, c.height);
    }
    std::string why;
    Image small = *decodeOutsidePicture(png, {.fitWidth = 100, .fitHeight = 100}, why);
    EXPECT_EQ(small.straight(10, 10), (Color{255, 0, 0, 255}));
    EXPECT_EQ(small.straight(90, 40).b, 255);
    EXPECT_NEAR(small.straight(90, 40).a, 128, 1);
    Image one = scaledToFit(halves, 1, 1);
    EXPECT_EQ(one.width, 1);
    EXPECT_EQ(one.height, 1);
    EXPECT_NEAR(one.pixel(0, 0)[3], (255 + 128) / 2, 1) << "premultiplied pixels are averaged";
    Image colour = *decodeOutsidePicture(bytesOf(jpeg), {.fitWidth = 150, .fitHeight = 150}, why);
    EXPECT_NEAR(colour.straight(75, 56).r, 200, 4);
}

}  // namespace
}  // namespace ll
