#include "platform/exit_cleanup.h"

#include <poll.h>
#include <signal.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <stdexcept>

namespace lf {
namespace {

// The signal handler reads the registry, so it is a fixed array filled before
// the count that publishes each entry.
constexpr int action_capacity = 8;
std::array<ExitAction, action_capacity> actions{};
std::atomic<int> action_count{0};
static_assert(std::atomic<int>::is_always_lock_free);

constexpr std::array fatal_signals{SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE};

sigset_t fatal_signal_set() {
    sigset_t set;
    sigemptyset(&set);
    for (const int s : fatal_signals) sigaddset(&set, s);
    return set;
}

// The first ending signal (but a quit) is only noted here; the program ends
// in order at its next wait for input, which returns it.
volatile sig_atomic_t noted_signal = 0;

void run_registered_actions() {
    for (int i = action_count.load(std::memory_order_acquire); i-- > 0;) actions[i]();
}

// The first ending signal is noted, so that the program ends in order at its
// next wait for input (at most a sweep's computation away), its print job
// finished. A second one, or a quit, ends the program at once: the handler
// runs with the ending signals blocked, so no other one interrupts the
// clean-up, and then ends the program as the signal would have.
void on_fatal_signal(int signal_number) {
    if (signal_number != SIGQUIT && noted_signal == 0) {
        noted_signal = signal_number;
        return;
    }
    run_registered_actions();
    struct sigaction default_action {};
    default_action.sa_handler = SIG_DFL;
    sigemptyset(&default_action.sa_mask);
    sigaction(signal_number, &default_action, nullptr);
    sigset_t this_signal;
    sigemptyset(&this_signal);
    sigaddset(&this_signal, signal_number);
    sigprocmask(SIG_UNBLOCK, &this_signal, nullptr);
    raise(signal_number);
}

void install_handlers() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    struct sigaction handler {};
    handler.sa_handler = on_fatal_signal;
    handler.sa_mask = fatal_signal_set();
    for (const int s : fatal_signals) {
        struct sigaction previous {};
        sigaction(s, nullptr, &previous);
        if (previous.sa_handler == SIG_IGN) continue;  // e.g. SIGHUP under nohup
        sigaction(s, &handler, nullptr);
    }
    std::atexit(run_exit_actions);
}

}  // namespace

void add_exit_action(ExitAction action) {
    const int count = action_count.load(std::memory_order_relaxed);
    for (int i = 0; i < count; ++i) {
        if (actions[i] == action) return;
    }
    if (count == action_capacity) throw std::logic_error("too many exit actions");
    actions[count] = action;
    action_count.store(count + 1, std::memory_order_release);
    if (count == 0) install_handlers();
}

void run_exit_actions() {
    const ExitSignalsHeld held;
    run_registered_actions();
}

InputWait wait_for_input(int fd, int timeout_ms) {
    install_handlers();
    sigset_t open_mask;
    {
        const sigset_t held = fatal_signal_set();
        sigprocmask(SIG_BLOCK, &held, &open_mask);
    }
    InputWait result;
    if (noted_signal == 0) {
        pollfd input{fd, POLLIN, 0};
        timespec limit{timeout_ms / 1000, static_cast<long>(timeout_ms % 1000) * 1'000'000L};
        // The signals are let through only inside the wait, so none can slip
        // in between the look at the note and the start of the wait.
        const int ready = ppoll(&input, 1, timeout_ms < 0 ? nullptr : &limit, &open_mask);
        result.input_ready = ready > 0;
    }
    result.ending_signal = noted_signal;
    sigprocmask(SIG_SETMASK, &open_mask, nullptr);
    return result;
}

int noted_ending_signal() { return noted_signal; }

ExitSignalsHeld::ExitSignalsHeld() {
    const sigset_t held = fatal_signal_set();
    sigprocmask(SIG_BLOCK, &held, &previous_);
}

ExitSignalsHeld::~ExitSignalsHeld() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }

}  // namespace lf
