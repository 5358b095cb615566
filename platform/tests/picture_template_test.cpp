/*
 * Checks, to the character, how numbers are written into picture templates at three levels: one
 * value in one field, the free number format by itself, and a whole line of text with several
 * fields. Each level has a table-driven test that hands the inputs of a case to the library and
 * compares the result with the text stored in the case. The levels are tied together by the
 * overflow form, a percent sign followed by the value in the free format, so the expected texts of
 * the three tables have to agree on it. Two plain tests cover NaN and infinity, where the text
 * after the percent sign is left open. The cases share no state and can run in any order.
 */
#include "platform/picture_template.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <limits>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

// Names of the cases below describe the value and the field; the fields are
// written as in a template, "##.##" being two integer and two decimal positions.

constexpr lf::Precision sgl = lf::Precision::single;
// Selects fifteen significant digits and a D exponent of three digits in the free format, where
// single gives six digits and an E exponent of two: 1e20 becomes " 1D+020" here and " 1E+20" in
// single.
constexpr lf::Precision dbl = lf::Precision::double_precision;

// A single-precision value as the programs hand it over: the stored float,
// widened without change.
constexpr double stored_float(float value) { return static_cast<double>(value); }

// GoogleTest calls this for each case to build the last part of the test's name, as in
// Fits/PictureField.WritesExactText/FivePointFive. It works for a case type that has a name
// member.
template <typename Case>
std::string case_name(const testing::TestParamInfo<Case>& info) {
    // GoogleTest accepts only letters, digits and underscores here and wants each name once within
    // an instantiation, so a name with a blank or a point, or a second case of the same name,
    // breaks the suite.
    return info.param.name;
}

// ---------------------------------------------------------------------------
// One value in one field.

struct PictureFieldCase {
    std::string name;
    // What counts is the stored value, not the digits typed in the table. 12.35f widens to
    // slightly more than 12.35 and gives "12.4" with one decimal, while the double 12.35 lies
    // slightly below and gives "12.3".
    double value;
    // Decides the text once a value overflows: 9999.996 in a field of four and two positions gives
    // "% 10000" in single, which keeps six digits, but "% 9999.996" in double.
    lf::Precision precision;
    // The minus sign uses up one of these positions. With two of them -9.99 still fits as "-9.99",
    // but -10 needs three and becomes "%-10".
    int integer_positions;
    // Rounding to these positions can carry into the integer part and make a value too wide: with
    // three integer positions and one decimal, 999.94 is written "999.9", but 999.95 would round
    // to 1000.0 and overflows.
    int decimal_positions;
    // For a value that fits, the length is the integer positions plus one for the point plus the
    // decimal positions. The sign is that of the value before rounding, so -0.004 gives "-0.00"
    // with two and two positions, while negative zero gives " 0.00".
    std::string written;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to describe the case in
// a failure message, where it would otherwise fall back on dumping bytes. The stream keeps its
// default six digits, so 9999.996 shows as 10000 in the message; go by the case name to tell such
// values apart.
static void PrintTo(const PictureFieldCase& c, std::ostream* os) {
    *os << c.name << ": " << c.value << " in " << std::string(c.integer_positions, '#') << '.'
        << std::string(c.decimal_positions, '#');
}

// Holds no state; it gives the test body and the Fits, HalfWay and Overflow tables a common suite
// name, so the same comparison runs over all three.
class PictureField : public testing::TestWithParam<PictureFieldCase> {};

TEST_P(PictureField, WritesExactText) {
    const PictureFieldCase& c = GetParam();
    // An overflowing value is expected with its own digits, not those rounded to the field: -9.996
    // would round to -10.00, which needs three integer positions, yet the text is "%-9.996".
    EXPECT_EQ(lf::render_field(c.value, c.precision, c.integer_positions, c.decimal_positions),
              c.written);
}

// Values that fit: right-aligned in exactly the field's width, the minus sign
// right before the first digit, trailing zeros kept.
INSTANTIATE_TEST_SUITE_P(
    Fits, PictureField,
    testing::Values(
        PictureFieldCase{"FivePointFive", 5.5, sgl, 2, 2, " 5.50"},
        PictureFieldCase{"OneHalf", 0.5, sgl, 2, 2, " 0.50"},
        PictureFieldCase{"MinusOneHalfTakesTheBlank", -0.5, sgl, 2, 2, "-0.50"},
        PictureFieldCase{"RoundsToTwoDecimals", stored_float(23.456f), sgl, 2, 2, "23.46"},
        PictureFieldCase{"Zero", 0.0, sgl, 2, 2, " 0.00"},
        PictureFieldCase{"NegativeZeroHasNoSign", -0.0, sgl, 2, 2, " 0.00"},
        PictureFieldCase{"NegativeZeroDouble", -0.0, dbl, 4, 2, "   0.00"},
        PictureFieldCase{"MinusNinePointNineNineFillsFiveCharacters", stored_float(-9.99f), sgl, 2,
                         2, "-9.99"},
        PictureFieldCase{"MinusNinePointNineNineFourStaysBelowTen", stored_float(-9.994f), sgl, 2,
                         2, "-9.99"},
        PictureFieldCase{"MinusNinetyNinePointNineNineFillsSixCharacters", stored_float(-99.99f),
                         sgl, 3, 2, "-99.99"},
        PictureFieldCase{"NineHundredNinetyNinePointNineNineFills", stored_float(999.99f), sgl, 3,
                         2, "999.99"},
        PictureFieldCase{"NineHundredNinetyNinePointNineFourStaysBelowThousand",
                         stored_float(999.94f), sgl, 3, 1, "999.9"},
        PictureFieldCase{"FourThousand", 4000.0, sgl, 4, 2, "4000.00"},
        PictureFieldCase{"JustBelowTenThousandThatRoundsDown", 9999.994, dbl, 4, 2, "9999.99"},
        PictureFieldCase{"SmallPositiveRoundsToZero", stored_float(0.004f), sgl, 4, 2, "   0.00"},
        PictureFieldCase{"SmallNegativeRoundsToSignedZero", stored_float(-0.004f), sgl, 4, 2,
                         "  -0.00"},
        PictureFieldCase{"SmallNegativeSignedZeroFillsNarrowField", -0.004, dbl, 2, 2, "-0.00"},
        PictureFieldCase{"FiveThousandthsRoundsUp", 0.005, dbl, 2, 2, " 0.01"},
        PictureFieldCase{"TinyNegativeKeepsItsSign", -1e-300, dbl, 2, 2, "-0.00"},
        PictureFieldCase{"SmallestSubnormalIsZero", std::numeric_limits<double>::denorm_min(), dbl,
                         2, 2, " 0.00"},
        PictureFieldCase{"FourDecimals", stored_float(2.236068f), sgl, 3, 4, "  2.2361"},
        PictureFieldCase{"ThreeDecimalsDouble", 72.123456, dbl, 4, 3, "  72.123"},
        PictureFieldCase{"HundredFitsThreeIntegerPositions", 100.0, sgl, 3, 2, "100.00"}),
    case_name<PictureFieldCase>);

// Rounding half away from zero on the digits the value has: exactly on the
// half below ten, through the divisions by powers of ten above it, and from
// the stored value rather than the typed text.
INSTANTIATE_TEST_SUITE_P(
    HalfWay, PictureField,
    testing::Values(
        PictureFieldCase{"FivePointOneTwoFiveRoundsUp", 5.125, dbl, 1, 2, "5.13"},
        PictureFieldCase{"PointOneTwoFiveRoundsUp", 0.125, dbl, 2, 2, " 0.13"},
        PictureFieldCase{"MinusPointOneTwoFiveRoundsAwayFromZero", -0.125, sgl, 4, 2, "  -0.13"},
        PictureFieldCase{"TwelvePointOneTwoFiveFallsBelowHalf", 12.125, dbl, 2, 2, "12.12"},
        PictureFieldCase{"TenPointOneTwoFiveLandsAboveHalf", 10.125, dbl, 2, 2, "10.13"},
        PictureFieldCase{"PointZeroSixTwoFiveBelowTenthRoundsUp", 0.0625, dbl, 1, 3, "0.063"},
        PictureFieldCase{"MinusPointZeroSixTwoFiveBelowTenthRoundsUp", -0.0625, dbl, 2, 3,
                         "-0.063"},
        PictureFieldCase{"DoubleTwoPointSixSevenFiveIsJustBelowHalf", 2.675, dbl, 3, 2, "  2.67"},
        PictureFieldCase{"SingleTwelvePointThreeFourFiveIsJustAboveHalf", stored_float(12.345f),
                         sgl, 3, 2, " 12.35"},
        PictureFieldCase{"SingleTwelvePointThreeFiveRoundsUpFromStoredValue", stored_float(12.35f),
                         sgl, 2, 1, "12.4"},
        PictureFieldCase{"DoubleTwelvePointThreeFiveRoundsDownFromStoredValue", 12.35, dbl, 2, 1,
                         "12.3"}),
    case_name<PictureFieldCase>);

// Values too wide for the field, before or after rounding: a percent sign and
// the free number format of the value itself, whatever the field's width.
INSTANTIATE_TEST_SUITE_P(
    Overflow, PictureField,
    testing::Values(
        PictureFieldCase{"HundredInTwoIntegerPositions", 100.0, sgl, 2, 2, "% 100"},
        PictureFieldCase{"MinusTenNeedsThreePositions", -10.0, sgl, 2, 2, "%-10"},
        PictureFieldCase{"MinusNinePointNineNineSixRoundsToMinusTen", stored_float(-9.996f), sgl, 2,
                         2, "%-9.996"},
        PictureFieldCase{"NinetyNinePointNineNineFiveRoundsToHundred", stored_float(99.995f), sgl,
                         2, 2, "% 99.995"},
        PictureFieldCase{"TwelveThousandKilometres", 12000.0, dbl, 4, 2, "% 12000"},
        PictureFieldCase{"TenToTheSevenSingle", 1e7, sgl, 3, 2, "% 1E+07"},
        PictureFieldCase{"TenToTheTwentyDouble", 1e20, dbl, 4, 2, "% 1D+020"},
        PictureFieldCase{"MinusHundredInThreeIntegerPositions", -100.0, sgl, 3, 2, "%-100"},
        PictureFieldCase{"JustBelowTenThousandRoundsUpDouble", 9999.996, dbl, 4, 2, "% 9999.996"},
        // The free format rounds the stored value to its own six digits.
        PictureFieldCase{"JustBelowTenThousandRoundsUpSingle", stored_float(9999.996f), sgl, 4, 2,
                         "% 10000"},
        PictureFieldCase{"RoundsToThousandInOneDecimal", stored_float(999.95f), sgl, 3, 1,
                         "% 999.95"},
        PictureFieldCase{"LargestDouble", std::numeric_limits<double>::max(), dbl, 4, 2,
                         "% 1.79769313486232D+308"},
        PictureFieldCase{"MostNegativeDouble", std::numeric_limits<double>::lowest(), dbl, 4, 2,
                         "%-1.79769313486232D+308"},
        PictureFieldCase{"LargestSingle", stored_float(std::numeric_limits<float>::max()), sgl, 3,
                         2, "% 3.40282E+38"}),
    case_name<PictureFieldCase>);

// Goes through three values in both precisions, six combinations, and asks only for a percent sign
// in front. What follows it is not fixed here, which is why these values are not in the Overflow
// table with its exact texts.
TEST(PictureFieldNonFinite, TakesTheOverflowForm) {
    for (const double value :
         {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
          std::numeric_limits<double>::quiet_NaN()}) {
        for (const lf::Precision precision : {sgl, dbl}) {
            // Declared outside the macro below, because the assignment runs in a scope of the
            // macro's own and the text is still needed afterwards.
            std::string written;
            EXPECT_NO_THROW(written = lf::render_field(value, precision, 4, 2));
            // Must come before the next check, since front() on an empty string is undefined. It
            // also catches the case where the call threw and left the string empty; a failure here
            // ends the whole test, so the remaining combinations are not tried.
            ASSERT_FALSE(written.empty());
            EXPECT_EQ(written.front(), '%') << written;
        }
    }
}

// ---------------------------------------------------------------------------
// The free number format of the overflow form.

struct FreeFormatCase {
    std::string name;
    double value;
    lf::Precision precision;
    // The first character is the sign position: a blank for zero and positive values, a minus for
    // negative ones. Putting a percent sign before this text gives the overflow form, so " 1E+07"
    // here corresponds to "% 1E+07" in a field.
    std::string written;
};

// Prints with the stream's six digits, so a double such as 1234567.5 appears as 1.23457e+06 in a
// failure message.
static void PrintTo(const FreeFormatCase& c, std::ostream* os) { *os << c.name << ": " << c.value; }

class FreeNumberFormat : public testing::TestWithParam<FreeFormatCase> {};

// Calls the free format directly, without a field, so that its digits and exponents can be checked
// apart from the decision whether a value fits.
TEST_P(FreeNumberFormat, WritesExactText) {
    const FreeFormatCase& c = GetParam();
    EXPECT_EQ(lf::free_number_format(c.value, c.precision), c.written);
}

// Values written without an exponent. Trailing zeros go, a zero stays before the point and does
// not count as a digit, and small values such as 2.5e-5 are still written out. The precision
// matters for 0.1f: widened it is about 0.100000001490116, which six digits reduce to 0.1 but
// fifteen would show in full.
INSTANTIATE_TEST_SUITE_P(
    Plain, FreeNumberFormat,
    testing::Values(
        FreeFormatCase{"SingleLargestPlain", 123456.0, sgl, " 123456"},
        FreeFormatCase{"SingleRoundsToSixDigits", stored_float(123456.7f), sgl, " 123457"},
        FreeFormatCase{"SingleJustBelowMillionRoundsDown", stored_float(999999.4f), sgl, " 999999"},
        FreeFormatCase{"SingleTrailingZerosDropped", stored_float(12.345f), sgl, " 12.345"},
        FreeFormatCase{"SingleThird", stored_float(1.0f / 3.0f), sgl, " 0.333333"},
        FreeFormatCase{"SingleTenthRoundsToSixDigits", stored_float(0.1f), sgl, " 0.1"},
        FreeFormatCase{"SingleNegative", -1.5, sgl, "-1.5"},
        FreeFormatCase{"NegativeZeroHasNoSign", -0.0, sgl, " 0"},
        FreeFormatCase{"DoubleZero", 0.0, dbl, " 0"},
        FreeFormatCase{"DoubleLargestPlain", 999999999999999.0, dbl, " 999999999999999"},
        FreeFormatCase{"DoubleMillionsStayPlain", 1234567.5, dbl, " 1234567.5"},
        FreeFormatCase{"DoubleTenth", 0.1, dbl, " 0.1"},
        FreeFormatCase{"DoubleRoundsToFifteenDigits", 2.0 / 3.0, dbl, " 0.666666666666667"},
        FreeFormatCase{"DoubleSmallValueWrittenPlainly", 2.5e-5, dbl, " 0.000025"}),
    case_name<FreeFormatCase>);

// Values whose integer part needs more digits than the precision keeps, six in single and fifteen
// in double. The choice follows the rounding: 999999.4 rounds to 999999 and stays plain in the
// table above, while 999999.5 rounds to 1000000, seven digits, and becomes 1E+06.
INSTANTIATE_TEST_SUITE_P(
    Exponent, FreeNumberFormat,
    testing::Values(FreeFormatCase{"SingleMillion", 1e6, sgl, " 1E+06"},
                    FreeFormatCase{"SingleRoundsIntoMillion", stored_float(999999.5f), sgl,
                                   " 1E+06"},
                    FreeFormatCase{"SingleRoundsToSixDigits", 1234567.0, sgl, " 1.23457E+06"},
                    FreeFormatCase{"SingleTenToTheSeven", 1e7, sgl, " 1E+07"},
                    FreeFormatCase{"SingleNegativeTenToTheSeven", -1e7, sgl, "-1E+07"},
                    FreeFormatCase{"SingleTenToTheTwenty", stored_float(1e20f), sgl, " 1E+20"},
                    FreeFormatCase{"DoubleTenToTheFifteen", 1e15, dbl, " 1D+015"},
                    FreeFormatCase{"DoubleRoundsToFifteenDigits", 1234567890123456.0, dbl,
                                   " 1.23456789012346D+015"},
                    FreeFormatCase{"DoubleTenToTheTwenty", 1e20, dbl, " 1D+020"},
                    FreeFormatCase{"DoubleTenToTheThreeHundred", 1e300, dbl, " 1D+300"}),
    case_name<FreeFormatCase>);

// ---------------------------------------------------------------------------
// Whole statements with the program's templates.

struct StatementCase {
    std::string name;
    std::string picture;
    // Taken in order, one for each field from left to right, each with its own precision, so a
    // single line can mix single and double values.
    std::vector<lf::TemplateValue> values;
    std::string written;
    // The written line's length less the template's: what the overflow forms
    // add to or take from the fields they replace.
    std::ptrdiff_t growth;
};

// Shows the template but not the values; those have to be looked up in the table by the case name.
static void PrintTo(const StatementCase& c, std::ostream* os) {
    *os << c.name << ": \"" << c.picture << '"';
}

class FormatUsing : public testing::TestWithParam<StatementCase> {};

TEST_P(FormatUsing, WritesLiteralTextAndFields) {
    const StatementCase& c = GetParam();
    const std::string line = lf::format_using(c.picture, c.values);
    EXPECT_EQ(line, c.written);
    // When the text already matches, this checks the growth given in the case against its two
    // strings. The sizes are cast to a signed type because a line can be shorter than its
    // template: "%-100" in place of "###.##" takes five characters instead of six, a growth of -1.
    EXPECT_EQ(static_cast<std::ptrdiff_t>(line.size()),
              static_cast<std::ptrdiff_t>(c.picture.size()) + c.growth);
}

// Every value here fits its field, so growth is 0 and literal text keeps its column. The same
// stored value can appear differently by field: 12.35f is "12.35" in "##.##" and "12.4" in "##.#".
INSTANTIATE_TEST_SUITE_P(
    Templates, FormatUsing,
    testing::Values(StatementCase{"GroundRangeWithLeadingBlank",
                                  " Ground range: ####.## km",
                                  {{1234.5678, dbl}},
                                  " Ground range: 1234.57 km",
                                  0},
                    StatementCase{"GroundRangeShortValue",
                                  "Ground range: ####.## km",
                                  {{1.0, dbl}},
                                  "Ground range:    1.00 km",
                                  0},
                    StatementCase{"MidPointTwoFieldsEndingWithField",
                                  "Latitude and longitude at path mid-point: ###.##  and ####.##",
                                  {{stored_float(51.25f), sgl}, {stored_float(-0.125f), sgl}},
                                  "Latitude and longitude at path mid-point:  51.25  and   -0.13",
                                  0},
                    StatementCase{"SweepRecordOfLocalTime",
                                  "  ##.##   ###.##   ###.##",
                                  {{stored_float(12.35f), sgl},
                                   {stored_float(54.321f), sgl},
                                   {stored_float(-0.004f), sgl}},
                                  "  12.35    54.32    -0.00",
                                  0},
                    StatementCase{"SweepRecordOfDistanceWithTrailingText",
                                  "  ####.##   ###.###   ####.###   ###.##  ",
                                  {{stored_float(1234.5f), sgl},
                                   {stored_float(65.4321f), sgl},
                                   {72.123456, dbl},
                                   {stored_float(35.99f), sgl}},
                                  "  1234.50    65.432     72.123    35.99  ",
                                  0},
                    StatementCase{
                        "ResultantFieldStrengthLine",
                        " Resultant field strength: ###.#### mV/m  ####.## dBuV/m at ##.# h",
                        {{stored_float(2.236068f), sgl},
                         {stored_float(67.0103f), sgl},
                         {stored_float(12.35f), sgl}},
                        " Resultant field strength:   2.2361 mV/m    67.01 dBuV/m at 12.4 h",
                        0}),
    case_name<StatementCase>);

// The overflow form replaces its field and the literal text around it stays,
// so the line is longer or shorter by the difference.
INSTANTIATE_TEST_SUITE_P(
    OverflowInLine, FormatUsing,
    testing::Values(
        StatementCase{"GroundRangeOfTwelveThousandKeepsLength",
                      "Ground range: ####.## km",
                      {{12000.0, dbl}},
                      "Ground range: % 12000 km",
                      0},
        StatementCase{"GroundRangeLineGrows",
                      " Ground range: ####.## km",
                      {{123456.789, dbl}},
                      " Ground range: % 123456.789 km",
                      5},
        StatementCase{"LastFieldOverflowsAtLineEnd",
                      "Latitude and longitude at path mid-point: ###.##  and ####.##",
                      {{stored_float(-45.5f), sgl}, {stored_float(-1234.5f), sgl}},
                      "Latitude and longitude at path mid-point: -45.50  and %-1234.5",
                      1},
        StatementCase{"FirstFieldOverflowShortensLine",
                      "Latitude and longitude at path mid-point: ###.##  and ####.##",
                      {{-100.0, sgl}, {0.5, sgl}},
                      "Latitude and longitude at path mid-point: %-100  and    0.50",
                      -1},
        StatementCase{"PowerRoundingToThousandInOneDecimal",
                      " Transmitter power: ###.# kW   Frequency: ###.## kHz",
                      {{stored_float(999.95f), sgl}, {100.0, sgl}},
                      " Transmitter power: % 999.95 kW   Frequency: 100.00 kHz",
                      3},
        StatementCase{"LocalTimeOfHundredHours",
                      " Resultant strength: ###.#### mV/m  ####.## dBuV/m at ##.# h",
                      {{stored_float(2.236068f), sgl}, {stored_float(67.0103f), sgl}, {100.0, sgl}},
                      " Resultant strength:   2.2361 mV/m    67.01 dBuV/m at % 100 h",
                      1},
        StatementCase{"LocalTimeOfMinusTenKeepsLength",
                      " Resultant strength: ###.#### mV/m  ####.## dBuV/m at ##.# h",
                      {{stored_float(2.236068f), sgl}, {stored_float(67.0103f), sgl}, {-10.0, sgl}},
                      " Resultant strength:   2.2361 mV/m    67.01 dBuV/m at %-10 h",
                      0}),
    case_name<StatementCase>);

// A value beyond the last field starts again at the template's first
// character, with its leading literal text.
INSTANTIATE_TEST_SUITE_P(MoreValuesThanFields, FormatUsing,
                         testing::Values(StatementCase{
                             "SecondValueRepeatsTemplate",
                             "Ground range: ####.## km",
                             {{1.0, dbl}, {2.0, dbl}},
                             "Ground range:    1.00 kmGround range:    2.00 km",
                             24}),
                         case_name<StatementCase>);

// An undefined first value must not stop the line or use up the second field's value.
TEST(FormatUsingNonFinite, GoesOnWithTheNextField) {
    // The length of the NaN text is left open, so neither the whole line nor its growth can be
    // compared; the checks look at the two ends instead.
    const std::string line =
        lf::format_using(" Latitude and longitude of receiver: ###.##   ####.##",
                         {{std::numeric_limits<double>::quiet_NaN(), sgl}, {-12.5, sgl}});
    EXPECT_TRUE(line.starts_with(" Latitude and longitude of receiver: %")) << line;
    // Four blanks: three are the literal text between the fields, and the fourth is the padding of
    // -12.50, six characters in a field of seven.
    EXPECT_TRUE(line.ends_with("    -12.50")) << line;
}
