#pragma once

#include "platform/console.h"

// One printed copy of the window as it stands: its graphics with its text
// drawn over them, as one page on the default printer. The Escape key at a
// terminal cancels the copy, which is no error; no printer is run-time error
// 27.
namespace lf {

void window_hardcopy(Console& console);

}  // namespace lf
