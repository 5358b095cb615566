#pragma once

// The terminal's line mode for reading single keys: non-canonical, no echo,
// no waiting. The mode the terminal had before is restored when lines are
// read again and on every way out of the program: a normal exit, a run-time
// error, the end of input, and a signal that ends it.
namespace lf {

// Switches file descriptor `fd` (a terminal) to key mode; nothing when it is
// in key mode already.
void enter_key_mode(int fd);

// Back to the mode the terminal had before `enter_key_mode`.
void leave_key_mode();

}  // namespace lf
