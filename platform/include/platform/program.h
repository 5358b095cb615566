#pragma once

#include <functional>
#include <string_view>

#include "platform/console.h"

// Running a program's main line on the platform: the program's identity in
// its reports, the run-time error report in the window, and the end of input.
namespace lf {

enum ExitStatus : int {
    exit_normal = 0,
    exit_run_time_error = 1,  // reported in the window
    exit_end_of_input = 3,    // reported on standard error
    exit_signal_base = 128,   // plus the signal that ended the program, told on standard error
};

// The program's name as its reports and its stop notice give it, registered
// by `run_program`.
std::string_view program_identity();

// Runs `main_line` and returns the program's exit status. A run-time error is
// reported in the window as one line with the program's name, the error
// number, its meaning and its cause; an end of input while the program waits
// for an answer or a key is told on standard error, and so is a signal that
// ends the program while it waits. Files are closed and the terminal's mode
// is restored on every way out.
int run_program(std::string_view identity, Console& console,
                const std::function<void()>& main_line);

}  // namespace lf
