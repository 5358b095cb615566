/*
 * Checks how a typed answer line becomes numbers or text, and which lines are refused. Two tables
 * drive the number reader: one pairs a line and the wanted precisions with the exact values, the
 * other holds lines that must give no value at all. A third table does the same for the text
 * reader, where an empty optional marks a refusal. Together they pin the separators, the number
 * syntax, the rounding, the range limits and the capacity of 255 bytes.
 */
#include "platform/answer_line.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace lf {
namespace {

constexpr Precision sgl = Precision::single;
constexpr Precision dbl = Precision::double_precision;

// Builds long lines whose length can be read off the call: repeated(" ", 252) + "100" is 252 + 3 =
// 255 bytes.
std::string repeated(std::string_view piece, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i) text += piece;
    return text;
}

// One line, the precision wanted for each field in order, and the values expected. The values are
// held as doubles even for single precision, so a single is written as the double equal to the
// rounded float.
struct AcceptedCase {
    std::string line;
    std::vector<Precision> precisions;
    std::vector<double> values;
};

// GoogleTest finds this by the argument's type and shows the line in a failure message instead of
// the raw bytes of the struct.
void PrintTo(const AcceptedCase& c, std::ostream* os) { *os << '"' << c.line << '"'; }

class AnswerLineAccepted : public testing::TestWithParam<AcceptedCase> {};

TEST_P(AnswerLineAccepted, GivesEachValueRoundedToItsPrecision) {
    const AcceptedCase& c = GetParam();
    const std::optional<std::vector<double>> values = read_number_answer(c.line, c.precisions);
    // A fatal check, because the lines below read through the optional; the size check likewise
    // guards the indexing in the loop.
    ASSERT_TRUE(values.has_value());
    ASSERT_EQ(values->size(), c.values.size());
    for (std::size_t i = 0; i < c.values.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ((*values)[i], c.values[i]);
        // Equality takes -0.0 and 0.0 as the same, so the sign is compared on its own. Without
        // this, "-1e-50" could lose its minus unnoticed.
        EXPECT_EQ(std::signbit((*values)[i]), std::signbit(c.values[i]));
    }
}

// The two long lines are exactly 255 bytes, the longest accepted, and blanks and leading zeros
// count towards that. A zero with a huge exponent is still zero, while a nonzero number with a
// huge negative exponent underflows to zero; neither is refused. "1E39" stands here with double
// precision, and the table of refused lines has it with single.
INSTANTIATE_TEST_SUITE_P(
    Lines, AnswerLineAccepted,
    testing::Values(
        // Fields and blanks.
        AcceptedCase{" 100 ", {dbl}, {100}}, AcceptedCase{"\t100 \t", {dbl}, {100}},
        AcceptedCase{"5,12,0.5", {sgl, sgl, sgl}, {5, 12, 0.5}},
        AcceptedCase{" 5 , 12 ,0.5 ", {sgl, sgl, sgl}, {5, 12, 0.5}},
        AcceptedCase{"1:2", {dbl, dbl}, {1, 2}}, AcceptedCase{"1,2:3", {dbl, sgl, dbl}, {1, 2, 3}},
        AcceptedCase{repeated(" ", 252) + "100", {dbl}, {100}},
        AcceptedCase{repeated("0", 254) + "1", {dbl}, {1}},
        // Number syntax.
        AcceptedCase{"-.5", {dbl}, {-0.5}}, AcceptedCase{"+3", {sgl}, {3}},
        AcceptedCase{"5.", {dbl}, {5}}, AcceptedCase{"007", {dbl}, {7}},
        AcceptedCase{"1e3", {dbl}, {1000}}, AcceptedCase{"1E+2", {sgl}, {100}},
        AcceptedCase{"-1.5e-1", {dbl}, {-0.15}}, AcceptedCase{"2.5D-3", {dbl}, {2.5e-3}},
        AcceptedCase{"1d2", {dbl}, {100}}, AcceptedCase{".5e1", {sgl}, {5}},
        AcceptedCase{"-0", {dbl}, {-0.0}}, AcceptedCase{"0e99999999999999999999", {sgl}, {0}},
        // Rounding to the value's precision.
        AcceptedCase{"12.35", {sgl}, {static_cast<double>(12.35f)}},
        AcceptedCase{"12.35", {dbl}, {12.35}},
        AcceptedCase{"0.0094", {sgl}, {0.009399999864399433}},
        // Just above the half-way point between 1 and the next float: rounded
        // straight to float it goes up, through the nearest double (which is
        // the half-way point itself) it would go to 1.
        AcceptedCase{"1.0000000596046448", {sgl}, {1.00000011920928955078125}},
        // The range edges: the largest finite values, and underflow that
        // gives the correctly rounded subnormal or zero with its sign.
        AcceptedCase{"3.4028235e38", {sgl}, {FLT_MAX}},
        AcceptedCase{"-3.4028235E38", {sgl}, {-FLT_MAX}}, AcceptedCase{"1E39", {dbl}, {1e39}},
        AcceptedCase{"1.7976931348623158D308", {dbl}, {DBL_MAX}},
        AcceptedCase{"1e-45", {sgl}, {std::numeric_limits<float>::denorm_min()}},
        AcceptedCase{"1e-50", {sgl}, {0.0}}, AcceptedCase{"-1e-50", {sgl}, {-0.0}},
        AcceptedCase{"4.9D-324", {dbl}, {std::numeric_limits<double>::denorm_min()}},
        AcceptedCase{"-1d-400", {dbl}, {-0.0}},
        AcceptedCase{"1e-99999999999999999999", {dbl}, {0.0}}));

// A line that must be refused when read with these precisions; there is no expected value, since a
// refusal carries none.
struct RefusedCase {
    std::string line;
    std::vector<Precision> precisions;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << '"' << c.line << '"'; }

class AnswerLineRefused : public testing::TestWithParam<RefusedCase> {};

TEST_P(AnswerLineRefused, GivesNoValue) {
    EXPECT_FALSE(read_number_answer(GetParam().line, GetParam().precisions).has_value());
}

// The precisions set how many fields a line must have, so "100,200" fails for one value and "5,12"
// for three. The long lines are 253 + 3 and 255 + 1 bytes, both 256 and so one over the capacity.
// In the last case "1" alone would be valid, but "1e39" is beyond single precision and the whole
// line gives nothing.
INSTANTIATE_TEST_SUITE_P(
    Lines, AnswerLineRefused,
    testing::Values(
        // The count of fields.
        RefusedCase{"100,200", {dbl}}, RefusedCase{"100:200", {dbl}},
        RefusedCase{"5,12", {sgl, sgl, sgl}}, RefusedCase{"1,", {dbl}}, RefusedCase{",1", {dbl}},
        RefusedCase{"1,,2", {dbl, dbl, dbl}}, RefusedCase{"1", {}},
        // Empty fields and blanks inside a number.
        RefusedCase{"", {dbl}}, RefusedCase{"   ", {dbl}}, RefusedCase{"1 00", {dbl}},
        RefusedCase{"- 5", {dbl}}, RefusedCase{"1 e5", {dbl}}, RefusedCase{"1e 5", {dbl}},
        // Not a number.
        RefusedCase{"1..2", {dbl}}, RefusedCase{"1.2.3", {dbl}}, RefusedCase{"e5", {dbl}},
        RefusedCase{"1e", {dbl}}, RefusedCase{"1e+", {dbl}}, RefusedCase{".", {dbl}},
        RefusedCase{"+", {dbl}}, RefusedCase{"-", {sgl}}, RefusedCase{".e5", {dbl}},
        RefusedCase{"++1", {dbl}}, RefusedCase{"abc", {dbl}}, RefusedCase{"1x", {dbl}},
        RefusedCase{"1f2", {dbl}}, RefusedCase{"1E5.5", {dbl}}, RefusedCase{"0x10", {dbl}},
        RefusedCase{"inf", {dbl}}, RefusedCase{"nan", {dbl}}, RefusedCase{"1_000", {dbl}},
        RefusedCase{"\xef\xbc\x91", {dbl}},  // a full-width digit one
        // The line's capacity.
        RefusedCase{repeated(" ", 253) + "100", {dbl}},
        RefusedCase{repeated("0", 255) + "1", {dbl}},
        // Beyond the range of the value's precision.
        RefusedCase{"1E39", {sgl}}, RefusedCase{"-1e39", {sgl}}, RefusedCase{"3.4028236e38", {sgl}},
        RefusedCase{"1D309", {dbl}}, RefusedCase{"-1D309", {dbl}},
        RefusedCase{"1.7976931348623159e308", {dbl}}, RefusedCase{"1e99999999999999999999", {dbl}},
        RefusedCase{"1,1e39", {dbl, sgl}}));

// Blanks at both ends go and those inside stay, as in "a b". An empty or blank line is a valid
// empty text here, whereas the number reader refuses it. A comma or colon makes a second field and
// so a refusal, even with nothing after it.
TEST(AnswerLineText, TakesTheOneFieldWithoutItsBlanks) {
    struct Case {
        std::string line;
        std::optional<std::string> text;
    };
    // The capacity is the same 255 bytes: 254 blanks and "y" pass, 255 blanks and "y" do not. The
    // 86 characters take 86 * 3 = 258 bytes.
    const std::vector<Case> cases = {
        {"y", "y"},
        {" y ", "y"},
        {"\ty\t", "y"},
        {"Y", "Y"},
        {"yes", "yes"},
        {"a b", "a b"},
        {"", ""},
        {"   ", ""},
        {"\xe3\x81\xaf\xe3\x81\x84", "\xe3\x81\xaf\xe3\x81\x84"},
        {repeated(" ", 254) + "y", "y"},
        {"y,", std::nullopt},
        {"y:n", std::nullopt},
        {",", std::nullopt},
        {repeated(" ", 255) + "y", std::nullopt},
        // 86 characters of three bytes each: the capacity counts bytes.
        {repeated("\xe3\x81\x82", 86), std::nullopt},
    };
    for (const Case& c : cases) {
        // Names the line in a failure, since all cases run in one test.
        SCOPED_TRACE('"' + c.line + '"');
        EXPECT_EQ(read_text_answer(c.line), c.text);
    }
}

}  // namespace
}  // namespace lf
