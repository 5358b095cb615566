#pragma once

#include <memory>
#include <string>

#include "platform/console.h"

// A console whose input is a pipe that holds all the answers typed, its write
// end closed before the console reads, so that a question beyond them ends
// the input; what the console writes goes to /dev/null.
namespace lf::testing {

class PipedConsole {
  public:
    // Throws std::runtime_error when the pipe cannot be made or filled.
    explicit PipedConsole(const std::string& typed = {});
    ~PipedConsole();
    PipedConsole(const PipedConsole&) = delete;
    PipedConsole& operator=(const PipedConsole&) = delete;

    // A test may take the console over to keep its window; it then reads a
    // closed descriptor.
    std::unique_ptr<Console> console;

  private:
    void close_all();

    int input_[2]{-1, -1};
    int output_ = -1;
};

}  // namespace lf::testing
