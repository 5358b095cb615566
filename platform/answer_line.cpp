#include "platform/answer_line.h"

#include <charconv>
#include <cstddef>
#include <string>
#include <system_error>

// The answer line is read in three steps: the line is split into fields at
// every comma and colon, the blanks (spaces and tabs) around each field are
// dropped, and each field is checked against the number syntax before it is
// converted. The syntax is
//
//     [+|-] digits [. [digits]] [exponent]   or   [+|-] . digits [exponent]
//     exponent = (E|e|D|d) [+|-] digits
//
// so "5." and ".5" are numbers, while ".", a sign alone, "1e" and "e5" are not.
// The conversion rounds the decimal value once, straight to the precision of
// its value (a single-precision value is not rounded through double first).
namespace lf {
namespace {

constexpr bool is_blank(char c) { return c == ' ' || c == '\t'; }

constexpr bool is_separator(char c) { return c == ',' || c == ':'; }

constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }

constexpr bool is_exponent_letter(char c) { return c == 'E' || c == 'e' || c == 'D' || c == 'd'; }

std::string_view without_blanks(std::string_view field) {
    while (!field.empty() && is_blank(field.front())) field.remove_prefix(1);
    while (!field.empty() && is_blank(field.back())) field.remove_suffix(1);
    return field;
}

// The fields of the line, blanks around them dropped; a line without any
// separator is one field (the empty line one empty field).
std::vector<std::string_view> split_fields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= line.size(); ++i) {
        if (i == line.size() || is_separator(line[i])) {
            fields.push_back(without_blanks(line.substr(start, i - start)));
            start = i + 1;
        }
    }
    return fields;
}

// A number field taken apart: its sign, and the unsigned text in the form that
// std::from_chars reads (the exponent letter made 'e').
struct NumberText {
    bool negative = false;
    std::string magnitude;
    // The decimal order k of the magnitude, 10^(k-1) <= |x| < 10^k, when the
    // field has a non-zero digit. It tells an overflow from an underflow, which
    // std::from_chars reports alike; the exponent is saturated, so a field
    // such as "1e99999999999999999999" still gets an order of the right sign.
    long long order = 0;
    bool non_zero = false;
};

std::optional<NumberText> parse_number(std::string_view field) {
    NumberText number;
    std::size_t i = 0;
    if (i < field.size() && (field[i] == '+' || field[i] == '-')) {
        number.negative = field[i] == '-';
        ++i;
    }
    long long digits_before_point = 0;
    long long leading_zeros = 0;  // zeros before the first non-zero digit
    std::size_t mantissa_digits = 0;
    const auto take_digit = [&](char c) {
        number.magnitude.push_back(c);
        ++mantissa_digits;
        if (!number.non_zero) {
            if (c == '0') {
                ++leading_zeros;
            } else {
                number.non_zero = true;
            }
        }
    };
    while (i < field.size() && is_digit(field[i])) {
        take_digit(field[i++]);
        ++digits_before_point;
    }
    if (i < field.size() && field[i] == '.') {
        number.magnitude.push_back('.');
        ++i;
        while (i < field.size() && is_digit(field[i])) take_digit(field[i++]);
    }
    if (mantissa_digits == 0) return std::nullopt;

    long long exponent = 0;
    if (i < field.size() && is_exponent_letter(field[i])) {
        number.magnitude.push_back('e');
        ++i;
        bool exponent_negative = false;
        if (i < field.size() && (field[i] == '+' || field[i] == '-')) {
            exponent_negative = field[i] == '-';
            number.magnitude.push_back(field[i]);
            ++i;
        }
        std::size_t exponent_digits = 0;
        constexpr long long exponent_saturation = 1'000'000;
        while (i < field.size() && is_digit(field[i])) {
            if (exponent < exponent_saturation) exponent = exponent * 10 + (field[i] - '0');
            number.magnitude.push_back(field[i++]);
            ++exponent_digits;
        }
        if (exponent_digits == 0) return std::nullopt;
        if (exponent_negative) exponent = -exponent;
    }
    if (i != field.size()) return std::nullopt;

    number.order = digits_before_point - leading_zeros + exponent;
    return number;
}

template <typename Float>
std::optional<double> convert(const NumberText& number) {
    Float value{};
    const char* const first = number.magnitude.data();
    const char* const last = first + number.magnitude.size();
    const auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
    if (end != last) return std::nullopt;  // cannot happen after parse_number
    if (error == std::errc::result_out_of_range) {
        // Out of range is either beyond the largest finite value, which
        // refuses the line, or so small that the value rounds to zero, which
        // is the correctly rounded result. Only magnitudes of at least 1 can
        // overflow and only magnitudes below 1 can underflow.
        if (number.order > 0) return std::nullopt;
        value = 0;
    } else if (error != std::errc{}) {
        return std::nullopt;
    }
    const double widened = static_cast<double>(value);
    return number.negative ? -widened : widened;
}

std::optional<double> read_number(std::string_view field, Precision precision) {
    const std::optional<NumberText> number = parse_number(field);
    if (!number) return std::nullopt;
    return precision == Precision::single ? convert<float>(*number) : convert<double>(*number);
}

}  // namespace

std::optional<std::vector<double>> read_number_answer(std::string_view line,
                                                      std::span<const Precision> precisions) {
    if (line.size() > answer_line_capacity) return std::nullopt;
    const std::vector<std::string_view> fields = split_fields(line);
    if (fields.size() != precisions.size()) return std::nullopt;
    std::vector<double> values;
    values.reserve(fields.size());
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::optional<double> value = read_number(fields[i], precisions[i]);
        if (!value) return std::nullopt;
        values.push_back(*value);
    }
    return values;
}

std::optional<std::string> read_text_answer(std::string_view line) {
    if (line.size() > answer_line_capacity) return std::nullopt;
    const std::vector<std::string_view> fields = split_fields(line);
    if (fields.size() != 1) return std::nullopt;
    return std::string(fields.front());
}

}  // namespace lf
