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
};

// Runs `main_line` and returns the program's exit status. A run-time error is
// reported in the window as one line with the program's name, the error
// number, its meaning and its cause; an end of input while the program waits
// for an answer or a key is told on standard error. The terminal's mode is
// restored on every way out.
// The program's name as its reports and its stop notice give it, registered
// by `run_program`.
std::string_view program_identity();

int run_program(std::string_view identity, Console& console,
                const std::function<void()>& main_line);

}  // namespace lf
