#pragma once

#include "lfhours/common_dialogue.h"
#include "model/model_state.h"
#include "platform/console.h"

// `lfhours`: the field strength of one path over a series of local times at
// the receiver.
namespace lf {

// Every program-wide value of `lfhours`, created once when it starts.
struct TimeSweepProgram {
    ModelState model;
    DialogueAnswers answers;
};

// The set-up, then the dialogue.
void run_time_sweep(Console& console, TimeSweepProgram& program);

}  // namespace lf
