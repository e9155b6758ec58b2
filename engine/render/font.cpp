// font.cpp - TrueType faces through stb_truetype (its one implementation in the engine lives
// here, with internal linkage), UTF-8 decoding and line layout.
// Depends on: render/font.h, core/file_io.h, core/log.h, stb_truetype.
#include "engine/render/font.h"

#include "engine/core/file_io.h"
#include "engine/core/log.h"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include <algorithm>
#include <cassert>

namespace ll {

// Turns text into positioned glyphs and outlines, using two faces parsed from TrueType data. Text
// is decoded to code points, each is mapped to a glyph, and a pen moves along the baseline by
// kerning and advance. The resulting layout then feeds the outline building and the measuring. A
// face keeps its metrics in ems, so the layout and outline code multiply by the font size.
std::vector<char32_t> decodeUtf8(std::string_view text) {
    std::vector<char32_t> out;
    out.reserve(text.size());
    size_t i = 0;
    const size_t n = text.size();
    while (i < n) {
        auto byte = [&](size_t k) { return uint8_t(text[k]); };
        uint8_t b = byte(i);
        // The lead byte's high bits tell how many continuation bytes follow: 0xE2 gives 2, while a
        // stray continuation byte such as 0x80 gives -1.
        int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
        // The loop runs only when n is at least 1, so n - 1 cannot wrap. A sequence cut short by
        // the end of the text counts as malformed.
        if (extra < 0 || i + size_t(extra) > n - 1) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload bits. For E2 82 AC it leaves 0x2, and the loop
        // then builds 0x82 and finally 0x20AC.
        char32_t cp = extra == 0 ? b : char32_t(b & (0x3F >> extra));
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            uint8_t c = byte(i + size_t(k));
            if ((c & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (c & 0x3F);
        }
        // The smallest code point that needs each length, which rejects overlong forms: C0 80
        // decodes to 0, below 0x80, so each of its two bytes becomes U+FFFD.
        static constexpr char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
        if (!ok || cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += size_t(extra) + 1;
    }
    return out;
}

// -- Font -----------------------------------------------------------------------------------

struct Font::Impl {
    // The parsed info points into these bytes, so they must not be resized or replaced after
    // parsing. Moving a Font moves only the pointer to Impl, which leaves those addresses
    // unchanged.
    std::vector<uint8_t> data;
    stbtt_fontinfo info{};
    float emScale = 0;  // ems per font unit
    float ascent = 0, descent = 0;
};

Font::Font(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}
// These members are defined here because destroying the unique_ptr needs the complete Impl, which
// the header only declares.
Font::Font(Font&&) noexcept = default;
Font& Font::operator=(Font&&) noexcept = default;
Font::~Font() = default;

std::optional<Font> Font::fromData(std::vector<uint8_t> data, const std::string& name) {
    auto impl = std::make_unique<Impl>();
    impl->data = std::move(data);
    // The size is checked first because finding the offset reads the file's header; shorter data
    // takes the same failure path as an unknown format.
    int offset = impl->data.size() >= 12 ? stbtt_GetFontOffsetForIndex(impl->data.data(), 0) : -1;
    if (offset < 0 || !stbtt_InitFont(&impl->info, impl->data.data(), offset)) {
        logLine("fonts: " + name + ": not a TrueType font");
        return std::nullopt;
    }
    impl->emScale = stbtt_ScaleForMappingEmToPixels(&impl->info, 1);
    // The line box spans the unaccented Latin letters and digits. The font's own vertical
    // metrics leave room for stacked accents (Andika's reach 1.2 em up), which would make every
    // label's box half again as tall as its letters.
    int top = 0, bottom = 0;
    for (const char* c = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"; *c; ++c) {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        if (stbtt_GetCodepointBox(&impl->info, *c, &x0, &y0, &x1, &y1)) {
            top = std::max(top, y1);
            bottom = std::min(bottom, y0);
        }
    }
    impl->ascent = float(top) * impl->emScale;
    // Boxes have y up, so parts below the baseline are negative and the sign is flipped. With 2048
    // units per em, a bottom of -512 gives a descent of 0.25.
    impl->descent = -float(bottom) * impl->emScale;
    return Font(std::move(impl));
}

int Font::glyphIndex(char32_t codePoint) const { return stbtt_FindGlyphIndex(&m_impl->info, int(codePoint)); }

float Font::advance(int glyph) const {
    int adv = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(&m_impl->info, glyph, &adv, &lsb);
    return float(adv) * m_impl->emScale;
}

float Font::kerning(int left, int right) const {
    return float(stbtt_GetGlyphKernAdvance(&m_impl->info, left, right)) * m_impl->emScale;
}

float Font::ascent() const { return m_impl->ascent; }
float Font::descent() const { return m_impl->descent; }

namespace {

// Tells `sink` (a Path, or PathBounds) the outline of a glyph at `scale` (units per font
// unit), its origin at `origin`, y down, each contour closed.
template <class Sink>
void outlineGlyph(const stbtt_fontinfo& info, int glyph, float scale, Point origin, Sink& sink) {
    stbtt_vertex* v = nullptr;
    int n = stbtt_GetGlyphShape(&info, glyph, &v);
    // Font units have y up; ours have y down.
    auto at = [&](float x, float y) { return Point{origin.x + x * scale, origin.y - y * scale}; };
    for (int i = 0; i < n; ++i) {
        const stbtt_vertex& q = v[i];
        switch (q.type) {
        case STBTT_vmove:
            sink.close();
            sink.moveTo(at(q.x, q.y));
            break;
        case STBTT_vline: sink.lineTo(at(q.x, q.y)); break;
        case STBTT_vcurve: sink.quadTo(at(q.cx, q.cy), at(q.x, q.y)); break;
        case STBTT_vcubic: sink.cubicTo(at(q.cx, q.cy), at(q.cx1, q.cy1), at(q.x, q.y)); break;
        default: break;
        }
    }
    sink.close();
    stbtt_FreeShape(&info, v);
}

}  // namespace

Path Font::glyphPath(int glyph, float size, Point origin) const {
    Path path;
    outlineGlyph(m_impl->info, glyph, size * m_impl->emScale, origin, path);
    return path;
}

Rect Font::glyphBounds(int glyph, float size, Point origin) const {
    PathBounds bounds;
    outlineGlyph(m_impl->info, glyph, size * m_impl->emScale, origin, bounds);
    return bounds.rect();
}

// -- layout ---------------------------------------------------------------------------------

TextLayout layoutText(const Font& font, std::string_view text, float size, TextAlign align, Point anchor) {
    TextLayout out;
    out.size = size;
    std::vector<char32_t> cps = decodeUtf8(text);
    out.glyphs.reserve(cps.size());
    // The pen starts at 0 whatever the alignment, since the line's width is known only after the
    // last glyph.
    float pen = 0;
    // No left neighbour yet. The marker is -1 because 0 is a real glyph index, the missing glyph,
    // and takes part in kerning.
    int previous = -1;
    for (char32_t cp : cps) {
        int g = font.glyphIndex(cp);
        if (previous >= 0) pen += font.kerning(previous, g) * size;
        out.glyphs.push_back({g, {pen, anchor.y}});
        pen += font.advance(g) * size;
        previous = g;
    }
    // With a pen of 60 and an anchor at x 100, the line starts at 100 for left, 70 for centre and
    // 40 for right.
    float start = align == TextAlign::Left ? anchor.x : align == TextAlign::Centre ? anchor.x - pen / 2 : anchor.x - pen;
    for (TextLayout::Glyph& g : out.glyphs) g.origin.x += start;
    out.box = {start, anchor.y - font.ascent() * size, start + pen, anchor.y + font.descent() * size, true};
    return out;
}

Path textPath(const Font& font, const TextLayout& layout) {
    Path path;
    // Glyph origins already include kerning and alignment, so the outlines are appended without
    // further offset.
    for (const TextLayout::Glyph& g : layout.glyphs) path.append(font.glyphPath(g.index, layout.size, g.origin));
    return path;
}

// -- FontSet --------------------------------------------------------------------------------

std::optional<FontSet> FontSet::load(const std::string& dir) {
    // An empty dir stays empty instead of becoming "/", so the names are then looked up relative
    // to the working directory.
    std::string base = dir.empty() || dir.back() == '/' ? dir : dir + "/";
    std::optional<std::vector<uint8_t>> files[2];
    const char* names[2] = {"Andika-Regular.ttf", "Andika-Bold.ttf"};
    for (int i = 0; i < 2; ++i) {
        files[i] = readFileBytes(base + names[i]);
        if (!files[i]) {
            logLine("fonts: cannot read " + base + names[i]);
            return std::nullopt;
        }
    }
    return fromData(std::move(*files[0]), std::move(*files[1]));
}

std::optional<FontSet> FontSet::fromData(std::vector<uint8_t> regular, std::vector<uint8_t> bold) {
    std::optional<Font> r = Font::fromData(std::move(regular), "Andika-Regular.ttf");
    // Both faces are parsed before either is tested, so bad data in both is logged for each.
    std::optional<Font> b = Font::fromData(std::move(bold), "Andika-Bold.ttf");
    if (!r || !b) return std::nullopt;
    return FontSet(std::move(*r), std::move(*b));
}

Rect FontSet::measure(std::string_view text, float size, bool bold, TextAlign align, Point anchor) const {
    const Font& f = face(bold);
    TextLayout layout = layoutText(f, text, size, align, anchor);
    // The outlines' bounds, glyph by glyph, without making their paths.
    Rect ink;
    for (const TextLayout::Glyph& g : layout.glyphs) ink = ink.united(f.glyphBounds(g.index, layout.size, g.origin));
    return layout.box.united(ink);
}

}  // namespace ll
