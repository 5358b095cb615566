#include "platform/stop_notice.h"

#include <string>

#include "platform/program.h"

namespace lf {

void stop_notice(Console& console, std::string_view place) {
    if (console.window().cursor_column() != 0) console.print_line();
    console.print_line(std::string(program_identity()) + " stopped at " + std::string(place) + ".");
    console.print_line("Press any key to end the program.");
    // The end of the input ends the wait as a key would: the program ends
    // either way.
    try {
        console.wait_for_key();
    } catch (const EndOfInput&) {
    }
}

}  // namespace lf
