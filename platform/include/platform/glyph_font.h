#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

// The bitmap glyphs the window's text is drawn with: 16 rows, 8 pixels wide
// for a half-width character and 16 for a full-width one (two text cells).
namespace lf {

struct Glyph {
    int width = 8;                         // 8 or 16 pixels
    std::array<std::uint16_t, 16> rows{};  // bit 15 is the leftmost pixel
};

class GlyphFont {
  public:
    // Reads a font in the hex format ("CODEPOINT:HEXBITMAP" a line, 32 hex
    // digits for 8 by 16 pixels, 64 for 16 by 16); a file that cannot be read
    // is an error that names it, a line in another form one that names the
    // file and the line.
    static GlyphFont load(const std::string& path);
    // The font the window's text is drawn with (Japanese glyph shapes),
    // loaded once.
    static const GlyphFont& window_font();

    // The glyph of a character; a character the font lacks draws as nothing.
    const Glyph* find(char32_t character) const;

  private:
    // Loading checks every line but decodes no bitmap: a window shows a few
    // dozen characters of the font's tens of thousands, so each glyph is
    // decoded when it is first asked for and kept.
    std::shared_ptr<const char> text_;  // the file, mapped into memory
    std::size_t size_ = 0;
    std::vector<std::pair<char32_t, std::size_t>> bitmaps_;  // bitmap offsets, by character
    mutable std::unordered_map<char32_t, Glyph> decoded_;
};

}  // namespace lf
