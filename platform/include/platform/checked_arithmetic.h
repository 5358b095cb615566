#pragma once

#include <cmath>

// The platform's floating-point checks. Each operation that can fail on its
// arguments raises the run-time error the platform gives for it instead of
// letting an infinity or a NaN run on into the results:
//   division by zero            error 11 (zero divided by zero: error 5)
//   square root of a negative   error 5
//   logarithm of 0              error 11, of a negative number error 5
//   power with an invalid base  error 5 (0 to a negative power: error 11)
//   a result beyond the range   error 6
// `what` names the quantity being computed; it goes into the error's cause
// together with the offending values.
namespace lf::fp {

[[noreturn]] void fail_divide(double numerator, double denominator, const char* what);
[[noreturn]] void fail_square_root(double x, const char* what);
[[noreturn]] void fail_log(double x, const char* what);
[[noreturn]] void fail_power(double base, double exponent, const char* what);
[[noreturn]] void fail_exp(double x, const char* what);
[[noreturn]] void fail_to_single(double x, const char* what);

inline double divide(double numerator, double denominator, const char* what) {
    if (denominator == 0.0 || std::isnan(numerator) || std::isnan(denominator)) {
        fail_divide(numerator, denominator, what);
    }
    return numerator / denominator;
}

inline double square_root(double x, const char* what) {
    if (!(x >= 0.0)) fail_square_root(x, what);
    return std::sqrt(x);
}

inline double natural_log(double x, const char* what) {
    if (!(x > 0.0)) fail_log(x, what);
    return std::log(x);
}

inline double power(double base, double exponent, const char* what) {
    const double result = std::pow(base, exponent);
    if (!std::isfinite(result)) fail_power(base, exponent, what);
    return result;
}

inline double exponential(double x, const char* what) {
    const double result = std::exp(x);
    if (!std::isfinite(result)) fail_exp(x, what);
    return result;
}

// A value stored in single precision: beyond its range, error 6.
inline float to_single(double x, const char* what) {
    const float result = static_cast<float>(x);
    if (std::isinf(result) && !std::isinf(x)) fail_to_single(x, what);
    return result;
}

}  // namespace lf::fp
