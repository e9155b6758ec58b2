// font_test.cpp - UTF-8 decoding, and the real Andika faces: loading, layout, measuring.
#include "engine/render/font.h"

#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <tuple>

namespace ll {
namespace {

// Checks UTF-8 decoding on literal bytes, then loads the installed Andika faces and tests their
// metrics and text layout, and lastly how loading fails. The tests of the real faces share a
// fixture that loads both weights anew for each test and skips when the regular file is absent.
// Expected positions are built from the face's own advances and kerning, not from stored numbers.
const char* const kFontDir = "/usr/share/fonts/truetype/andika";

TEST(Utf8, DecodesAndReplacesBadBytes) {
    EXPECT_EQ(decodeUtf8("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"), (std::vector<char32_t>{'a', 0xE9, 0x20AC, 0x1F600}));
    // A lone continuation byte, a truncated sequence, an overlong form and a surrogate.
    EXPECT_EQ(decodeUtf8("\x80z"), (std::vector<char32_t>{0xFFFD, 'z'}));
    // One replacement character per bad byte, not one per broken sequence: two here and for the
    // overlong slash, three for the surrogate.
    EXPECT_EQ(decodeUtf8("\xE2\x82"), (std::vector<char32_t>{0xFFFD, 0xFFFD}));
    EXPECT_EQ(decodeUtf8("\xC0\xAF"), (std::vector<char32_t>{0xFFFD, 0xFFFD}));
    EXPECT_EQ(decodeUtf8("\xED\xA0\x80").size(), 3u);
}

class AndikaTest : public ::testing::Test {
protected:
    // Skipping or failing an assertion here keeps the test body from running, so the tests can
    // dereference the optional without checking it.
    void SetUp() override {
        if (!std::filesystem::exists(std::string(kFontDir) + "/Andika-Regular.ttf"))
            GTEST_SKIP() << "fonts-sil-andika is not installed";
        fonts = FontSet::load(kFontDir);
        ASSERT_TRUE(fonts.has_value());
    }
    std::optional<FontSet> fonts;
};

TEST_F(AndikaTest, MetricsAreThoseOfALatinTextFace) {
    for (bool bold : {false, true}) {
        const Font& f = fonts->face(bold);
        // Metrics are fractions of the font size, so these ranges hold at any size.
        EXPECT_GT(f.ascent(), 0.6f);
        EXPECT_LT(f.ascent(), 1.3f);
        EXPECT_GT(f.descent(), 0.1f);
        EXPECT_LT(f.descent(), 0.6f);
        EXPECT_NE(f.glyphIndex('A'), 0);
        EXPECT_GT(f.advance(f.glyphIndex('m')), f.advance(f.glyphIndex('i')));
        // A space moves the pen but has no outline, so an empty path is right for it and is not a
        // missing glyph.
        EXPECT_TRUE(f.glyphPath(f.glyphIndex(' '), 32, {}).empty());
        EXPECT_FALSE(f.glyphPath(f.glyphIndex('a'), 32, {}).empty());
    }
    EXPECT_GT(fonts->face(true).advance(fonts->face(true).glyphIndex('a')),
              fonts->face(false).advance(fonts->face(false).glyphIndex('a')));
}

TEST_F(AndikaTest, LayoutAlignsOnTheAnchorAndInkSitsOnTheBaseline) {
    TextLayout left = fonts->layout("Play", 40, false, TextAlign::Left, {100, 50});
    TextLayout centre = fonts->layout("Play", 40, false, TextAlign::Centre, {100, 50});
    TextLayout right = fonts->layout("Play", 40, false, TextAlign::Right, {100, 50});
    ASSERT_EQ(left.glyphs.size(), 4u);
    const Font& f = fonts->face(false);
    float pen = 0;
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(left.glyphs[i].origin.x, 100 + pen, 1e-3);
        EXPECT_EQ(left.glyphs[i].origin.y, 50);
        // -1 marks the last glyph, which has no successor to kern with.
        int g = left.glyphs[i].index, next = i + 1 < 4 ? left.glyphs[i + 1].index : -1;
        // Advance and kerning are scaled by the size of 40 to follow the pen. The final sum must
        // also equal the width of the layout box.
        pen += (f.advance(g) + (next >= 0 ? f.kerning(g, next) : 0)) * 40;
    }
    EXPECT_NEAR(left.box.width(), pen, 1e-3);
    EXPECT_GT(pen, 40);
    EXPECT_FLOAT_EQ(left.box.x0, 100);
    EXPECT_NEAR(centre.box.centre().x, 100, 1e-3);
    EXPECT_NEAR(right.box.x1, 100, 1e-3);
    // Capital P reaches up from the baseline and not below it; y descends below.
    Rect ink = textPath(f, left).bounds();
    // y grows downwards, so ink above the baseline at 50 has smaller values: P must reach above 30
    // and the tail of y below 55.
    EXPECT_LT(ink.y0, 50 - 20);
    EXPECT_GT(ink.y1, 50 + 5);
    Rect measured = fonts->measure("Play", 40, false, TextAlign::Left, {100, 50});
    EXPECT_LE(measured.x0, left.box.x0);
    // The measured box has to take in both the ink and the layout box, whichever reaches higher.
    EXPECT_LE(measured.y0, std::min(ink.y0, left.box.y0));
    EXPECT_EQ(fonts->layout("", 40, false, TextAlign::Centre, {0, 0}).box.width(), 0);
}

TEST_F(AndikaTest, MeasuringGivesTheBoundsOfTheGlyphPaths) {
    // Text is measured glyph by glyph without making its outlines; the rectangle is the one the
    // outlines of the whole line give, exactly.
    const char* texts[] = {"Play", "Well done!", "\xC3\x89t\xC3\xA9 qjg", "A", " ", ""};
    for (const char* text : texts)
        for (bool bold : {false, true})
            for (TextAlign align : {TextAlign::Left, TextAlign::Centre, TextAlign::Right})
                for (float size : {13.5f, 48.0f}) {
                    const Point anchor{-37.25f, 211.5f};
                    TextLayout layout = fonts->layout(text, size, bold, align, anchor);
                    const Rect want = layout.box.united(textPath(fonts->face(bold), layout).bounds());
                    const Rect got = fonts->measure(text, size, bold, align, anchor);
                    ASSERT_EQ(std::tie(got.valid, got.x0, got.y0, got.x1, got.y1), std::tie(want.valid, want.x0, want.y0, want.x1, want.y1))
                        << text << " bold " << bold << " size " << size;
                }
}

TEST(FontSet, MissingDirectoryAndBadDataLogAndFail) {
    LogCapture log;
    EXPECT_FALSE(FontSet::load("/nonexistent/fonts").has_value());
    EXPECT_TRUE(log.contains("cannot read /nonexistent/fonts/Andika-Regular.ttf"));
    EXPECT_FALSE(FontSet::fromData({1, 2, 3}, std::vector<uint8_t>(64, 0)).has_value());
    EXPECT_TRUE(log.contains("not a TrueType font"));
}

}  // namespace
}  // namespace ll
