/*
 * Checks that arithmetic which has no finite result stops with the right error number and names
 * the quantity, and that valid arithmetic gives the plain floating-point result. Each failing
 * operation is a table entry run by one parameterized test; a last test fixes the wording of the
 * exception itself.
 */
#include "platform/checked_arithmetic.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "platform/run_time_error.h"

namespace lf {
namespace {

// The name becomes part of the test's name, so it must be unique in the table and made of letters,
// digits or underscores.
struct FailureCase {
    const char* name;
    std::function<double()> operation;
    ErrorNumber expected;
};

class CheckedArithmeticFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(CheckedArithmeticFailure, RaisesThePlatformsErrorNumber) {
    try {
        GetParam().operation();
        // Reached when the operation returns a value; without it such a case would pass silently.
        FAIL() << "no run-time error";
    } catch (const RunTimeError& error) {
        EXPECT_EQ(error.number(), GetParam().expected);
        // The operations are given the label "quantity", which has to come back in the cause.
        EXPECT_NE(error.cause().find("quantity"), std::string::npos) << error.cause();
    }
}

// A zero divisor is a division by zero unless the dividend is zero too, which is invalid. The
// logarithm of 0 and a negative power of 0 count as division by zero as well. Squaring 1e200 would
// give 1e400, beyond the double range of about 1.8e308.
INSTANTIATE_TEST_SUITE_P(
    Operations, CheckedArithmeticFailure,
    testing::Values(
        FailureCase{"DivideByZero", [] { return fp::divide(1, 0, "quantity"); },
                    ErrorNumber::division_by_zero},
        FailureCase{"DivideByNegativeZero", [] { return fp::divide(-2, -0.0, "quantity"); },
                    ErrorNumber::division_by_zero},
        FailureCase{"ZeroOverZero", [] { return fp::divide(0, 0, "quantity"); },
                    ErrorNumber::invalid_operation},
        FailureCase{"SquareRootOfNegative", [] { return fp::square_root(-1e-300, "quantity"); },
                    ErrorNumber::invalid_operation},
        FailureCase{"LogOfZero", [] { return fp::natural_log(0, "quantity"); },
                    ErrorNumber::division_by_zero},
        FailureCase{"LogOfNegative", [] { return fp::natural_log(-1, "quantity"); },
                    ErrorNumber::invalid_operation},
        FailureCase{"NegativeBaseFractionalPower", [] { return fp::power(-2, 0.25, "quantity"); },
                    ErrorNumber::invalid_operation},
        FailureCase{"ZeroToNegativePower", [] { return fp::power(0, -1, "quantity"); },
                    ErrorNumber::division_by_zero},
        FailureCase{"PowerOverflow", [] { return fp::power(1e200, 2, "quantity"); },
                    ErrorNumber::overflow},
        FailureCase{"ExpOverflow", [] { return fp::exponential(1000, "quantity"); },
                    ErrorNumber::overflow}),
    [](const testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

// The comparisons are exact on purpose. A negative base is valid with a whole exponent, so -2 to
// the power 2 gives 4, while the table above refuses the exponent 0.25.
TEST(CheckedArithmetic, ValidOperationsGiveTheIeeeResult) {
    EXPECT_EQ(fp::divide(1, 3, "q"), 1.0 / 3);
    EXPECT_EQ(fp::square_root(0, "q"), 0);
    EXPECT_EQ(fp::natural_log(1, "q"), 0);
    EXPECT_EQ(fp::power(-2, 2, "q"), 4);
    EXPECT_EQ(fp::power(3, 2, "q"), 3.0 * 3.0);
}

TEST(RunTimeError, MessageCarriesNumberAndCause) {
    const RunTimeError error(ErrorNumber::subscript_out_of_range,
                             "distance 40 km outside the table");
    // The enumerator's value is itself the number shown to the user.
    EXPECT_EQ(static_cast<int>(error.number()), 9);
    EXPECT_EQ(std::string(error.what()),
              "error 9 (subscript out of range): distance 40 km outside the table");
}

}  // namespace
}  // namespace lf
