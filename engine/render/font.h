// font.h - the game's typeface (Andika, regular and bold) read from TrueType files: glyph
// outlines as Paths, advance widths and kerning, single-line layout and text measuring.
//
// Font units never leave this file pair: metrics come out in ems (multiply by the font size)
// and outlines in the caller's units with y growing downwards.
// Depends on: render/path.h, core/graphic.h (TextAlign), stb_truetype (in font.cpp only).
#pragma once

#include "engine/core/graphic.h"
#include "engine/render/path.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ll {

// The code points of UTF-8 text; a malformed sequence becomes one U+FFFD per bad byte.
std::vector<char32_t> decodeUtf8(std::string_view text);

// One TrueType face, owning its file data. Move-only: the parsed tables point into the data.
// The data must come from a trusted file (the bundled fonts): the TrueType reader does not
// guard against every corrupt table.
class Font {
public:
    // Parses the first face of a TrueType file held in `data`. Bad data logs one line naming
    // `name` and returns nullopt.
    static std::optional<Font> fromData(std::vector<uint8_t> data, const std::string& name);

    Font(Font&&) noexcept;
    Font& operator=(Font&&) noexcept;
    ~Font();

    // The glyph for a code point; 0 (the font's "missing" glyph) when it has none.
    int glyphIndex(char32_t codePoint) const;
    // Advance width of a glyph, in ems.
    float advance(int glyph) const;
    // Kerning between two neighbouring glyphs (added to the left one's advance), in ems, from
    // the kern table or GPOS pair adjustments. Andika carries none, so it is 0 there.
    float kerning(int left, int right) const;
    // Distance from the baseline to the top (ascent) and bottom (descent, positive) of the
    // line box, in ems: the extent of the unaccented Latin letters and digits (accents above
    // capitals reach higher; measuring unites the ink).
    float ascent() const;
    float descent() const;
    // The outline of a glyph at `size` (the em size, in the caller's units), its origin on the
    // baseline at `origin`, y down. Empty for glyphs without ink (the space).
    Path glyphPath(int glyph, float size, Point origin) const;
    // The bounds of that outline (glyphPath(...).bounds(), without making the path); invalid
    // for a glyph without ink.
    Rect glyphBounds(int glyph, float size, Point origin) const;

private:
    struct Impl;
    explicit Font(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_impl;
};

// One line of text laid out: where each glyph's origin goes, and the line box.
struct TextLayout {
    struct Glyph {
        int index = 0;  // glyph index in the face
        Point origin;   // on the baseline, caller's units
    };
    std::vector<Glyph> glyphs;
    float size = 0;  // the em size it was laid out at
    // The line box: from the pen's start to its end along x, from ascent above to descent below
    // the baseline along y. Valid even for empty text (zero width).
    Rect box;
};

// Lays out `text` on one line (no wrapping; line breaks are laid out as ordinary glyphs) at
// em size `size`, with `anchor` on the baseline at the line's left end, centre or right end as
// `align` says. Kerning applied.
TextLayout layoutText(const Font& font, std::string_view text, float size, TextAlign align, Point anchor);
// The outlines of every glyph of a layout, as one path (fill it non-zero).
Path textPath(const Font& font, const TextLayout& layout);

// The two faces the game uses. Move-only (the faces are).
class FontSet {
public:
    // Reads Andika-Regular.ttf and Andika-Bold.ttf from `dir` (Debian's fonts-sil-andika puts
    // them in /usr/share/fonts/truetype/andika; builds copy them next to the program). A missing
    // or unreadable file logs one line and returns nullopt.
    static std::optional<FontSet> load(const std::string& dir);
    // The same from file contents already in memory (the web build's preloaded files).
    static std::optional<FontSet> fromData(std::vector<uint8_t> regular, std::vector<uint8_t> bold);

    const Font& face(bool bold) const { return bold ? m_bold : m_regular; }

    // Lays out text with the face chosen by `bold`; see layoutText.
    TextLayout layout(std::string_view text, float size, bool bold, TextAlign align, Point anchor) const {
        return layoutText(face(bold), text, size, align, anchor);
    }
    // The rectangle around a line of text: its line box united with the ink of its glyphs
    // (which may reach past the box), in the caller's units.
    Rect measure(std::string_view text, float size, bool bold, TextAlign align, Point anchor) const;

private:
    FontSet(Font regular, Font bold) : m_regular(std::move(regular)), m_bold(std::move(bold)) {}
    Font m_regular;
    Font m_bold;
};

}  // namespace ll
