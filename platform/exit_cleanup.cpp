#include "platform/exit_cleanup.h"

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

void run_registered_actions() {
    for (int i = action_count.load(std::memory_order_acquire); i-- > 0;) actions[i]();
}

// The handler runs with all four signals blocked, so no second one interrupts
// the clean-up; it then ends the program as the signal would have.
void on_fatal_signal(int signal_number) {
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

ExitSignalsHeld::ExitSignalsHeld() {
    const sigset_t held = fatal_signal_set();
    sigprocmask(SIG_BLOCK, &held, &previous_);
}

ExitSignalsHeld::~ExitSignalsHeld() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }

}  // namespace lf
