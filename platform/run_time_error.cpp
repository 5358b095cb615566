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
        case ErrorNumber::printer_error:
            return "printer not available";
    }
    return "run-time error";
}

std::string cause_number(double x) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", x);
    return text;
}

RunTimeError::RunTimeError(ErrorNumber number, std::string cause)
    : std::runtime_error("error " + std::to_string(static_cast<int>(number)) + " (" +
                         error_meaning(number) + "): " + cause),
      number_(number),
      cause_(std::move(cause)) {}

}  // namespace lf
