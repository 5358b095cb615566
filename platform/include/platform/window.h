#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// The program's window: 80 columns by 24 lines of text cells over a graphics
// plane of 640 by 432 pixels (cells of 8 by 18 pixels). Everything the program
// shows goes through this one model; the terminal, the printed copy and any
// view of the window are drawn from it.
namespace lf {

struct Cell {
    char32_t character = U' ';
    std::uint8_t foreground = 7;
    std::uint8_t background = 0;
    // The right half of a full-width character, which the cell to its left holds.
    bool continuation = false;
};

class Window {
  public:
    static constexpr int columns = 80;
    static constexpr int rows = 24;
    static constexpr int cell_width_px = 8;
    static constexpr int cell_height_px = 18;
    static constexpr int pixel_width = columns * cell_width_px;
    static constexpr int pixel_height = rows * cell_height_px;

    // Writes text at the cursor: a character that no longer fits on the line
    // continues at column 1 of the next, with no regard to words; below the
    // last line of the text region the region scrolls up by one line. A "\n"
    // ends the line: the cursor moves to column 1 of the next line, once, also
    // right after a line filled to column 80.
    void write(std::string_view utf8);
    void new_line();

    // Mode 0: text and graphics cleared to the background colour, the text
    // region set to the whole window, the cursor home. Mode 3: the lines below
    // the text region cleared and made the text region; while the region is
    // the whole window nothing changes.
    void clear(int mode);

    // Text lines `first` to `last` (0-based) become the text region; the
    // cursor goes to its first line.
    void set_text_region(int first, int last);

    // The cursor to a cell, 0-based.
    void locate(int row, int column);
    void set_colors(std::uint8_t foreground, std::uint8_t background);

    int cursor_row() const { return row_; }
    int cursor_column() const { return column_; }
    std::uint8_t foreground() const { return foreground_; }
    std::uint8_t background() const { return background_; }
    int text_region_first() const { return region_first_; }
    int text_region_last() const { return region_last_; }

    const Cell& cell(int row, int column) const { return cells_[row][column]; }
    // A text line as UTF-8, trailing blanks kept (80 columns of text).
    std::string line_text(int row) const;

    std::uint8_t pixel(int x, int y) const { return pixels_[y][x]; }
    void set_pixel(int x, int y, std::uint8_t colour) { pixels_[y][x] = colour; }

  private:
    void put(char32_t c);
    void advance_line();
    void scroll_region();
    void clear_line(int row);

    std::array<std::array<Cell, columns>, rows> cells_{};
    std::array<std::array<std::uint8_t, pixel_width>, pixel_height> pixels_{};
    int row_ = 0;
    int column_ = 0;
    // After a character in the last column the cursor waits there; the next
    // character wraps first, a line end just moves to the next line.
    bool wrap_pending_ = false;
    std::uint8_t foreground_ = 7;  // light text on black until a program sets colours
    std::uint8_t background_ = 0;
    int region_first_ = 0;
    int region_last_ = rows - 1;
};

}  // namespace lf
