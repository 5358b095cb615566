#pragma once

#include <array>
#include <cstdint>

#include "platform/window.h"

// Graphics in the window's pixel plane: a world rectangle mapped onto a view
// rectangle of pixels, lines and circle outlines clipped to the view, in the
// colours of a 16-colour palette. The settings live for the rest of the run.
namespace lf {

struct Rgb {
    std::uint8_t red, green, blue;
};

// The 16-colour palette: 0 black, 3 blue, 5 red and 15 white among them.
const std::array<Rgb, 16>& palette();

class Graphics {
  public:
    explicit Graphics(Window& window) : window_(window) {}

    // The world rectangle: (x1, y1) falls on the view's top-left corner,
    // (x2, y2) on its bottom-right one.
    void set_window(float x1, float y1, float x2, float y2);
    // The view rectangle in pixels, both corners included; graphics are
    // clipped to it, its edge pixels included.
    void set_view(int left, int top, int right, int bottom);

    // The pixel a world point falls on: the view's corner plus the whole
    // number nearest to the scaled offset, half-way away from zero.
    int pixel_column(float x) const;
    int pixel_row(float y) const;

    // A line including both end pixels.
    void draw_line(float x1, float y1, float x2, float y2, std::uint8_t colour);
    // The outline of the ellipse inscribed in the pixel box whose opposite
    // corners are the mapped points (x - r, y - r) and (x + r, y + r), both
    // corner pixels included; not filled.
    void draw_circle(float x, float y, float radius, std::uint8_t colour);

  private:
    void plot(int column, int row, std::uint8_t colour);

    Window& window_;
    float world_left_ = 0, world_top_ = 0, world_right_ = Window::pixel_width - 1,
          world_bottom_ = Window::pixel_height - 1;
    int view_left_ = 0, view_top_ = 0, view_right_ = Window::pixel_width - 1,
        view_bottom_ = Window::pixel_height - 1;
};

}  // namespace lf
