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
// four signals (a signal the program was started with ignored stays ignored)
// and the hook that exit() runs. At most eight actions can be registered.
void add_exit_action(ExitAction action);

// Runs every registered action, the last registered first, with the four
// signals held back meanwhile. Calling it again runs the actions again, which
// then find nothing to do.
void run_exit_actions();

// Holds the four signals back while it lives, so that a clean-up action never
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
