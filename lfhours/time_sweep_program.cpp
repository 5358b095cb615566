#include "lfhours/time_sweep_program.h"

#include <array>

#include "lfhours/sweep_output_stage.h"

namespace lf {
namespace {

constexpr std::array time_sweep_record{Precision::single, Precision::single, Precision::single};

// Level in red, then phase in blue, which covers the level where they meet.
constexpr std::array time_sweep_curves{GraphCurve{1, 5}, GraphCurve{2, 3}};

const std::string time_sweep_output_question =
    "input  1 for table output, or" + std::string(58, ' ') + "2 for graphic output";

const std::string time_sweep_x_labels =
    "0" + std::string(36, ' ') + "12" + std::string(35, ' ') + "24H";

}  // namespace

SweepOutputLayout time_sweep_output() {
    return {local_time_sweep_file,
            time_sweep_output_question,
            time_sweep_record,
            "  ##.##   ###.##   ###.## ",
            GraphFrame{24, 30, 2, time_sweep_x_labels, 0.03f},
            time_sweep_curves};
}

void run_time_sweep(Console& console, TimeSweepProgram& program) {
    // The window starts empty; the clear in mode 3 leaves the whole window the
    // text region.
    console.clear_screen(0);
    console.clear_screen(3);
    do {
        common_dialogue(console, program.model, program.answers, time_sweep_dialogue);
        local_time_sweep(console, program.files, program.model, program.answers, program.sweep);
    } while (sweep_output_stage(console, program.files, time_sweep_output()) ==
             ContinueAnswer::restart);
}

}  // namespace lf
