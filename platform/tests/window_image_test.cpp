/*
 * Checks the path from a font file to a finished picture in three stages: glyph lines are parsed,
 * a window is rendered to RGB pixels, and those pixels are encoded as PNG. The parsing tests write
 * small font files of their own, while the rendering tests use the shared window font and compare
 * the whole image, so that a stray pixel outside the glyph fails too. The PNG test needs neither
 * font nor window: it encodes a computed pattern and decodes it again with libpng.
 */
#include "platform/window_image.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/glyph_font.h"
#include "platform/graphics.h"

namespace lf {
namespace {

namespace fs = std::filesystem;

constexpr std::uint8_t black = 0;
constexpr std::uint8_t blue = 3;
constexpr std::uint8_t white = 15;

// A font file of the test's own (tests may run side by side), removed afterwards.
class FontFile : public testing::Test {
  protected:
    ~FontFile() override { fs::remove(path); }

    void write(const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

    // Parameterized tests have slashes in their suite and test names, which would be read as
    // directories. Hex/MalformedFontLine.IsReportedWithFileAndLine/NoColon becomes
    // Hex_MalformedFontLine.IsReportedWithFileAndLine_NoColon.hex.
    static std::string own_path() {
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "." + test->name() + ".hex";
        std::replace(name.begin(), name.end(), '/', '_');
        return (fs::path(testing::TempDir()) / name).string();
    }

    // Set while the fixture is constructed, when GoogleTest already knows the current test;
    // own_path depends on that.
    const std::string path = own_path();
};

TEST_F(FontFile, ReadsHalfAndFullWidthGlyphs) {
    // A glyph has 16 rows, so 32 hex digits give 8 pixels a row and 64 digits give 16. In the
    // first line, row 4 is the digit pair 18, stored at the top of 16 bits as 0x1800. The last
    // line has a code point of five digits, beyond the 16-bit range.
    write(
        "0041:0000000018242442427E424242420000\n"
        "3082:00000200020002001F800200020002101F880408040804080408021001E00000\n"
        "2000B:0080008800847FFF008008800880048004800300010002800460181860070000\n");
    const GlyphFont font = GlyphFont::load(path);

    const Glyph* a = font.find(U'A');
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->width, 8);
    EXPECT_EQ(a->rows[4], 0x1800);  // the leftmost pixel is the highest bit
    EXPECT_EQ(a->rows[9], 0x7E00);

    const Glyph* mo = font.find(U'も');
    ASSERT_NE(mo, nullptr);
    EXPECT_EQ(mo->width, 16);
    EXPECT_EQ(mo->rows[4], 0x1F80);
    EXPECT_EQ(mo->rows[14], 0x01E0);

    ASSERT_NE(font.find(U'\U0002000B'), nullptr);
    EXPECT_EQ(font.find(U'\U0002000B')->rows[3], 0x7FFF);
    EXPECT_EQ(font.find(U'B'), nullptr);
}

TEST_F(FontFile, MissingFileIsNamed) {
    try {
        // The fixture creates no file until write is called, so nothing exists at this path.
        GlyphFont::load(path);
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()), "cannot read the font file " + path);
    }
}

// The name becomes the last part of the test's name, so it must be unique in the list and hold
// only characters GoogleTest accepts there.
struct BadLine {
    const char* name;
    const char* line;
};

class MalformedFontLine : public FontFile, public testing::WithParamInterface<BadLine> {};

TEST_P(MalformedFontLine, IsReportedWithFileAndLine) {
    // A valid line comes first, so the expected 2 proves that the error counts lines from 1 and
    // names the bad one.
    write(std::string("0041:0000000018242442427E424242420000\n") + GetParam().line + "\n");
    try {
        GlyphFont::load(path);
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()), path + ":2: not a glyph line \"CODEPOINT:HEXBITMAP\"");
    }
}

// The first four cases break the code point, the separator or a digit. The last two have valid
// digits but a wrong number of them: BitmapTooShort has 30, and TwelvePixelsWide falls between the
// 32 and 64 of the two accepted widths.
INSTANTIATE_TEST_SUITE_P(
    Hex, MalformedFontLine,
    testing::Values(BadLine{"NoColon", "00420000000018242442427E424242420000"},
                    BadLine{"NoCodepoint", ":0000000018242442427E424242420000"},
                    BadLine{"CodepointNotHex", "004G:0000000018242442427E424242420000"},
                    BadLine{"BitmapNotHex", "0042:0000000018242442427E42424242000X"},
                    BadLine{"BitmapTooShort", "0042:0000000018242442427E4242424200"},
                    BadLine{"TwelvePixelsWide",
                            "0042:000000000000018024024024024027E0242042042420000000"}),
    [](const auto& info) { return std::string(info.param.name); });

// The window as the graphs leave it: black text on white.
class WindowImage : public testing::Test {
  protected:
    // The colors are set first because clear fills the window with the current background.
    WindowImage() {
        window.set_colors(black, white);
        window.clear(0);
    }

    Rgb at(const Image& image, int x, int y) const {
        // Pixels are stored row by row, three bytes each. In an image 640 wide, (2, 1) starts at
        // byte (640 + 2) * 3 = 1926.
        const std::uint8_t* p = &image.rgb[(static_cast<std::size_t>(y) * image.width + x) * 3];
        return {p[0], p[1], p[2]};
    }

    // Every pixel of the image: the glyph's set bits in `ink` in the box of the
    // cells from (row, column) on, one blank row above the glyph, `elsewhere`
    // giving all other pixels.
    template <class Elsewhere>
    void expect_glyph(const Image& image, const Glyph& glyph, int row, int column, Rgb ink,
                      Elsewhere elsewhere) const {
        // With cells of 8 by 18 pixels, row 1 and column 3 put the glyph's corner at (24, 19).
        const int left = column * Window::cell_width_px, top = row * Window::cell_height_px + 1;
        int wrong = 0;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                const int gx = x - left, gy = y - top;
                // The range checks come before the row lookup and the shift, since gx and gy are
                // negative left of and above the glyph.
                const bool set = gx >= 0 && gx < glyph.width && gy >= 0 && gy < 16 &&
                                 (glyph.rows[gy] & (0x8000 >> gx)) != 0;
                const Rgb want = set ? ink : elsewhere(x, y);
                const Rgb got = at(image, x, y);
                if (got.red != want.red || got.green != want.green || got.blue != want.blue) {
                    // Every wrong pixel is counted but only the first five are printed, so a
                    // shifted glyph does not flood the log.
                    if (++wrong <= 5) ADD_FAILURE() << "pixel (" << x << ", " << y << ")";
                }
            }
        }
        EXPECT_EQ(wrong, 0);
    }

    const GlyphFont& font = GlyphFont::window_font();
    Window window;
};

// The last number is the width expected of the glyph, in cells.
struct CellCase {
    const char* name;
    const char* text;
    int row, column, cells;
};

class GlyphInItsCell : public WindowImage, public testing::WithParamInterface<CellCase> {};

TEST_P(GlyphInItsCell, LandsInTheCellBoxOneRowDown) {
    const CellCase& cell = GetParam();
    window.locate(cell.row, cell.column);
    window.write(cell.text);
    // The glyph is looked up by the character the window stored, which ties the picture to the
    // cell's content.
    const Glyph* glyph = font.find(window.cell(cell.row, cell.column).character);
    ASSERT_NE(glyph, nullptr);
    ASSERT_EQ(glyph->width, cell.cells * Window::cell_width_px);

    const Image image = render_window_image(window, font);
    EXPECT_EQ(image.width, 640);
    EXPECT_EQ(image.height, 432);
    ASSERT_EQ(image.rgb.size(), 640u * 432u * 3u);
    expect_glyph(image, *glyph, cell.row, cell.column, palette()[black],
                 [](int, int) { return palette()[white]; });
}

INSTANTIATE_TEST_SUITE_P(Text, GlyphInItsCell,
                         testing::Values(CellCase{"HalfWidth", "A", 1, 3, 1},
                                         CellCase{"FullWidthSpansTwoCells", "も", 2, 10, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// Blue must remain wherever the glyph has no bit set, although the text's own background is white.
TEST_F(WindowImage, TextBackgroundLetsTheGraphicsShowThrough) {
    // The "360" label's cell, inside the graph: a blue mark under all of it.
    const int left = 4 * Window::cell_width_px, top = 12 * Window::cell_height_px;
    for (int y = top; y < top + Window::cell_height_px; ++y) {
        for (int x = left; x < left + Window::cell_width_px; ++x) window.set_pixel(x, y, blue);
    }
    window.locate(12, 4);
    window.write("3");

    const Image image = render_window_image(window, font);
    expect_glyph(image, *font.find(U'3'), 12, 4, palette()[black], [&](int x, int y) {
        // The mark spans the full 18 rows of the cell: one blank row, 16 of glyph and one more
        // below.
        const bool marked =
            x >= left && x < left + Window::cell_width_px && y >= top && y < top + 18;
        return palette()[marked ? blue : white];
    });
}

TEST(EncodePng, DecodesToTheSamePixels) {
    Image image;
    image.rgb.resize(static_cast<std::size_t>(image.width) * image.height * 3);
    for (std::size_t i = 0; i < image.rgb.size(); ++i) {
        // 1920 is the number of bytes in a row of 640 pixels. Since 1920 * 37 is 128 modulo 256,
        // the first term alone would repeat every two rows; the second shifts each row by one
        // more, so misplaced rows show.
        image.rgb[i] = static_cast<std::uint8_t>(i * 37 + i / 1920);
    }
    const std::vector<std::uint8_t> png = encode_png(image);

    png_image decoded{};
    decoded.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_memory(&decoded, png.data(), png.size()))
        << decoded.message;
    EXPECT_EQ(decoded.width, 640u);
    EXPECT_EQ(decoded.height, 432u);
    EXPECT_EQ(decoded.format, static_cast<png_uint_32>(PNG_FORMAT_RGB));  // 8-bit RGB, no alpha
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(decoded));
    // A stride of 0 means tightly packed rows, the same layout as image.rgb, so the two buffers
    // can be compared directly.
    ASSERT_TRUE(png_image_finish_read(&decoded, nullptr, pixels.data(), 0, nullptr))
        << decoded.message;
    EXPECT_TRUE(pixels == image.rgb);

    // No time chunk: the same picture always gives the same bytes.
    const std::string chunk = "tIME";
    // A PNG chunk type is stored as plain ASCII, so a byte search would find it.
    EXPECT_EQ(std::search(png.begin(), png.end(), chunk.begin(), chunk.end()), png.end());
}

}  // namespace
}  // namespace lf
