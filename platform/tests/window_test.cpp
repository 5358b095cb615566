/*
 * Drives a Window through its text calls and checks the resulting rows, cells and cursor position.
 * Each test starts from a fresh window, so the expected positions count from the top left corner.
 * Together they fix the rules for wrapping, line ends, scrolling, characters two cells wide,
 * clearing and the text region.
 */
#include "platform/window.h"

#include <gtest/gtest.h>

#include <string>

namespace lf {
namespace {

// On a blank row find_last_not_of returns npos, and adding 1 wraps it to 0, which gives an empty
// string.
std::string trimmed(const Window& window, int row) {
    std::string text = window.line_text(row);
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

TEST(Window, TextWrapsAtColumnEightyWithNoRegardToWords) {
    Window window;
    // The 75 letters and " word" fill exactly 80 columns, so the remaining six characters start
    // the next row.
    window.write(std::string(75, 'a') + " words here");
    EXPECT_EQ(trimmed(window, 0), std::string(75, 'a') + " word");
    EXPECT_EQ(trimmed(window, 1), "s here");
    EXPECT_EQ(window.cursor_row(), 1);
    EXPECT_EQ(window.cursor_column(), 6);
}

TEST(Window, LineEndAfterAFullLineMovesOnce) {
    Window window;
    window.write(std::string(80, 'x'));
    // A full line leaves the wrap pending: the cursor stays on row 0, and the line end that
    // follows moves down once, not twice.
    EXPECT_EQ(window.cursor_row(), 0);
    window.new_line();
    window.write("next");
    EXPECT_EQ(trimmed(window, 1), "next");
    // A character after a full line wraps without a line end.
    window.write(std::string(76, 'y') + "z");
    EXPECT_EQ(trimmed(window, 2), "z");
}

TEST(Window, ScrollsUpAtTheBottom) {
    Window window;
    for (int i = 0; i < Window::rows; ++i) window.write("line " + std::to_string(i) + "\n");
    EXPECT_EQ(trimmed(window, 0), "line 1");
    EXPECT_EQ(trimmed(window, Window::rows - 2), "line 23");
    EXPECT_EQ(trimmed(window, Window::rows - 1), "");
    EXPECT_EQ(window.cursor_row(), Window::rows - 1);
}

TEST(Window, FullWidthCharactersTakeTwoCells) {
    Window window;
    window.write("もう一度");
    EXPECT_EQ(window.cursor_column(), 8);
    EXPECT_EQ(window.cell(0, 0).character, U'も');
    EXPECT_TRUE(window.cell(0, 1).continuation);
    // One that no longer fits in the last column goes to the next line whole.
    window.locate(1, 79);
    // Column 79 is the last one and the character needs two cells, so it moves to row 2 and column
    // 79 stays blank.
    window.write("度");
    EXPECT_EQ(window.cell(2, 0).character, U'度');
    EXPECT_EQ(window.cell(1, 79).character, U' ');
}

TEST(Window, ClearModes) {
    Window window;
    window.set_colors(0, 15);
    window.write("text");
    window.set_pixel(10, 10, 5);
    window.clear(3);  // the text region is the whole window: nothing changes
    EXPECT_EQ(trimmed(window, 0), "text");
    EXPECT_EQ(window.cursor_column(), 4);

    window.set_text_region(5, 10);
    // The region and colors were changed beforehand, so this shows that clear(0) resets the region
    // but uses the color set above.
    window.clear(0);  // all cleared to the background, region whole, cursor home
    EXPECT_EQ(trimmed(window, 0), "");
    EXPECT_EQ(window.cell(0, 0).background, 15);
    EXPECT_EQ(window.pixel(10, 10), 15);
    EXPECT_EQ(window.text_region_first(), 0);
    EXPECT_EQ(window.text_region_last(), Window::rows - 1);
    EXPECT_EQ(window.cursor_row(), 0);
}

TEST(Window, ScrollStaysInsideTheTextRegion) {
    Window window;
    window.write("above");
    window.set_text_region(2, 4);
    // The region holds three rows, 2 to 4. The line end after "c" scrolls "a" out and makes room
    // for "d", while row 0 lies outside and keeps its text.
    for (const char* text : {"a\n", "b\n", "c\n", "d"}) window.write(text);
    EXPECT_EQ(trimmed(window, 0), "above");
    EXPECT_EQ(trimmed(window, 2), "b");
    EXPECT_EQ(trimmed(window, 3), "c");
    EXPECT_EQ(trimmed(window, 4), "d");
}

}  // namespace
}  // namespace lf
