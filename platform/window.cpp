/*
 * Keeps a grid of character cells with a cursor, current colours and a scrolling text region.
 * Written text is decoded and placed cell by cell, wrapping at the right edge and scrolling the
 * region when its last row is left. Colour changes affect only cells written or cleared
 * afterwards.
 */
#include "platform/window.h"

#include "platform/utf8.h"

namespace lf {

void Window::write(std::string_view utf8) {
    for (const char32_t c : decode_utf8(utf8)) {
        if (c == U'\n') {
            new_line();
        } else {
            put(c);
        }
    }
}

void Window::new_line() {
    // Dropping the pending wrap makes a newline after a full row advance one row, not two.
    wrap_pending_ = false;
    advance_line();
}

void Window::put(char32_t c) {
    const int width = cell_width(c);
    // A double-width character that finds only one column left moves whole to the next row.
    if (wrap_pending_ || column_ + width > columns) {
        wrap_pending_ = false;
        advance_line();
    }
    cells_[row_][column_] = Cell{c, foreground_, background_, false};
    if (width == 2) cells_[row_][column_ + 1] = Cell{U' ', foreground_, background_, true};
    column_ += width;
    if (column_ == columns) {
        // The cursor waits on the last column, so filling the region's last row does not scroll
        // until more text arrives.
        column_ = columns - 1;
        wrap_pending_ = true;
    }
}

void Window::advance_line() {
    column_ = 0;
    if (row_ == region_last_) {
        // Below the region nothing scrolls, and the cursor stops at the window's last row.
        scroll_region();
    } else if (row_ < rows - 1) {
        ++row_;
    }
}

void Window::scroll_region() {
    for (int r = region_first_; r < region_last_; ++r) cells_[r] = cells_[r + 1];
    clear_line(region_last_);
}

void Window::clear_line(int row) { cells_[row].fill(Cell{U' ', foreground_, background_, false}); }

void Window::clear(int mode) {
    if (mode == 0) {
        for (int r = 0; r < rows; ++r) clear_line(r);
        for (auto& line : pixels_) line.fill(background_);
        region_first_ = 0;
        region_last_ = rows - 1;
        locate(0, 0);
    } else if (mode == 3 && region_last_ < rows - 1) {
        // The rows below the region are cleared and become the new region.
        for (int r = region_last_ + 1; r < rows; ++r) clear_line(r);
        set_text_region(region_last_ + 1, rows - 1);
    }
}

void Window::set_text_region(int first, int last) {
    region_first_ = first;
    region_last_ = last;
    locate(first, 0);
}

void Window::locate(int row, int column) {
    row_ = row;
    column_ = column;
    wrap_pending_ = false;
}

void Window::set_colors(std::uint8_t foreground, std::uint8_t background) {
    foreground_ = foreground;
    background_ = background;
}

std::string Window::line_text(int row) const {
    std::string text;
    for (const Cell& cell : cells_[row]) {
        if (!cell.continuation) text += encode_utf8(cell.character);
    }
    return text;
}

}  // namespace lf
