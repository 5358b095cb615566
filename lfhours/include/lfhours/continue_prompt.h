#pragma once

#include "platform/console.h"

// The continue-or-stop question that ends every run of the three programs.
namespace lf {

enum class ContinueAnswer { restart, stop };

// "Do you continue calculation? (Y/N)" and one key, not shown: Y or y restarts
// the program at its restart point with every value kept; any other key shows
// the stop notice, after which the program ends.
ContinueAnswer continue_prompt(Console& console);

}  // namespace lf
