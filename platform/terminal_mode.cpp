#include "platform/terminal_mode.h"

#include <termios.h>

#include <atomic>

#include "platform/exit_cleanup.h"

namespace lf {
namespace {

// The terminal in key mode and the mode it had before; a signal handler may
// restore it, so the descriptor is taken over atomically and the restore uses
// only tcsetattr.
std::atomic<int> saved_fd{-1};
termios saved_mode{};

void restore() {
    const int fd = saved_fd.exchange(-1);
    if (fd >= 0) tcsetattr(fd, TCSANOW, &saved_mode);
}

}  // namespace

void enter_key_mode(int fd) {
    if (saved_fd.load() >= 0) return;
    termios mode{};
    if (tcgetattr(fd, &mode) != 0) return;
    add_exit_action(restore);
    saved_mode = mode;
    saved_fd.store(fd);
    mode.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    mode.c_cc[VMIN] = 0;
    mode.c_cc[VTIME] = 0;
    tcsetattr(fd, TCSANOW, &mode);
}

void leave_key_mode() { restore(); }

}  // namespace lf
