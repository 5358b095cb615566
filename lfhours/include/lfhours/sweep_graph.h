#pragma once

#include <cstdint>
#include <string_view>

#include "platform/console.h"

// The graph of a sweep: a frame over world x from 0 to `world_right` and
// world y from 0 (100 dB(uV/m) at the top) to 100 (0 at the bottom), with its
// grid and labels, and the small dots the records put in it.
namespace lf {

struct GraphFrame {
    float world_right;          // the sweep's last x at the view's right edge
    int view_top;               // pixel row of the view's top edge
    float vertical_grid_step;   // world x between the vertical grid lines
    std::string_view x_labels;  // the label line under the graph
    float dot_radius;           // world units along each axis
};

// Black text on white, the whole window one text region, the window cleared,
// then the grid and the labels. The settings stay for the rest of the run.
void draw_graph_frame(Console& console, const GraphFrame& frame);

// A value's dot at world x: its y is 100 minus the value, so that a level of
// 100 stands at the top; a dot outside the view is clipped away.
void draw_graph_dot(Console& console, const GraphFrame& frame, double x, double value,
                    std::uint8_t colour);

}  // namespace lf
