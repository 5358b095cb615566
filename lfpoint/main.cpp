/*
 * Runs the point program over standard input and output.
 */
#include <unistd.h>

#include <memory>

#include "lfpoint/point_program.h"
#include "platform/program.h"

int main() {
    auto console = std::make_unique<lf::Console>(STDIN_FILENO, STDOUT_FILENO);
    auto program = std::make_unique<lf::PointProgram>();
    // Captured by reference: both objects outlive the call, whose result becomes the exit status.
    return lf::run_program("lfpoint", *console, [&] { lf::run_point_program(*console, *program); });
}
