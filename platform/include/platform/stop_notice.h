#pragma once

#include <string_view>

#include "platform/console.h"

// The stop notice: from a new line, a message that the program has been
// interrupted, naming the program and the place where it stopped, then a
// request to press any key, which it waits for. The program ends right after.
namespace lf {

void stop_notice(Console& console, std::string_view place);

}  // namespace lf
