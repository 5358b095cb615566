#include "platform/graphics.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

// Rasterisation rules of the window's graphics:
// - A world position maps to the view's corner plus the nearest whole number of
//   pixels; a position half-way between two pixels goes away from zero offset
//   (std::lround), so -0.5 falls on the pixel before the view's corner.
// - A position more than `reach` pixels away from the view's corner is held
//   there: it lies off the window either way, and only a line towards it
//   changes its slope.
// - A line is Bresenham's: one pixel per step along its longer axis, the other
//   coordinate the nearest to the ideal line, a tie stepping on towards the
//   end; both end pixels are drawn.
// - A dot is drawn in its pixel box. A box at most 2 pixels wide or high is
//   filled whole (an inscribed ellipse that thin passes through every pixel of
//   it). A larger box gets an ellipse outline through the middles of its edge
//   pixels; in a box of even width (height) the left and right (upper and
//   lower) halves are drawn about the two middle pixels, so the outline
//   touches all four sides of the box and spans it exactly. A 3 by 3 box thus
//   shows the four pixels at the middles of its sides.
namespace lf {
namespace {

constexpr double reach = 16384;

int map(double world, double world_from, double world_to, int view_from, int view_to) {
    double offset = (world - world_from) * (view_to - view_from) / (world_to - world_from);
    // A NaN (a world rectangle of no extent) compares false and lands off the window.
    if (!(offset > -reach)) offset = -reach;
    if (offset > reach) offset = reach;
    return view_from + static_cast<int>(std::lround(offset));
}

// The first quadrant of the ellipse x^2/a^2 + y^2/b^2 = 1 (a, b >= 1) from
// (0, b) to (a, 0). It is walked once along each axis: for every column the row
// nearest to the curve, for every row the nearest column, each found by testing
// the midpoint between two candidate pixels against the ellipse (in integers,
// scaled by 4). Together the two walks give an 8-connected outline whose every
// pixel lies within half a pixel of the curve along one axis, also for thin
// ellipses, where a single walk that switches axes at 45 degrees strays from
// the curve or stops short of the axis's end.
template <class Plot>
void ellipse_quadrant(std::int64_t a, std::int64_t b, Plot plot) {
    const std::int64_t a2 = a * a, b2 = b * b, limit = 4 * a2 * b2;
    for (std::int64_t x = 0, y = b; x <= a; ++x) {
        while (y > 0 && 4 * b2 * x * x + a2 * (2 * y - 1) * (2 * y - 1) > limit) --y;
        plot(x, y);
    }
    for (std::int64_t y = 0, x = a; y <= b; ++y) {
        while (x > 0 && 4 * a2 * y * y + b2 * (2 * x - 1) * (2 * x - 1) > limit) --x;
        plot(x, y);
    }
}

}  // namespace

const std::array<Rgb, 16>& palette() {
    static constexpr std::array<Rgb, 16> colours{{
        {0, 0, 0},        // 0 black
        {0, 0, 128},      // 1 navy
        {0, 128, 0},      // 2 green
        {0, 0, 255},      // 3 blue
        {128, 0, 0},      // 4 maroon
        {255, 0, 0},      // 5 red
        {128, 128, 0},    // 6 olive
        {192, 192, 192},  // 7 light grey
        {128, 128, 128},  // 8 grey
        {128, 0, 128},    // 9 purple
        {0, 255, 0},      // 10 lime
        {0, 128, 128},    // 11 teal
        {0, 255, 255},    // 12 cyan
        {255, 0, 255},    // 13 magenta
        {255, 255, 0},    // 14 yellow
        {255, 255, 255},  // 15 white
    }};
    return colours;
}

void Graphics::set_window(float x1, float y1, float x2, float y2) {
    world_left_ = x1;
    world_top_ = y1;
    world_right_ = x2;
    world_bottom_ = y2;
}

void Graphics::set_view(int left, int top, int right, int bottom) {
    view_left_ = left;
    view_top_ = top;
    view_right_ = right;
    view_bottom_ = bottom;
}

int Graphics::pixel_column(float x) const {
    return map(x, world_left_, world_right_, view_left_, view_right_);
}

int Graphics::pixel_row(float y) const {
    return map(y, world_top_, world_bottom_, view_top_, view_bottom_);
}

void Graphics::draw_line(float x1, float y1, float x2, float y2, std::uint8_t colour) {
    const int column1 = pixel_column(x1), row1 = pixel_row(y1);
    const int column2 = pixel_column(x2), row2 = pixel_row(y2);
    const bool steep = std::abs(row2 - row1) > std::abs(column2 - column1);
    // Walk along the major axis a, the minor axis b following.
    const int a1 = steep ? row1 : column1, a2 = steep ? row2 : column2;
    const int b1 = steep ? column1 : row1, b2 = steep ? column2 : row2;
    const std::int64_t steps = std::abs(a2 - a1), rise = std::abs(b2 - b1);
    const int a_step = a2 >= a1 ? 1 : -1, b_step = b2 >= b1 ? 1 : -1;

    // Only the steps whose major coordinate lies in the view are visited, so a
    // line reaching far beyond the window costs no more than one across it.
    const int low = steep ? view_top_ : view_left_, high = steep ? view_bottom_ : view_right_;
    const std::int64_t first = std::max<std::int64_t>(0, a_step > 0 ? low - a1 : a1 - high);
    const std::int64_t last = std::min<std::int64_t>(steps, a_step > 0 ? high - a1 : a1 - low);
    for (std::int64_t k = first; k <= last; ++k) {
        const int a = a1 + a_step * static_cast<int>(k);
        const int b =
            b1 + b_step * static_cast<int>(steps == 0 ? 0 : (2 * k * rise + steps) / (2 * steps));
        if (steep) {
            plot(b, a, colour);
        } else {
            plot(a, b, colour);
        }
    }
}

void Graphics::draw_circle(float x, float y, float radius, std::uint8_t colour) {
    const double r = radius;
    const int c1 = map(x - r, world_left_, world_right_, view_left_, view_right_);
    const int c2 = map(x + r, world_left_, world_right_, view_left_, view_right_);
    const int r1 = map(y - r, world_top_, world_bottom_, view_top_, view_bottom_);
    const int r2 = map(y + r, world_top_, world_bottom_, view_top_, view_bottom_);
    const int left = std::min(c1, c2), right = std::max(c1, c2);
    const int top = std::min(r1, r2), bottom = std::max(r1, r2);

    if (right - left < 2 || bottom - top < 2) {
        for (int row = top; row <= bottom; ++row) {
            for (int column = left; column <= right; ++column) plot(column, row, colour);
        }
        return;
    }
    const int a = (right - left) / 2, b = (bottom - top) / 2;
    ellipse_quadrant(a, b, [&](std::int64_t dx, std::int64_t dy) {
        const int u = static_cast<int>(dx), v = static_cast<int>(dy);
        plot(right - a + u, bottom - b + v, colour);
        plot(left + a - u, bottom - b + v, colour);
        plot(right - a + u, top + b - v, colour);
        plot(left + a - u, top + b - v, colour);
    });
}

void Graphics::plot(int column, int row, std::uint8_t colour) {
    if (column < view_left_ || column > view_right_ || row < view_top_ || row > view_bottom_)
        return;
    if (column < 0 || column >= Window::pixel_width || row < 0 || row >= Window::pixel_height)
        return;
    window_.set_pixel(column, row, colour);
}

}  // namespace lf
