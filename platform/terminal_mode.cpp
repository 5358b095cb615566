#include "platform/terminal_mode.h"

#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <initializer_list>

namespace lf {
namespace {

int saved_fd = -1;
termios saved_mode{};

void restore() {
    if (saved_fd >= 0) {
        tcsetattr(saved_fd, TCSANOW, &saved_mode);
        saved_fd = -1;
    }
}

// A signal that ends the program leaves the terminal as it found it, then ends
// the program as the signal would have.
void on_fatal_signal(int signal_number) {
    restore();
    std::signal(signal_number, SIG_DFL);
    std::raise(signal_number);
}

void install_restorers() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    std::atexit(restore);
    for (const int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) std::signal(s, on_fatal_signal);
}

}  // namespace

void enter_key_mode(int fd) {
    if (saved_fd >= 0) return;
    termios mode{};
    if (tcgetattr(fd, &mode) != 0) return;
    install_restorers();
    saved_mode = mode;
    saved_fd = fd;
    mode.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    mode.c_cc[VMIN] = 0;
    mode.c_cc[VTIME] = 0;
    tcsetattr(fd, TCSANOW, &mode);
}

void leave_key_mode() { restore(); }

}  // namespace lf
