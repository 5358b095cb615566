#include "lfhours/time_sweep_program.h"

namespace lf {

void run_time_sweep(Console& console, TimeSweepProgram& program) {
    // The window starts empty; the clear in mode 3 leaves the whole window the
    // text region.
    console.clear_screen(0);
    console.clear_screen(3);
    common_dialogue(console, program.model, program.answers, time_sweep_dialogue);
}

}  // namespace lf
