/*
 * Fills a pipe with the typed text before any Console exists to read it, so the text must fit the
 * pipe's buffer or the write would block.
 */
#include "piped_console.h"

#include <fcntl.h>
#include <unistd.h>

#include <stdexcept>

namespace lf::testing {

PipedConsole::PipedConsole(const std::string& typed) {
    if (pipe(input_) != 0) throw std::runtime_error("no pipe");
    output_ = open("/dev/null", O_WRONLY);
    if (output_ < 0) {
        // The destructor does not run when the constructor throws, so the descriptors are closed
        // here.
        close_all();
        throw std::runtime_error("cannot open /dev/null");
    }
    if (write(input_[1], typed.data(), typed.size()) != static_cast<ssize_t>(typed.size())) {
        close_all();
        throw std::runtime_error("cannot type the answers");
    }
    close(input_[1]);
    input_[1] = -1;
    console = std::make_unique<Console>(input_[0], output_);
}

PipedConsole::~PipedConsole() { close_all(); }

void PipedConsole::close_all() {
    for (int* fd : {&input_[0], &input_[1], &output_}) {
        if (*fd >= 0) close(*fd);
        *fd = -1;
    }
}

}  // namespace lf::testing
