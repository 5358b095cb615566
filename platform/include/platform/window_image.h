#pragma once

#include <cstdint>
#include <vector>

#include "platform/glyph_font.h"
#include "platform/window.h"

// The window as a picture: its graphics, with its text lines drawn over them
// (text background transparent), 640 by 432 pixels.
namespace lf {

struct Image {
    int width = Window::pixel_width;
    int height = Window::pixel_height;
    std::vector<std::uint8_t> rgb;  // width * height * 3 bytes, row by row
};

// Each glyph's 16 rows go into its 8 by 18 pixel cell with one blank row above,
// in the cell's foreground colour; a full-width glyph spans its cell and the
// continuation cell. A blank draws nothing, as does a character the font lacks.
Image render_window_image(const Window& window, const GlyphFont& font);

// The picture as a PNG file's bytes: 8-bit RGB, no time stamp, so the same
// picture always gives the same bytes.
std::vector<std::uint8_t> encode_png(const Image& image);

}  // namespace lf
