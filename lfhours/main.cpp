/*
 * Creates the console on standard input and output and the program's state, then runs the sweep
 * under run_program, whose result becomes the exit status.
 */
#include <unistd.h>

#include <memory>

#include "lfhours/time_sweep_program.h"
#include "platform/program.h"

int main() {
    auto console = std::make_unique<lf::Console>(STDIN_FILENO, STDOUT_FILENO);
    auto program = std::make_unique<lf::TimeSweepProgram>();
    return lf::run_program("lfhours", *console, [&] { lf::run_time_sweep(*console, *program); });
}
