#pragma once

#include <signal.h>

// What must happen on every way out of the program: output files closed with
// their end-of-file byte, the terminal's mode restored. The ways out are the
// normal end, a run-time error and the end of input (all through
// `run_program`), a call of exit(), and a signal that ends the program
// (SIGINT, SIGTERM, SIGHUP, SIGQUIT, and SIGPIPE when standard output is a
// pipe that its reader has closed).
namespace lf {

// A clean-up action. It may run inside a signal handler, so it uses only
// async-signal-safe calls and allocates nothing; it may run more than once, so
// a second run finds nothing left to do and does nothing.
using ExitAction = void (*)();

// Registers `action` to run on every way out; registering the same action
// again changes nothing. The first registration installs the handlers of the
// ending signals (a signal the program was started with ignored stays ignored)
// and the hook that exit() runs. At most eight actions can be registered.
void add_exit_action(ExitAction action);

// Runs every registered action, the last registered first, with the ending
// signals held back meanwhile. Calling it again runs the actions again, which
// then find nothing to do.
void run_exit_actions();

// What a wait for input saw: input to read (or its end), or a signal that
// ends the program, which arrived while the program waited.
struct InputWait {
    bool input_ready = false;
    int ending_signal = 0;
};

// Waits until `fd` has input (or has reached its end), for at most
// `timeout_ms` (-1: no limit). The first ending signal (but a quit) does not
// end the program at once: it is noted, and the next wait for input returns
// it, so that the program ends in order, its files closed and its print job
// finished. A second ending signal, or a quit, ends the program at once,
// after the exit actions.
InputWait wait_for_input(int fd, int timeout_ms);

// The ending signal noted and not yet acted on, or 0.
int noted_ending_signal();

// Holds the ending signals back while it lives, so that a clean-up action never
// meets a change that is half done (a file whose end-of-file byte is written
// but that is not yet marked closed).
class ExitSignalsHeld {
  public:
    ExitSignalsHeld();
    ~ExitSignalsHeld();
    ExitSignalsHeld(const ExitSignalsHeld&) = delete;
    ExitSignalsHeld& operator=(const ExitSignalsHeld&) = delete;

  private:
    sigset_t previous_;
};

}  // namespace lf
