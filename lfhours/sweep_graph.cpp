/*
 * Draws a sweep's graph in world coordinates that the console's graphics map to a fixed pixel
 * view. draw_graph_frame sets up that mapping, the grid and the labels, and has to run before
 * draw_graph_dot, which relies on the mapping staying in force.
 */
#include "lfhours/sweep_graph.h"

#include <string>

namespace lf {
namespace {

constexpr std::uint8_t black = 0;
constexpr std::uint8_t white = 15;
constexpr float world_bottom = 100;
constexpr float horizontal_grid_step = 10;
constexpr int view_left = 25;
constexpr int view_right = 629;
constexpr int view_bottom = 330;

struct Label {
    std::string_view text;
    int column;
    int row;
};

// The scale's marks at their text cells (8 by 18 pixels): the unit, the levels
// 100, 50 and 0 beside their lines, and the phase of 360 degrees at y = 64.
constexpr Label scale_labels[] = {
    {"dB", 1, 0}, {"100", 0, 1}, {"50", 1, 9}, {"360", 4, 12}, {"0", 1, 18},
};
constexpr int x_labels_column = 3;
constexpr int x_labels_row = 19;

void print_label(Console& console, std::string_view text, int column, int row) {
    // The cursor call takes the row first, while this function and Label put the column first.
    console.locate(row, column);
    console.print_line(text);
}

}  // namespace

void draw_graph_frame(Console& console, const GraphFrame& frame) {
    // Region and colours are set before the clear, so that it works on the whole window with the
    // white background.
    console.set_text_region(0, Window::rows - 1);
    console.set_colors(black, white);
    console.clear_screen(0);

    Graphics& graphics = console.graphics();
    // World y grows downwards from 0 at the top edge, which is why dots are plotted at 100 minus
    // their value.
    graphics.set_window(0, 0, frame.world_right, world_bottom);
    graphics.set_view(view_left, frame.view_top, view_right, view_bottom);
    for (float x = 0; x <= frame.world_right; x += frame.vertical_grid_step) {
        graphics.draw_line(x, 0, x, world_bottom, black);
    }
    // The end is included, so y = 0, 10, ... 100 gives 11 lines, both edges among them.
    for (float y = 0; y <= world_bottom; y += horizontal_grid_step) {
        graphics.draw_line(0, y, frame.world_right, y, black);
    }

    for (const Label& label : scale_labels)
        print_label(console, label.text, label.column, label.row);
    print_label(console, frame.x_labels, x_labels_column, x_labels_row);
}

void draw_graph_dot(Console& console, const GraphFrame& frame, double x, double value,
                    std::uint8_t colour) {
    // A phase of 360 degrees arrives as 36 tens of degrees and lands at y = 100 - 36 = 64, level
    // with its label.
    console.graphics().draw_circle(static_cast<float>(x), static_cast<float>(100 - value),
                                   frame.dot_radius, colour);
}

}  // namespace lf
