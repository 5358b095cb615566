#pragma once

#include <memory>
#include <string_view>

// The printer for plain text lines: the first line printed in a run opens one
// job on the default printer, and every later line of the run goes into it.
// The job is ended when the printer is, which is when the program ends. No
// default printer or no spooler at the first line: run-time error 27.
namespace lf {

class SpoolerJob;

class TextPrinter {
  public:
    TextPrinter();
    ~TextPrinter();  // ends the job, if one was opened
    TextPrinter(const TextPrinter&) = delete;
    TextPrinter& operator=(const TextPrinter&) = delete;

    // A line and its line end (CR LF).
    void print_line(std::string_view text);

  private:
    std::unique_ptr<SpoolerJob> job_;
};

}  // namespace lf
