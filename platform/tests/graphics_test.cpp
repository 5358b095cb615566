#include "platform/graphics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace lf {
namespace {

constexpr int paper = 15;
constexpr std::uint8_t black = 0;
constexpr std::uint8_t blue = 3;
constexpr std::uint8_t red = 5;

struct Frame {
    float world_left, world_top, world_right, world_bottom;
    int view_left, view_top, view_right, view_bottom;
};

// The time sweep graph: hours 0 to 24 across, 100 minus the level downwards.
constexpr Frame hours_frame{0, 0, 24, 100, 25, 30, 629, 330};
// One world unit a pixel over the whole plane.
constexpr Frame pixel_frame{0, 0, 639, 431, 0, 0, 639, 431};
// One world unit a pixel across, two downwards.
constexpr Frame stretched_frame{0, 0, 639, 215.5f, 0, 0, 639, 431};
// One world unit a pixel across, a third downwards.
constexpr Frame flattened_frame{0, 0, 639, 1293, 0, 0, 639, 431};

using Pixel = std::pair<int, int>;  // column, row
using Marks = std::map<Pixel, int>;

// A white plane, as the graphs clear the window before they draw.
class GraphicsTest : public testing::Test {
  protected:
    GraphicsTest() {
        window.set_colors(black, paper);
        window.clear(0);
        use(hours_frame);
    }

    void use(const Frame& frame) {
        graphics.set_window(frame.world_left, frame.world_top, frame.world_right,
                            frame.world_bottom);
        graphics.set_view(frame.view_left, frame.view_top, frame.view_right, frame.view_bottom);
    }

    // Every pixel that is no longer paper, with its colour.
    Marks marks() const {
        Marks drawn;
        for (int row = 0; row < Window::pixel_height; ++row) {
            for (int column = 0; column < Window::pixel_width; ++column) {
                if (window.pixel(column, row) != paper)
                    drawn[{column, row}] = window.pixel(column, row);
            }
        }
        return drawn;
    }

    Window window;
    Graphics graphics{window};
};

// The pixels from `first` to `last` along a row, a column or a 45-degree
// diagonal, in one colour.
Marks run(Pixel first, Pixel last, int colour) {
    const int step_column = (last.first > first.first) - (last.first < first.first);
    const int step_row = (last.second > first.second) - (last.second < first.second);
    Marks pixels;
    for (Pixel p = first;; p = {p.first + step_column, p.second + step_row}) {
        pixels[p] = colour;
        if (p == last) return pixels;
    }
}

struct GridCase {
    const char* name;
    float world;
    int pixel;
};

std::string case_name(const auto& info) { return info.param.name; }

class VerticalGridLine : public GraphicsTest, public testing::WithParamInterface<GridCase> {};

TEST_P(VerticalGridLine, RunsDownItsColumnAcrossTheView) {
    graphics.draw_line(GetParam().world, 0, GetParam().world, 100, black);
    EXPECT_EQ(marks(), run({GetParam().pixel, 30}, {GetParam().pixel, 330}, black));
}

INSTANTIATE_TEST_SUITE_P(Hours, VerticalGridLine,
                         testing::Values(GridCase{"h0", 0, 25}, GridCase{"h2", 2, 75},
                                         GridCase{"h4", 4, 126}, GridCase{"h6", 6, 176},
                                         GridCase{"h8", 8, 226}, GridCase{"h10", 10, 277},
                                         GridCase{"h12", 12, 327}, GridCase{"h14", 14, 377},
                                         GridCase{"h16", 16, 428}, GridCase{"h18", 18, 478},
                                         GridCase{"h20", 20, 528}, GridCase{"h22", 22, 579},
                                         GridCase{"h24", 24, 629}),
                         case_name<testing::TestParamInfo<GridCase>>);

class HorizontalGridLine : public GraphicsTest, public testing::WithParamInterface<GridCase> {};

TEST_P(HorizontalGridLine, RunsAlongItsRowAcrossTheView) {
    graphics.draw_line(0, GetParam().world, 24, GetParam().world, black);
    EXPECT_EQ(marks(), run({25, GetParam().pixel}, {629, GetParam().pixel}, black));
}

INSTANTIATE_TEST_SUITE_P(Levels, HorizontalGridLine,
                         testing::Values(GridCase{"y0", 0, 30}, GridCase{"y10", 10, 60},
                                         GridCase{"y20", 20, 90}, GridCase{"y30", 30, 120},
                                         GridCase{"y40", 40, 150}, GridCase{"y50", 50, 180},
                                         GridCase{"y60", 60, 210}, GridCase{"y70", 70, 240},
                                         GridCase{"y80", 80, 270}, GridCase{"y90", 90, 300},
                                         GridCase{"y100", 100, 330}),
                         case_name<testing::TestParamInfo<GridCase>>);

TEST_F(GraphicsTest, HalfWayGoesAwayFromTheViewCorner) {
    // Half a pixel a world unit: odd units fall half-way.
    graphics.set_window(0, 0, 4, 4);
    graphics.set_view(10, 20, 12, 22);
    EXPECT_EQ(graphics.pixel_column(1), 11);
    EXPECT_EQ(graphics.pixel_column(3), 12);
    EXPECT_EQ(graphics.pixel_column(-1), 9);
    EXPECT_EQ(graphics.pixel_row(-3), 18);
}

struct LineCase {
    const char* name;
    float x1, y1, x2, y2;
    Pixel start, end;
};

class Line : public GraphicsTest, public testing::WithParamInterface<LineCase> {};

// One pixel for each step along the longer axis, the nearest to the ideal line
// between the end pixels, both ends included.
TEST_P(Line, StepsFromEndPixelToEndPixel) {
    const LineCase& line = GetParam();
    graphics.draw_line(line.x1, line.y1, line.x2, line.y2, black);
    const Marks drawn = marks();
    EXPECT_TRUE(drawn.contains(line.start));
    EXPECT_TRUE(drawn.contains(line.end));

    const bool steep =
        std::abs(line.end.second - line.start.second) > std::abs(line.end.first - line.start.first);
    const auto major = [steep](Pixel p) { return steep ? p.second : p.first; };
    const auto minor = [steep](Pixel p) { return steep ? p.first : p.second; };
    const int steps = std::abs(major(line.end) - major(line.start));
    ASSERT_EQ(static_cast<int>(drawn.size()), steps + 1);
    std::map<int, int> minor_at;
    for (const auto& [pixel, colour] : drawn) minor_at[major(pixel)] = minor(pixel);
    ASSERT_EQ(static_cast<int>(minor_at.size()), steps + 1) << "two pixels on one step";
    if (steps == 0) return;
    const double slope = static_cast<double>(minor(line.end) - minor(line.start)) /
                         (major(line.end) - major(line.start));
    for (const auto& [a, b] : minor_at) {
        const double ideal = minor(line.start) + (a - major(line.start)) * slope;
        EXPECT_LE(std::abs(b - ideal), 0.5) << "step " << a;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Hours, Line,
    testing::Values(LineCase{"Shallow", 1, 10, 23, 40, {50, 60}, {604, 150}},
                    LineCase{"ShallowReversed", 23, 40, 1, 10, {604, 150}, {50, 60}},
                    LineCase{"Steep", 10, 0, 11, 100, {277, 30}, {302, 330}},
                    LineCase{"SinglePoint", 12, 50, 12, 50, {327, 180}, {327, 180}}),
    case_name<testing::TestParamInfo<LineCase>>);

struct ClipCase {
    const char* name;
    float x1, y1, x2, y2;
    Pixel first, last;  // the part inside the view
};

class ClippedLine : public GraphicsTest, public testing::WithParamInterface<ClipCase> {};

TEST_P(ClippedLine, LeavesOnlyThePartInsideTheView) {
    // One world unit a pixel on a small view.
    graphics.set_window(100, 100, 200, 150);
    graphics.set_view(100, 100, 200, 150);
    const ClipCase& line = GetParam();
    graphics.draw_line(line.x1, line.y1, line.x2, line.y2, black);
    EXPECT_EQ(marks(), run(line.first, line.last, black));
}

INSTANTIATE_TEST_SUITE_P(
    View, ClippedLine,
    testing::Values(ClipCase{"DiagonalThroughTwoEdges", 0, 0, 300, 300, {100, 100}, {150, 150}},
                    ClipCase{"DiagonalReversed", 300, 300, 0, 0, {150, 150}, {100, 100}},
                    ClipCase{
                        "EndsFarBeyondTheWindow", -5000, -5000, 5000, 5000, {100, 100}, {150, 150}},
                    ClipCase{"AlongTheTopEdge", 50, 100, 250, 100, {100, 100}, {200, 100}},
                    ClipCase{"AlongTheRightEdge", 200, 0, 200, 400, {200, 100}, {200, 150}},
                    ClipCase{"EndOffTheScale", 150, 125, 1e30f, 125, {150, 125}, {200, 125}}),
    case_name<testing::TestParamInfo<ClipCase>>);

TEST_F(GraphicsTest, LineWhollyOutsideTheViewLeavesNothing) {
    graphics.draw_line(-1, 0, -1, 100, black);
    graphics.draw_line(0, 101, 24, 101, black);
    EXPECT_TRUE(marks().empty());
}

struct DotCase {
    const char* name;
    Frame frame;
    float x, y, radius;
    Pixel box_corner;  // top-left pixel of the dot's box
    std::vector<std::string> outline;
};

class Dot : public GraphicsTest, public testing::WithParamInterface<DotCase> {};

// The outline in its box, cut to the view; nothing else is touched.
TEST_P(Dot, DrawsItsOutlineInItsBox) {
    const DotCase& dot = GetParam();
    use(dot.frame);
    graphics.draw_circle(dot.x, dot.y, dot.radius, red);
    Marks expected;
    for (int row = 0; row < static_cast<int>(dot.outline.size()); ++row) {
        for (int column = 0; column < static_cast<int>(dot.outline[row].size()); ++column) {
            const Pixel p{dot.box_corner.first + column, dot.box_corner.second + row};
            const bool in_view =
                p.first >= dot.frame.view_left && p.first <= dot.frame.view_right &&
                p.second >= dot.frame.view_top && p.second <= dot.frame.view_bottom;
            if (dot.outline[row][column] == '#' && in_view) expected[p] = red;
        }
    }
    EXPECT_EQ(marks(), expected);
}

// Time sweep dots (radius 0.03): columns 25 + round(x * 604 / 24), rows
// 30 + round(3 y). At 12 h the box runs from round(301.245) to round(302.755).
INSTANTIATE_TEST_SUITE_P(
    Hours, Dot,
    testing::Values(
        // Rows round(149.91) to round(150.09): one row.
        DotCase{"ThreeByOne", hours_frame, 12, 50, 0.03f, {326, 180}, {"###"}},
        // Rows round(150.42) to round(150.6).
        DotCase{"ThreeByTwo", hours_frame, 12, 50.17f, 0.03f, {326, 180}, {"###", "###"}},
        // Columns round(301.75) to round(303.26).
        DotCase{"TwoByTwo", hours_frame, 12.02f, 50.17f, 0.03f, {327, 180}, {"##", "##"}},
        // Columns 24 to 26 across the left edge, column 25.
        DotCase{"CutAtTheLeftEdge", hours_frame, 0, 50, 0.03f, {24, 180}, {"###"}},
        // Columns round(-3.27) to round(-1.76): before the left edge.
        DotCase{"BeforeHourZero", hours_frame, -0.1f, 50, 0.03f, {22, 180}, {"##"}},
        // Rows round(-0.69) to round(-0.51): above the top edge.
        DotCase{"AboveTheTopLevel", hours_frame, 12, -0.2f, 0.03f, {326, 29}, {"###"}}),
    case_name<testing::TestParamInfo<DotCase>>);

INSTANTIATE_TEST_SUITE_P(
    Larger, Dot,
    testing::Values(
        DotCase{"ThreeByThree", pixel_frame, 10, 10, 1, {9, 9}, {".#.", "#.#", ".#."}},
        DotCase{"SevenBySeven",
                pixel_frame,
                10,
                10,
                3,
                {7, 7},
                {"..###..", ".#...#.", "#.....#", "#.....#", "#.....#", ".#...#.", "..###.."}},
        DotCase{"EvenSixBySix",
                pixel_frame,
                10.5f,
                10.5f,
                2.5f,
                {8, 8},
                {".####.", "#....#", "#....#", "#....#", "#....#", ".####."}},
        DotCase{"StretchedSevenByThirteen",
                stretched_frame,
                10,
                10,
                3,
                {7, 14},
                {"..###..", ".#...#.", ".#...#.", "#.....#", "#.....#", "#.....#", "#.....#",
                 "#.....#", "#.....#", "#.....#", ".#...#.", ".#...#.", "..###.."}},
        // Half-axes 6 and 2: at 5 columns from the middle the curve is 1.1 rows off the axis.
        DotCase{
            "FlatThirteenByFive",
            flattened_frame,
            20,
            30,
            6,
            {14, 8},
            {"...#######...", ".##.......##.", "#...........#", ".##.......##.", "...#######..."}}),
    case_name<testing::TestParamInfo<DotCase>>);

TEST_F(GraphicsTest, LaterMarksCoverEarlierOnes) {
    graphics.draw_line(0, 50, 24, 50, black);
    graphics.draw_circle(12, 50, 0.03f, red);   // the level dot
    graphics.draw_circle(12, 50, 0.03f, blue);  // the phase dot at the same spot
    Marks expected = run({25, 180}, {629, 180}, black);
    for (int column = 326; column <= 328; ++column) expected[{column, 180}] = blue;
    EXPECT_EQ(marks(), expected);
}

}  // namespace
}  // namespace lf
