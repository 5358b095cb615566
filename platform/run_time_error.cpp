/*
 * Turns a run-time error number and its cause into an exception whose text names both, and formats
 * numbers for such causes.
 */
#include "platform/run_time_error.h"

#include <cstdio>

namespace lf {

const char* error_meaning(ErrorNumber number) {
    switch (number) {
        case ErrorNumber::invalid_operation:
            return "invalid floating-point operation";
        case ErrorNumber::overflow:
            return "overflow";
        case ErrorNumber::subscript_out_of_range:
            return "subscript out of range";
        case ErrorNumber::division_by_zero:
            return "division by zero";
        case ErrorNumber::type_mismatch:
            return "not a number";
        case ErrorNumber::printer_error:
            return "printer not available";
        case ErrorNumber::file_not_found:
            return "file not found";
        case ErrorNumber::file_already_exists:
            return "file already exists";
        case ErrorNumber::disk_full:
            return "disk full";
        case ErrorNumber::input_past_end:
            return "input past end of file";
        case ErrorNumber::permission_denied:
            return "permission denied";
    }
    // Reached for a value that matches no enumerator, such as 0 cast to ErrorNumber.
    return "run-time error";
}

std::string cause_number(double x) {
    // Nine significant digits need at most 16 characters, as in "-1.23456789e+308", so the text is
    // not cut.
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", x);
    return text;
}

// The base class is built first, so the message reads cause before it is moved into cause_. Number
// 9 with cause "x" gives "error 9 (subscript out of range): x".
RunTimeError::RunTimeError(ErrorNumber number, std::string cause)
    : std::runtime_error("error " + std::to_string(static_cast<int>(number)) + " (" +
                         error_meaning(number) + "): " + cause),
      number_(number),
      cause_(std::move(cause)) {}

}  // namespace lf
