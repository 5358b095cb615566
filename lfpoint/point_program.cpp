#include "lfpoint/point_program.h"

#include "lfhours/path_prediction.h"
#include "lfpoint/point_report.h"

namespace lf {

void run_point_program(Console& console, PointProgram& program) {
    console.clear_screen(0);
    do {
        // At a restart the earlier report stays: the clear in mode 3 removes
        // nothing while the text region is the whole window.
        console.clear_screen(3);
        common_dialogue(console, program.model, program.answers, point_dialogue);
        path_prediction(program.model, program.answers, program.answers.rx_local_time);
    } while (point_report(console, program) == ContinueAnswer::restart);
}

}  // namespace lf
