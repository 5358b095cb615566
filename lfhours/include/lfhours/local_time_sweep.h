#pragma once

#include <array>

#include "lfhours/common_dialogue.h"
#include "model/model_state.h"
#include "platform/console.h"
#include "platform/file_table.h"

// The computing stage of `lfhours`: one prediction for each local time at the
// receiver of a series, each kept in the step arrays and written as one record
// of the temporary file, which the output stage reads back.
namespace lf {

// The temporary file the sweep writes and the output stage reads back.
inline constexpr std::string_view local_time_sweep_file = "c:\\lftempv.dat";
inline constexpr int local_time_sweep_file_number = 1;

// Subscripts 1 to 2000 hold the steps; subscript 0 is never used.
inline constexpr int step_capacity = 2000;

struct LocalTimeSweep {
    double start_hour = 0;  // the three answers of the sweep question, hours
    double end_hour = 0;
    double step_hour = 0;
    float local_hour = 0;  // local time at the receiver of the current step
    float step_index = 1;  // 1-based number of the current step
    std::array<float, step_capacity + 1> step_hours{};
    std::array<float, step_capacity + 1> step_field_db{};  // total level, dB(uV/m)
    std::array<float, step_capacity + 1> step_phase{};     // tens of degrees
};

// Prepares a new, empty temporary file, asks for the series of local times and
// runs the sweep; the file is left open for output with every record written.
void local_time_sweep(Console& console, FileTable& files, ModelState& model,
                      const DialogueAnswers& answers, LocalTimeSweep& sweep);

}  // namespace lf
