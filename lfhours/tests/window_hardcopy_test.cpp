// The printed copy of the window, taken through a print spooler of the test's
// own: what arrives at the default queue, from a window drawn in-process, from
// the output stage and from the built lfhours, and the printer error without
// a default printer or without a spooler.

#include "lfhours/window_hardcopy.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "dialogue_text.h"
#include "lfhours/local_time_sweep.h"
#include "lfhours/sweep_graph.h"
#include "lfhours/sweep_output_stage.h"
#include "lfhours/time_sweep_program.h"
#include "piped_console.h"
#include "platform/console.h"
#include "platform/file_table.h"
#include "platform/glyph_font.h"
#include "platform/run_time_error.h"
#include "platform/window.h"
#include "platform/window_image.h"
#include "private_cups.h"
#include "program_run.h"
#include "scratch_directory.h"
#include "spooler_environment.h"
#include "swept_stage.h"

namespace lf {
namespace {

namespace fs = std::filesystem;
namespace text = dialogue_text;
using lf::testing::PrivateCupsServer;

constexpr std::uint8_t blue = 3;
constexpr std::uint8_t red = 5;

std::vector<std::uint8_t> file_bytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The window as a print of it shows it.
std::vector<std::uint8_t> window_picture(const Window& window) {
    return encode_png(render_window_image(window, GlyphFont::window_font()));
}

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;

    // Whether the pixel has the palette colour `r`, `g`, `b`.
    bool is(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b) const {
        const std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
        return p[0] == r && p[1] == g && p[2] == b;
    }
    bool black(int x, int y) const { return is(x, y, 0, 0, 0); }
    bool white(int x, int y) const { return is(x, y, 255, 255, 255); }
};

std::optional<Picture> decode_png(const std::vector<std::uint8_t>& bytes) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return std::nullopt;
    image.format = PNG_FORMAT_RGB;
    Picture picture{static_cast<int>(image.width), static_cast<int>(image.height),
                    std::vector<std::uint8_t>(PNG_IMAGE_SIZE(image))};
    if (!png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    return picture;
}

// A private spooler whose default queue takes the copies, started once for
// the suite and pointed at again before each test, as other suites of this
// program point elsewhere.
class HardcopyToDefaultQueue : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        if (!PrivateCupsServer::available()) return;
        try {
            server_ = std::make_unique<PrivateCupsServer>();
            server_->add_default_queue("window-copies");
        } catch (const std::exception& error) {
            start_failure_ = error.what();
            server_.reset();
        }
    }
    static void TearDownTestSuite() { server_.reset(); }

    void SetUp() override {
        if (!PrivateCupsServer::available()) {
            GTEST_SKIP() << PrivateCupsServer::scheduler_path << " is not installed";
        }
        ASSERT_TRUE(server_) << "no private spooler: " << start_failure_;
        testing::use_spooler(server_->socket_path());
        earlier_jobs_ = server_->job_files().size();
    }

    // The data of the one job that arrived since the test began.
    std::vector<std::uint8_t> new_job() const {
        const std::vector<fs::path> jobs = server_->job_files(earlier_jobs_ + 1);
        if (jobs.size() != earlier_jobs_ + 1) {
            ADD_FAILURE() << jobs.size() - earlier_jobs_ << " jobs arrived, not 1";
            return {};
        }
        return file_bytes(jobs.back());
    }

    static inline std::unique_ptr<PrivateCupsServer> server_;
    static inline std::string start_failure_;
    std::size_t earlier_jobs_ = 0;
};

// The graph of lfhours with two dots, as its output stage draws it.
void draw_graph(Console& console) {
    const GraphFrame frame = time_sweep_output().frame;
    draw_graph_frame(console, frame);
    draw_graph_dot(console, frame, 5.5, 45.68, red);
    draw_graph_dot(console, frame, 5.5, 12.34, blue);
}

// The copy is the window as it stands, its graphics with its text over them,
// byte for byte the window's picture: a graph with its labels, or the text of
// a table that has scrolled over the graphics an earlier graph of the run left.
TEST_F(HardcopyToDefaultQueue, ArrivesAsTheWindowsPicture) {
    struct Case {
        const char* window;
        std::function<void(Console&)> draw;
    };
    const Case cases[] = {
        {"a graph with its labels", draw_graph},
        {"table lines scrolled over an earlier graph",
         [](Console& console) {
             draw_graph(console);
             for (int line = 0; line < 30; ++line) {
                 console.print_line("  " + std::to_string(line) + "    45.68    12.34 ");
             }
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        earlier_jobs_ = server_->job_files().size();
        testing::PipedConsole piped;
        c.draw(*piped.console);

        window_hardcopy(*piped.console);

        const std::vector<std::uint8_t> printed = new_job();
        const std::vector<std::uint8_t> expected = window_picture(piped.console->window());
        ASSERT_EQ(printed.size(), expected.size());
        EXPECT_TRUE(printed == expected);
    }
}

// The stage copies the window after the graph and before the empty line and
// the continue question: the copy is the window as the stage leaves it less
// the question.
TEST_F(HardcopyToDefaultQueue, StageCopiesTheGraphBeforeTheContinueQuestion) {
    hours_test::SweptStage stage({"   5.50    45.68    12.34"}, "2\nY\n");

    ASSERT_EQ(stage.run(), ContinueAnswer::restart);

    const std::string_view question = text::continue_question;
    auto at_the_copy = std::make_unique<Window>(stage.piped.console->window());
    ASSERT_TRUE(at_the_copy->line_text(21).starts_with(question)) << at_the_copy->line_text(21);
    at_the_copy->locate(21, 0);
    at_the_copy->write(std::string(question.size(), ' '));

    const std::vector<std::uint8_t> printed = new_job();
    const std::vector<std::uint8_t> expected = window_picture(*at_the_copy);
    ASSERT_EQ(printed.size(), expected.size());
    EXPECT_TRUE(printed == expected);
}

// The built program, one step to the graph and N: one page of 640 by 432
// pixels with the frame's corners, both dots and the labels, and nothing of
// the continue question or the stop notice below the graph.
TEST_F(HardcopyToDefaultQueue, ProgramPrintsItsGraph) {
    const testing::ScratchDirectory directory;
    const std::string answers =
        "10\n100\n35\n139\n35\n100\n2\n2\n2\n1\n6\n135\n"
        "5,5,1\n2\nN\n\n";

    const testing::ProgramRun run =
        testing::run_program(LFHOURS_PATH, answers, {}, directory.path().string(), 10);

    ASSERT_FALSE(run.timed_out);
    EXPECT_EQ(run.exit_status, 0) << run.output << run.error_output;
    const std::optional<Picture> picture = decode_png(new_job());
    ASSERT_TRUE(picture.has_value()) << "not a PNG picture";
    ASSERT_EQ(picture->width, 640);
    ASSERT_EQ(picture->height, 432);
    EXPECT_TRUE(picture->black(25, 30));
    EXPECT_TRUE(picture->black(629, 330));
    EXPECT_TRUE(picture->white(0, 431));

    int reds = 0, blues = 0, label_pixels = 0, below_labels = 0;
    for (int y = 0; y < picture->height; ++y) {
        for (int x = 0; x < picture->width; ++x) {
            reds += picture->is(x, y, 255, 0, 0);
            blues += picture->is(x, y, 0, 0, 255);
            // "dB" at column 1 of row 0: text cells of 8 by 18 pixels.
            label_pixels += x >= 8 && x < 24 && y < 18 && picture->black(x, y);
            // Text rows 20 to 23 below the label line.
            below_labels += y >= 20 * 18 && !picture->white(x, y);
        }
    }
    EXPECT_GT(reds, 0) << "no level dot";
    EXPECT_GT(blues, 0) << "no phase dot";
    EXPECT_GT(label_pixels, 0) << "no \"dB\" label";
    EXPECT_EQ(below_labels, 0) << "text below the label line on the copy";
}

std::optional<RunTimeError> hardcopy_error(Console& console) {
    try {
        window_hardcopy(console);
    } catch (const RunTimeError& error) {
        return error;
    }
    return std::nullopt;
}

// A spooler without a default queue, with one that is not the default, or no
// spooler at all: the copy is run-time error 27 and nothing is printed.
TEST(HardcopyWithoutPrinter, IsPrinterError) {
    if (!PrivateCupsServer::available()) {
        GTEST_SKIP() << PrivateCupsServer::scheduler_path << " is not installed";
    }
    for (const bool spooler_running : {true, false}) {
        SCOPED_TRACE(spooler_running ? "no default queue" : "no spooler");
        std::unique_ptr<PrivateCupsServer> server;
        if (spooler_running) {
            server = std::make_unique<PrivateCupsServer>();
            server->add_queue("not-the-default");
            testing::use_spooler(server->socket_path());
        } else {
            testing::use_spooler(testing::absent_spooler_socket());
        }
        testing::PipedConsole piped;
        draw_graph(*piped.console);

        const std::optional<RunTimeError> error = hardcopy_error(*piped.console);

        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->number(), ErrorNumber::printer_error) << error->what();
        if (server) {
            EXPECT_TRUE(server->job_files().empty());
        }
    }
}

// Without a default printer the stage ends with the error after the graph,
// its temporary file closed, and the continue question is never asked.
TEST(HardcopyWithoutPrinter, StageEndsBeforeTheContinueQuestion) {
    if (!PrivateCupsServer::available()) {
        GTEST_SKIP() << PrivateCupsServer::scheduler_path << " is not installed";
    }
    PrivateCupsServer server;
    server.add_queue("not-the-default");
    testing::use_spooler(server.socket_path());
    hours_test::SweptStage stage({"   5.50    45.68    12.34"}, "2\nY\n");

    std::optional<ErrorNumber> stopped;
    try {
        stage.run();
    } catch (const RunTimeError& error) {
        stopped = error.number();
    }

    EXPECT_EQ(stopped, ErrorNumber::printer_error);
    const Window& window = stage.piped.console->window();
    EXPECT_TRUE(window.line_text(0).starts_with(" dB")) << "no graph: " << window.line_text(0);
    for (int row = 0; row < Window::rows; ++row) {
        EXPECT_EQ(window.line_text(row).find("Do you continue"), std::string::npos)
            << "row " << row;
    }
    // File number 1 is free again: opening it under that number again works.
    EXPECT_NO_THROW(stage.files.open(local_time_sweep_file, FileMode::sequential_input,
                                     local_time_sweep_file_number));
    EXPECT_TRUE(server.job_files().empty());
}

}  // namespace
}  // namespace lf
