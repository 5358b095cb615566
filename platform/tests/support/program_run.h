#pragma once

#include <optional>
#include <string>
#include <vector>

// Runs a program of the suite as a user would from a shell with its answers
// on a pipe: standard input from `input`, standard output and standard error
// captured. A program that runs longer than the time limit is killed and the
// run reported as timed out, so a test never hangs.
namespace lf::testing {

struct ProgramRun {
    std::string output;
    std::string error_output;
    int exit_status = -1;  // -1 when killed by a signal or timed out
    bool timed_out = false;
};

// A signal sent to the program once its output holds a text, as when the
// user closes the terminal while the program waits there. Until then the
// program's standard input stays open after the answers.
struct SignalOnOutput {
    std::string output_text;
    int signal_number;
};

ProgramRun run_program(const std::string& path, const std::string& input,
                       const std::vector<std::string>& environment = {},
                       const std::string& working_directory = {}, int time_limit_seconds = 20,
                       const std::optional<SignalOnOutput>& signal = std::nullopt);

}  // namespace lf::testing
