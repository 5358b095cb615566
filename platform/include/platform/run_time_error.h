#pragma once

#include <stdexcept>
#include <string>

namespace lf {

// The platform's run-time error numbers.
enum class ErrorNumber : int {
    invalid_operation = 5,
    overflow = 6,
    subscript_out_of_range = 9,
    division_by_zero = 11,
    type_mismatch = 13,  // a file field that is not a number
    printer_error = 27,
    file_not_found = 53,
    file_already_exists = 58,
    disk_full = 61,
    input_past_end = 62,
    permission_denied = 70,
};

// What the platform's short meaning of an error number is, as the report shows it.
const char* error_meaning(ErrorNumber number);

// A number as an error's cause shows it: up to nine significant digits.
std::string cause_number(double x);

// A run-time error: it stops the program, which reports it in the window with
// the error number and the cause, and ends. One type serves every layer; the
// programs catch it once, at the top.
class RunTimeError : public std::runtime_error {
  public:
    RunTimeError(ErrorNumber number, std::string cause);

    ErrorNumber number() const { return number_; }
    const std::string& cause() const { return cause_; }

  private:
    ErrorNumber number_;
    std::string cause_;
};

}  // namespace lf
