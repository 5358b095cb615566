#pragma once

#include "lfhours/continue_prompt.h"
#include "lfpoint/point_program.h"

// The report of one prediction: seven lines set off by empty lines in the
// window, the printed copy unless the user declines it, then the continue
// question.
namespace lf {

ContinueAnswer point_report(Console& console, PointProgram& program);

}  // namespace lf
