#include "lfhours/local_time_sweep.h"

#include <cmath>
#include <string>

#include "lfhours/path_prediction.h"
#include "lfhours/questions.h"
#include "model/constants.h"
#include "platform/checked_arithmetic.h"
#include "platform/run_time_error.h"

namespace lf {
namespace {

constexpr std::string_view sweep_question =
    "input start and end of local time at receiver and step of variation in hours as "
    "5,12,0.5(>=0.05)";
constexpr std::string_view sweep_record_template = "  ##.##   ###.##   ###.##";

// Whatever an earlier run left in the file is gone: the open for random access
// makes sure the file exists, so the delete cannot fail, and the delete makes
// sure the open for output, which refuses an existing file, succeeds.
void prepare_sweep_file(FileTable& files) {
    files.open(local_time_sweep_file, FileMode::random_access, local_time_sweep_file_number);
    files.close(local_time_sweep_file_number);
    files.kill(local_time_sweep_file);
    files.open(local_time_sweep_file, FileMode::sequential_output, local_time_sweep_file_number);
}

// The element of a step array for the current step; beyond the arrays' 2000
// steps the sweep stops before anything of the step is computed.
int step_subscript(const LocalTimeSweep& sweep) {
    if (sweep.step_index > step_capacity) {
        throw RunTimeError(ErrorNumber::subscript_out_of_range,
                           "step arrays: step " + cause_number(sweep.step_index) + " beyond the " +
                               std::to_string(step_capacity) + " steps");
    }
    return static_cast<int>(sweep.step_index);
}

// One prediction at `local_hour`, kept in the step arrays and written as one
// record: the hour, the total level and the phase in tens of degrees.
void time_step(FileTable& files, ModelState& model, const DialogueAnswers& answers,
               LocalTimeSweep& sweep) {
    const int step = step_subscript(sweep);
    sweep.step_hours[step] = sweep.local_hour;
    path_prediction(model, answers, sweep.step_hours[step]);
    sweep.step_field_db[step] = fp::to_single(model.combination.total_field_db, "total level");
    sweep.step_phase[step] =
        static_cast<float>(double{model.combination.total_phase} * deg_per_rad * double{0.1f});

    files.write_line(
        local_time_sweep_file_number,
        format_using(sweep_record_template, {{sweep.step_hours[step], Precision::single},
                                             {sweep.step_field_db[step], Precision::single},
                                             {sweep.step_phase[step], Precision::single}}));
    sweep.step_index = static_cast<float>(double{sweep.step_index} + 1);
}

}  // namespace

void local_time_sweep(Console& console, FileTable& files, ModelState& model,
                      const DialogueAnswers& answers, LocalTimeSweep& sweep) {
    prepare_sweep_file(files);
    const std::vector<double> times =
        ask_numbers(console, sweep_question,
                    std::array{Precision::double_precision, Precision::double_precision,
                               Precision::double_precision});
    sweep.start_hour = times[0];
    sweep.end_hour = times[1];
    sweep.step_hour = times[2];
    sweep.step_index = 1;

    // Limit and step are taken once, in single precision, when the sweep
    // starts; the first step runs before any test against the limit.
    const float limit = fp::to_single(sweep.end_hour, "end of local time");
    const float step = fp::to_single(sweep.step_hour, "step of local time");
    sweep.local_hour = fp::to_single(sweep.start_hour, "start of local time");
    // A negative step, negative zero included, runs down to the limit.
    const bool runs_down = std::signbit(step);
    while (true) {
        time_step(files, model, answers, sweep);
        sweep.local_hour = fp::to_single(double{sweep.local_hour} + step, "local time");
        if (runs_down ? !(sweep.local_hour >= limit) : !(sweep.local_hour <= limit)) break;
    }
}

}  // namespace lf
