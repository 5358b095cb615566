#pragma once

#include "lfhours/common_dialogue.h"
#include "lfhours/local_time_sweep.h"
#include "lfhours/sweep_output_stage.h"
#include "model/model_state.h"
#include "platform/console.h"
#include "platform/file_table.h"

// `lfhours`: the field strength of one path over a series of local times at
// the receiver.
namespace lf {

// Every program-wide value of `lfhours`, created once when it starts; a
// restart keeps them all.
struct TimeSweepProgram {
    ModelState model;
    DialogueAnswers answers;
    LocalTimeSweep sweep;
    FileTable files;
};

// How `lfhours` shows its temporary file: hour, level and phase in the table;
// level and phase dots over 0 to 24 hours in the graph.
SweepOutputLayout time_sweep_output();

// The set-up, then dialogue, sweep and output until the user stops.
void run_time_sweep(Console& console, TimeSweepProgram& program);

}  // namespace lf
