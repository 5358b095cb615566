#pragma once

#include "lfhours/common_dialogue.h"
#include "model/model_state.h"
#include "platform/console.h"
#include "platform/text_printer.h"

// `lfpoint`: the field strength for one transmitter, one receiver and one
// local time at the receiver, as a report in the window and on the printer.
namespace lf {

// Every program-wide value of `lfpoint`, created once when it starts; a
// restart keeps them all, the printer's job too.
struct PointProgram {
    ModelState model;
    DialogueAnswers answers;
    TextPrinter printer;
};

// The set-up, then dialogue, prediction and report until the user stops.
void run_point_program(Console& console, PointProgram& program);

}  // namespace lf
