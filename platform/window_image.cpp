#include "platform/window_image.h"

#include <png.h>

#include <algorithm>
#include <stdexcept>

#include "platform/graphics.h"

namespace lf {
namespace {

constexpr int glyph_top = 1;  // one blank pixel row above a glyph in its cell

// The pixel plane holds palette indices; the palette has 16 entries, so an
// index is taken modulo 16.
const Rgb& colour_of(std::uint8_t index) { return palette()[index & 0x0F]; }

void put(Image& image, int x, int y, const Rgb& colour) {
    std::uint8_t* pixel = &image.rgb[(static_cast<std::size_t>(y) * image.width + x) * 3];
    pixel[0] = colour.red;
    pixel[1] = colour.green;
    pixel[2] = colour.blue;
}

// The glyph's set bits in the cell's foreground colour, inside the cells its
// character takes (a full-width one runs on into the continuation cell). Clear
// bits leave the graphics showing.
void draw_glyph(Image& image, const Glyph& glyph, int row, int column, int cells,
                const Rgb& colour) {
    const int left = column * Window::cell_width_px;
    const int top = row * Window::cell_height_px + glyph_top;
    const int width = std::min(glyph.width, cells * Window::cell_width_px);
    for (int y = 0; y < static_cast<int>(glyph.rows.size()); ++y) {
        for (int x = 0; x < width; ++x) {
            if (glyph.rows[y] & (0x8000 >> x)) put(image, left + x, top + y, colour);
        }
    }
}

void append_bytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void no_flush(png_structp) {}

// libpng reports a failure by a long jump back here, so nothing in this frame
// needs a destructor. No time chunk is written: the same picture always gives
// the same bytes.
bool write_png(const Image& image, std::vector<std::uint8_t>* out) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, out, append_bytes, no_flush);
    // A window picture is mostly large areas of one colour: the fastest
    // compression with the "sub" filter keeps it small and costs little.
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_IHDR(png, info, image.width, image.height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y) {
        // libpng's row pointer is not const but it only reads the row.
        png_write_row(
            png, const_cast<png_bytep>(&image.rgb[static_cast<std::size_t>(y) * image.width * 3]));
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

Image render_window_image(const Window& window, const GlyphFont& font) {
    Image image;
    image.rgb.resize(static_cast<std::size_t>(image.width) * image.height * 3);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) put(image, x, y, colour_of(window.pixel(x, y)));
    }
    for (int row = 0; row < Window::rows; ++row) {
        for (int column = 0; column < Window::columns; ++column) {
            // A continuation cell holds a blank: its glyph comes from the cell before.
            const Cell& cell = window.cell(row, column);
            if (cell.character == U' ') continue;
            const bool full_width =
                column + 1 < Window::columns && window.cell(row, column + 1).continuation;
            if (const Glyph* glyph = font.find(cell.character)) {
                draw_glyph(image, *glyph, row, column, full_width ? 2 : 1,
                           colour_of(cell.foreground));
            }
        }
    }
    return image;
}

std::vector<std::uint8_t> encode_png(const Image& image) {
    std::vector<std::uint8_t> bytes;
    if (!write_png(image, &bytes))
        throw std::runtime_error("cannot encode the window as a PNG picture");
    return bytes;
}

}  // namespace lf
