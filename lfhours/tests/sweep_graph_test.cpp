// Runs lfhours's output stage in-process on temporary files of hand-made
// records, with the answers on a pipe and a print spooler of the test's own,
// and reads the graph, the table and the settings they leave from the window
// model.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "dialogue_text.h"
#include "lfhours/continue_prompt.h"
#include "piped_console.h"
#include "platform/console.h"
#include "platform/window.h"
#include "private_cups.h"
#include "spooler_environment.h"
#include "swept_stage.h"

namespace lf {
namespace {

namespace text = dialogue_text;
using lf::testing::PrivateCupsServer;

constexpr std::uint8_t black = 0;
constexpr std::uint8_t blue = 3;
constexpr std::uint8_t red = 5;
constexpr std::uint8_t white = 15;

// The view of lfhours's graph, both corners included, and the pixel lines of
// its grid: x = 0, 2, ..., 24 hours and y = 0, 10, ..., 100.
constexpr int view_left = 25, view_top = 30, view_right = 629, view_bottom = 330;
constexpr std::array grid_columns{25, 75, 126, 176, 226, 277, 327, 377, 428, 478, 528, 579, 629};
constexpr std::array grid_rows{30, 60, 90, 120, 150, 180, 210, 240, 270, 300, 330};

// One spooler with a default queue for every stage run of this file, started
// at the first use. Nothing when the scheduler is missing or does not start;
// `failure` then tells why.
PrivateCupsServer* spooler(std::string* failure = nullptr) {
    static std::string start_failure;
    static const std::unique_ptr<PrivateCupsServer> server = []() {
        if (!PrivateCupsServer::available()) {
            start_failure = std::string(PrivateCupsServer::scheduler_path) + " is not installed";
            return std::unique_ptr<PrivateCupsServer>();
        }
        try {
            auto started = std::make_unique<PrivateCupsServer>();
            started->add_default_queue("graph-copies");
            return started;
        } catch (const std::exception& error) {
            start_failure = error.what();
            return std::unique_ptr<PrivateCupsServer>();
        }
    }();
    if (failure != nullptr) *failure = start_failure;
    if (server) testing::use_spooler(server->socket_path());
    return server.get();
}

struct StageRun {
    std::unique_ptr<Console> console;
    ContinueAnswer answer;
};

// The stage run on these records and the answers `typed`; its console, and
// so the window it leaves, outlives the stage's working directory.
StageRun run_stage(const std::vector<std::string_view>& records, const std::string& typed) {
    hours_test::SweptStage stage(records, typed);
    const ContinueAnswer answer = stage.run();
    return {std::move(stage.piped.console), answer};
}

std::string padded(std::string_view text) {
    std::string line(text);
    line.resize(Window::columns, ' ');
    return line;
}

// A rectangle of pixels, both corners included; empty when left > right or
// top > bottom.
struct PixelBox {
    int left, top, right, bottom;

    bool empty() const { return left > right || top > bottom; }
    bool contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
    bool operator==(const PixelBox&) const = default;
};

PixelBox inside_view(const PixelBox& box) {
    return {std::max(box.left, view_left), std::max(box.top, view_top),
            std::min(box.right, view_right), std::min(box.bottom, view_bottom)};
}

bool on_grid(int x, int y) {
    const PixelBox view{view_left, view_top, view_right, view_bottom};
    if (!view.contains(x, y)) return false;
    for (int column : grid_columns) {
        if (x == column) return true;
    }
    for (int row : grid_rows) {
        if (y == row) return true;
    }
    return false;
}

// What the graph shows where no dot is: the grid in black on the white of the
// clear.
std::uint8_t background_at(int x, int y) { return on_grid(x, y) ? black : white; }

// A record of the temporary file and the pixel boxes its two dots take: the
// mapped corners (x - 0.03, y - 0.03) and (x + 0.03, y + 0.03), column
// 25 + round(x * 604 / 24), row 30 + round(3 y), with y = 100 - value; the
// level's dot in red first, then the phase's in blue.
struct PlottedRecord {
    const char* what;
    std::string_view line;
    PixelBox level;
    PixelBox phase;
};

const PlottedRecord plotted[] = {
    {"level dot wholly on the grid row of level 50",
     "   5.00    50.00    33.00",
     {150, 180, 152, 180},
     {150, 231, 152, 231}},
    {"level equal to the phase in tens of degrees",
     "   9.50    27.50    27.50",
     {263, 247, 265, 248},
     {263, 247, 265, 248}},
    {"hour 0, both dots cut by the left edge",
     "   0.00    45.68    10.00",
     {24, 193, 26, 193},
     {24, 300, 26, 300}},
    {"hour 24, both dots cut by the right edge",
     "  24.00    70.00    25.00",
     {628, 120, 630, 120},
     {628, 255, 630, 255}},
    {"level 100.15, its dot cut by the top edge",
     "   3.00   100.15     5.00",
     {100, 29, 101, 30},
     {100, 315, 101, 315}},
    {"level 100.5, its dot wholly above the view",
     "  12.00   100.50    36.00",
     {326, 28, 328, 29},
     {326, 222, 328, 222}},
    {"level -0.5, its dot wholly below the view; phase 0 on the bottom edge",
     "  15.00    -0.50     0.00",
     {402, 331, 403, 332},
     {402, 330, 403, 330}},
    {"hour -0.1, both dots wholly left of the view",
     "  -0.10    50.00    20.00",
     {22, 180, 23, 180},
     {22, 270, 23, 270}},
    {"hour 24.1, both dots wholly right of the view",
     "  24.10    50.00    20.00",
     {631, 180, 632, 180},
     {631, 270, 632, 270}},
};

// The stage run once for the suite on the records above, with the graph
// chosen and Y at the continue question, so that nothing scrolls the window
// after the graph: the window shows the graph, its labels, the empty line and
// the continue question.
class SweepGraph : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        if (spooler(&failure_) == nullptr) return;
        std::vector<std::string_view> records;
        for (const PlottedRecord& record : plotted) records.push_back(record.line);
        try {
            run_ = run_stage(records, "2\nY\n");
        } catch (const std::exception& error) {
            failure_ = std::string("the stage failed: ") + error.what();
        }
    }
    static void TearDownTestSuite() { run_.console.reset(); }

    void SetUp() override {
        if (!PrivateCupsServer::available()) GTEST_SKIP() << failure_;
        ASSERT_TRUE(run_.console) << failure_;
    }

    static const Window& window() { return run_.console->window(); }

    // The pixels of `box` inside the view that have `colour`.
    static int count(const PixelBox& box, std::uint8_t colour) {
        int found = 0;
        const PixelBox visible = inside_view(box);
        for (int y = visible.top; y <= visible.bottom; ++y) {
            for (int x = visible.left; x <= visible.right; ++x) {
                if (window().pixel(x, y) == colour) ++found;
            }
        }
        return found;
    }

    static inline StageRun run_{};
    static inline std::string failure_;
};

// Away from the dots the window shows only the grid: black on the 13 columns
// and 11 rows inside the view, the outer ones on its edges, and white
// everywhere else, outside the view included.
TEST_F(SweepGraph, GridOnWhiteFramesTheView) {
    int wrong = 0;
    std::ostringstream first_wrong;
    for (int y = 0; y < Window::pixel_height; ++y) {
        for (int x = 0; x < Window::pixel_width; ++x) {
            bool in_a_dot = false;
            for (const PlottedRecord& record : plotted) {
                in_a_dot = in_a_dot || inside_view(record.level).contains(x, y) ||
                           inside_view(record.phase).contains(x, y);
            }
            if (in_a_dot || window().pixel(x, y) == background_at(x, y)) continue;
            if (wrong++ < 10) {
                first_wrong << " (" << x << ", " << y << ") is " << int{window().pixel(x, y)};
            }
        }
    }
    EXPECT_EQ(wrong, 0) << "pixels off the grid's picture:" << first_wrong.str();
}

// Each dot marks only its box, and only inside the view: where a part of the
// box lies in the view, that part shows the dot's colour at least once and
// nothing but the dot, the grid below it or the record's other dot; a box
// wholly outside leaves the window white there.
TEST_F(SweepGraph, DotsMarkTheirBoxesClippedToTheView) {
    for (const PlottedRecord& record : plotted) {
        SCOPED_TRACE(record.what);
        struct Dot {
            const char* name;
            PixelBox box;
            std::uint8_t colour;
            PixelBox other;
            std::uint8_t other_colour;
        };
        const Dot dots[] = {{"level", record.level, red, record.phase, blue},
                            {"phase", record.phase, blue, record.level, red}};
        for (const Dot& dot : dots) {
            SCOPED_TRACE(dot.name);
            const PixelBox visible = inside_view(dot.box);
            if (visible.empty()) {
                for (int y = std::max(dot.box.top, 0);
                     y <= std::min(dot.box.bottom, Window::pixel_height - 1); ++y) {
                    for (int x = std::max(dot.box.left, 0);
                         x <= std::min(dot.box.right, Window::pixel_width - 1); ++x) {
                        EXPECT_EQ(window().pixel(x, y), white) << "(" << x << ", " << y << ")";
                    }
                }
                continue;
            }
            for (int y = visible.top; y <= visible.bottom; ++y) {
                for (int x = visible.left; x <= visible.right; ++x) {
                    const std::uint8_t shown = window().pixel(x, y);
                    const bool allowed = shown == dot.colour || shown == background_at(x, y) ||
                                         (shown == dot.other_colour && dot.other.contains(x, y));
                    EXPECT_TRUE(allowed) << "(" << x << ", " << y << ") is " << int{shown};
                }
            }
            // A level dot under a phase dot of the same box is covered.
            if (dot.colour == red && dot.box == record.phase) continue;
            EXPECT_GT(count(dot.box, dot.colour), 0) << "no mark";
        }
    }
}

// The phase dot comes after the level dot of its record and covers it
// wholly where both take the same box.
TEST_F(SweepGraph, PhaseDotCoversLevelDotOfTheSameValue) {
    const PlottedRecord& same = plotted[1];
    ASSERT_EQ(same.level, same.phase);
    EXPECT_EQ(count(same.level, red), 0);
    EXPECT_GT(count(same.level, blue), 0);
}

// The labels stand at their text cells, in black on white: the scale's unit
// and marks at the left and the hours under the graph. Below them the empty
// line and the continue question follow; nothing else is written.
TEST_F(SweepGraph, LabelsStandAtTheirCells) {
    struct Label {
        int row, column;
        std::string_view text;
    };
    const Label labels[] = {{0, 1, "dB"},
                            {1, 0, "100"},
                            {9, 1, "50"},
                            {12, 4, "360"},
                            {18, 1, "0"},
                            {19, 3, text::graph_hour_marks},
                            {21, 0, text::continue_question}};
    std::array<std::string, Window::rows> expected;
    expected.fill(std::string(Window::columns, ' '));
    for (const Label& label : labels) {
        expected[label.row] = padded(std::string(label.column, ' ') + std::string(label.text));
    }
    for (int row = 0; row < Window::rows; ++row) {
        EXPECT_EQ(window().line_text(row), expected[row]) << "row " << row;
    }
    for (const Label& label : labels) {
        for (int k = 0; k < static_cast<int>(label.text.size()); ++k) {
            const Cell& cell = window().cell(label.row, label.column + k);
            EXPECT_EQ(cell.foreground, black)
                << "row " << label.row << " column " << label.column + k;
            EXPECT_EQ(cell.background, white)
                << "row " << label.row << " column " << label.column + k;
        }
    }
}

// What the graph leaves for the rest of the run: black text on white, the
// whole window one text region, the cleared cells white, and the mapping of
// hours 0 to 24 and of y 0 to 100 onto the view.
TEST_F(SweepGraph, LeavesItsSettingsForTheRestOfTheRun) {
    EXPECT_EQ(window().foreground(), black);
    EXPECT_EQ(window().background(), white);
    EXPECT_EQ(window().text_region_first(), 0);
    EXPECT_EQ(window().text_region_last(), Window::rows - 1);
    EXPECT_EQ(window().cell(5, 40).background, white);
    EXPECT_EQ(window().cell(23, 79).background, white);

    Graphics& graphics = run_.console->graphics();
    EXPECT_EQ(graphics.pixel_column(0), 25);
    EXPECT_EQ(graphics.pixel_column(12), 327);
    EXPECT_EQ(graphics.pixel_column(24), 629);
    EXPECT_EQ(graphics.pixel_row(0), 30);
    EXPECT_EQ(graphics.pixel_row(64), 222);
    EXPECT_EQ(graphics.pixel_row(100), 330);
}

// The output question's answer is compared with 1 exactly: only a 1 shows the
// table, after what the window shows and in its colours, each line the text of
// its record and one blank, a "-0.00" field shown as "0.00". Any other number
// clears the window for the graph.
struct OutputChoice {
    const char* typed;
    bool table;
};

void PrintTo(const OutputChoice& c, std::ostream* os) { *os << '"' << c.typed << '"'; }

class OutputQuestion : public ::testing::TestWithParam<OutputChoice> {
  protected:
    void SetUp() override {
        std::string failure;
        PrivateCupsServer* server = spooler(&failure);
        if (!PrivateCupsServer::available()) GTEST_SKIP() << failure;
        ASSERT_NE(server, nullptr) << failure;
    }
};

TEST_P(OutputQuestion, OnlyOneShowsTheTable) {
    const OutputChoice& c = GetParam();
    const StageRun run = run_stage({"   5.50    45.68    12.34", "  23.99    -0.00    36.00"},
                                   std::string(c.typed) + "\nY\n");
    const Window& window = run.console->window();
    if (c.table) {
        EXPECT_EQ(window.line_text(0), padded("input  1 for table output, or"));
        EXPECT_EQ(window.line_text(1),
                  padded("       2 for graphic output? " + std::string(c.typed)));
        EXPECT_EQ(window.line_text(2), padded("   5.50    45.68    12.34 "));
        EXPECT_EQ(window.line_text(3), padded("  23.99     0.00    36.00 "));
        EXPECT_EQ(window.line_text(4), padded(""));
        EXPECT_EQ(window.line_text(5), padded(text::continue_question));
        EXPECT_EQ(window.cell(2, 3).foreground, window.cell(0, 0).foreground);
        EXPECT_EQ(window.cell(2, 3).background, window.cell(0, 0).background);
        int drawn = 0;
        for (int y = 0; y < Window::pixel_height; ++y) {
            for (int x = 0; x < Window::pixel_width; ++x) drawn += window.pixel(x, y) != 0;
        }
        EXPECT_EQ(drawn, 0) << "pixels changed from the window's start";
    } else {
        EXPECT_EQ(window.line_text(0), padded(" dB"));
        EXPECT_EQ(window.pixel(view_left, view_top), black);
        EXPECT_EQ(window.pixel(0, 0), white);
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, OutputQuestion,
                         ::testing::Values(OutputChoice{"1", true}, OutputChoice{"1.0", true},
                                           OutputChoice{"01", true}, OutputChoice{"2", false},
                                           OutputChoice{"0", false}, OutputChoice{"-1", false},
                                           OutputChoice{"1.5", false}, OutputChoice{"3", false}));

// Y and y restart the program with nothing written after the question; any
// other key shows the stop notice and waits for one more key.
TEST(ContinueQuestion, OnlyYRestarts) {
    struct Key {
        const char* line;  // an empty line is the Enter key
        ContinueAnswer answer;
    };
    const Key keys[] = {{"Y", ContinueAnswer::restart}, {"y", ContinueAnswer::restart},
                        {"N", ContinueAnswer::stop},    {"n", ContinueAnswer::stop},
                        {"Q", ContinueAnswer::stop},    {" ", ContinueAnswer::stop},
                        {"", ContinueAnswer::stop}};
    for (const Key& key : keys) {
        SCOPED_TRACE(std::string("key \"") + key.line + "\"");
        testing::PipedConsole piped(std::string(key.line) + "\n\n");
        const ContinueAnswer answer = continue_prompt(*piped.console);
        const Window& window = piped.console->window();

        EXPECT_EQ(answer, key.answer);
        EXPECT_EQ(window.line_text(0), padded(text::continue_question));
        if (key.answer == ContinueAnswer::restart) {
            EXPECT_EQ(window.cursor_row(), 0);
            EXPECT_EQ(window.cursor_column(), 34);
        } else {
            EXPECT_NE(window.line_text(1).find(text::stop_reason), std::string::npos)
                << window.line_text(1);
            EXPECT_EQ(window.line_text(2), padded(text::press_any_key));
        }
    }
}

}  // namespace
}  // namespace lf
