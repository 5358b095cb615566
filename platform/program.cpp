#include "platform/program.h"

#include <unistd.h>

#include <string>

#include "platform/exit_cleanup.h"
#include "platform/run_time_error.h"
#include "platform/terminal_mode.h"

namespace lf {
namespace {

void tell_standard_error(std::string_view text) {
    std::string line(text);
    line += '\n';
    [[maybe_unused]] const ssize_t ignored = ::write(STDERR_FILENO, line.data(), line.size());
}

std::string registered_identity;

}  // namespace

std::string_view program_identity() { return registered_identity; }

int run_program(std::string_view identity, Console& console,
                const std::function<void()>& main_line) {
    registered_identity = identity;
    int status = exit_normal;
    try {
        main_line();
    } catch (const RunTimeError& error) {
        if (console.window().cursor_column() != 0) console.print_line();
        console.print_line(std::string(identity) + ": run-time error " +
                           std::to_string(static_cast<int>(error.number())) + " (" +
                           error_meaning(error.number()) + "): " + error.cause());
        status = exit_run_time_error;
    } catch (const EndOfInput& end) {
        // A closed terminal ends the input and sends its signal: the signal,
        // told below, is the reason then.
        if (noted_ending_signal() == 0) {
            tell_standard_error(std::string(identity) + ": " + end.what() + "; the program stops.");
        }
        status = exit_end_of_input;
    } catch (const EndedBySignal& end) {
        tell_standard_error(std::string(identity) + ": " + end.what() + "; the program stops.");
        status = exit_signal_base + end.signal_number();
    }
    // A signal noted after the last wait for input ends the program too.
    if (const int signal_number = noted_ending_signal();
        signal_number != 0 && status < exit_signal_base) {
        tell_standard_error(std::string(identity) + ": " + EndedBySignal(signal_number).what() +
                            "; the program stops.");
        status = exit_signal_base + signal_number;
    }
    leave_key_mode();
    run_exit_actions();
    return status;
}

}  // namespace lf
