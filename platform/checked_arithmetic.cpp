/*
 * Raises the run-time error for a floating-point operation without a usable result, choosing the
 * error number from the operands and naming them after the caller's label. These functions do not
 * check that the operation failed, so a caller must establish that first; control leaves them only
 * by the exception.
 */
#include "platform/checked_arithmetic.h"

#include <string>

#include "platform/run_time_error.h"

namespace lf::fp {
void fail_divide(double numerator, double denominator, const char* what) {
    const bool indeterminate = numerator == 0.0 || std::isnan(numerator) || std::isnan(denominator);
    throw RunTimeError(
        indeterminate ? ErrorNumber::invalid_operation : ErrorNumber::division_by_zero,
        std::string(what) + ": " + cause_number(numerator) + " / " + cause_number(denominator));
}

void fail_square_root(double x, const char* what) {
    throw RunTimeError(ErrorNumber::invalid_operation,
                       std::string(what) + ": square root of " + cause_number(x));
}

// The logarithm of 0 is a pole and counts as a division by zero; a negative number or NaN is
// invalid.
void fail_log(double x, const char* what) {
    throw RunTimeError(x == 0.0 ? ErrorNumber::division_by_zero : ErrorNumber::invalid_operation,
                       std::string(what) + ": logarithm of " + cause_number(x));
}

void fail_power(double base, double exponent, const char* what) {
    ErrorNumber number = ErrorNumber::overflow;
    // A negative base needs a whole exponent: -8 to the power 0.5 is invalid, while -8 to the
    // power 3 passes this test and stays an overflow.
    if (std::isnan(base) || std::isnan(exponent) ||
        (base < 0.0 && std::isfinite(exponent) && exponent != std::floor(exponent))) {
        number = ErrorNumber::invalid_operation;
    } else if (base == 0.0 && exponent < 0.0) {
        number = ErrorNumber::division_by_zero;
    }
    throw RunTimeError(number, std::string(what) + ": " + cause_number(base) + " to the power " +
                                   cause_number(exponent));
}

void fail_exp(double x, const char* what) {
    throw RunTimeError(std::isnan(x) ? ErrorNumber::invalid_operation : ErrorNumber::overflow,
                       std::string(what) + ": exponential of " + cause_number(x));
}

void fail_to_single(double x, const char* what) {
    throw RunTimeError(ErrorNumber::overflow,
                       std::string(what) + ": " + cause_number(x) + " beyond single precision");
}

}  // namespace lf::fp
