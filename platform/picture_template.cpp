#include "platform/picture_template.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// How a number reaches its digits: the magnitude is brought near one digit
// before the point by dividing it, in the 64-bit significand of long double,
// by the powers of ten 10^256 ... 10 (or by 10^-256 ... 10^-1 for magnitudes
// below 0.1), each power held rounded to 64 bits and each quotient rounded to
// nearest. The exact decimal digits of the long double that is left, with the
// powers taken out counted, are the number's digits. Every rounding afterwards
// works on those digits: the first digit dropped decides alone (5 to 9 round
// the magnitude up, carrying through nines), which is rounding half away from
// zero on them.
//
// Magnitudes from 0.1 up to 10 are not divided at all, so they round on their
// exact value. Magnitudes from 0.1 up to 1, and those below 0.1 once divided,
// would then be multiplied by ten to bring one digit before the point; that
// multiplication is exact, so it moves only the point and not a single digit,
// and the digits are taken straight from the quotient.
namespace lf {
namespace {

__extension__ typedef unsigned __int128 Wide;

struct PowerOfTen {
    int exponent;
    long double up;    // 10^exponent, rounded to 64 bits above 10^27
    long double down;  // 10^-exponent, rounded to 64 bits
};

constexpr PowerOfTen powers_of_ten[] = {
    {256, 1e256L, 1e-256L}, {128, 1e128L, 1e-128L}, {64, 1e64L, 1e-64L},
    {32, 1e32L, 1e-32L},    {16, 1e16L, 1e-16L},    {8, 1e8L, 1e-8L},
    {4, 1e4L, 1e-4L},       {2, 1e2L, 1e-2L},       {1, 1e1L, 1e-1L},
};

// A non-negative number as 0.d1 d2 d3 ... times 10^point. The first digit is
// never '0'; zero has no digits.
struct Digits {
    std::string digits;
    int point = 0;
};

// The exact decimal digits of m times 10^scale, for a positive m from 0.1 up to
// about 10, where every quotient of the divisions lies.
Digits exact_digits(long double m, int scale) {
    int binary_exponent = 0;
    const long double fraction = std::frexp(m, &binary_exponent);  // m = fraction * 2^e
    const auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
    const int shift = 64 - binary_exponent;  // m = significand / 2^shift, shift from 60 to 67
    const Wide whole = static_cast<Wide>(significand) >> shift;
    const Wide mask = (static_cast<Wide>(1) << shift) - 1;
    Wide rest = static_cast<Wide>(significand) & mask;

    Digits result;
    if (whole != 0) {
        result.digits = std::to_string(static_cast<unsigned>(whole));
    }
    result.point = static_cast<int>(result.digits.size()) + scale;
    while (rest != 0) {
        rest *= 10;
        const auto digit = static_cast<char>('0' + static_cast<int>(rest >> shift));
        rest &= mask;
        if (result.digits.empty() && digit == '0') {
            --result.point;  // a leading zero after the point
        } else {
            result.digits += digit;
        }
    }
    return result;
}

// The digits of a finite magnitude, as the divisions by powers of ten give them.
Digits magnitude_digits(double magnitude) {
    if (magnitude == 0) {
        return {};
    }
    long double m = magnitude;
    int scale = 0;  // m * 10^scale stands for the magnitude
    if (m >= 10) {
        for (const PowerOfTen& power : powers_of_ten) {
            if (m >= power.up) {
                m /= power.up;
                scale += power.exponent;
            }
        }
    } else if (m < 1e-1L) {
        for (const PowerOfTen& power : powers_of_ten) {
            if (m <= power.down) {
                m /= power.down;
                scale -= power.exponent;
            }
        }
    }
    return exact_digits(m, scale);
}

// Keeps the first `keep` digits (zeros added where the digits run out) and
// rounds on the first digit dropped. The result holds point-many integer
// digits and its length is always keep, or keep + 1 after a carry into a new
// leading digit (the point then moves up by one). A `keep` below zero drops a
// leading zero first, so the number rounds to zero.
Digits round_digits(const Digits& number, std::ptrdiff_t keep) {
    Digits rounded;
    rounded.point = number.point;
    if (keep < 0) {
        return rounded;
    }
    const auto size = static_cast<std::ptrdiff_t>(number.digits.size());
    rounded.digits = number.digits.substr(0, static_cast<std::size_t>(std::min(keep, size)));
    rounded.digits.resize(static_cast<std::size_t>(keep), '0');
    const char first_dropped = keep < size ? number.digits[static_cast<std::size_t>(keep)] : '0';
    if (first_dropped >= '5') {
        std::size_t position = rounded.digits.size();
        while (position > 0 && rounded.digits[position - 1] == '9') {
            rounded.digits[--position] = '0';
        }
        if (position == 0) {
            rounded.digits.insert(rounded.digits.begin(), '1');
            ++rounded.point;
        } else {
            ++rounded.digits[position - 1];
        }
    }
    return rounded;
}

bool counts_as_negative(double value) { return std::signbit(value) && value != 0; }

struct FreeFormat {
    int significant_digits;
    int plain_below_point;  // plain while the magnitude is below 10^this
    char exponent_letter;
    std::size_t exponent_digits;
};

FreeFormat free_format_of(Precision precision) {
    if (precision == Precision::single) {
        return {6, 6, 'E', 2};
    }
    return {15, 15, 'D', 3};
}

// A value too wide for its field: a percent sign, then the free number format.
std::string overflow_form(double value, Precision precision) {
    std::string text(1, '%');
    text += free_number_format(value, precision);
    return text;
}

std::string render(double value, Precision precision, int integer_positions, int decimal_positions,
                   bool has_point) {
    if (integer_positions < 0 || decimal_positions < 0) {
        throw std::invalid_argument("a number field cannot have a negative count of positions");
    }
    const bool negative = counts_as_negative(value);
    if (!std::isfinite(value)) {
        return overflow_form(value, precision);
    }
    const Digits digits = magnitude_digits(std::fabs(value));
    const Digits rounded = round_digits(digits, std::ptrdiff_t{digits.point} + decimal_positions);

    // All the kept digits, the value times 10^decimal_positions, with a
    // leading zero added so that a magnitude below 1 shows the integer digit 0.
    std::string all = rounded.digits;
    const auto decimals = static_cast<std::size_t>(decimal_positions);
    if (all.size() <= decimals) {
        all.insert(0, decimals + 1 - all.size(), '0');
    }
    const std::string_view integer_digits(all.data(), all.size() - decimals);
    const std::size_t used = integer_digits.size() + (negative ? 1 : 0);
    if (used > static_cast<std::size_t>(integer_positions)) {
        return overflow_form(value, precision);
    }

    std::string field(static_cast<std::size_t>(integer_positions) - used, ' ');
    if (negative) {
        field += '-';
    }
    field += integer_digits;
    if (has_point) {
        field += '.';
        field.append(all, all.size() - decimals, decimals);
    }
    return field;
}

struct Field {
    std::size_t begin;
    std::size_t end;
    int integer_positions;
    int decimal_positions;
    bool has_point;
};

// A field is a run of '#' with at most one '.' inside it, that is with '#' on
// both sides of the '.'; a '.' before or after a run is literal text.
std::vector<Field> find_fields(std::string_view picture) {
    std::vector<Field> fields;
    std::size_t at = 0;
    while ((at = picture.find('#', at)) != std::string_view::npos) {
        Field field{at, picture.find_first_not_of('#', at), 0, 0, false};
        if (field.end == std::string_view::npos) {
            field.end = picture.size();
        }
        field.integer_positions = static_cast<int>(field.end - field.begin);
        if (field.end + 1 < picture.size() && picture[field.end] == '.' &&
            picture[field.end + 1] == '#') {
            const std::size_t decimals_begin = field.end + 1;
            std::size_t decimals_end = picture.find_first_not_of('#', decimals_begin);
            if (decimals_end == std::string_view::npos) {
                decimals_end = picture.size();
            }
            field.has_point = true;
            field.decimal_positions = static_cast<int>(decimals_end - decimals_begin);
            field.end = decimals_end;
        }
        fields.push_back(field);
        at = field.end;
    }
    return fields;
}

}  // namespace

std::string render_field(double value, Precision precision, int integer_positions,
                         int decimal_positions) {
    return render(value, precision, integer_positions, decimal_positions, true);
}

std::string free_number_format(double value, Precision precision) {
    const std::string sign = counts_as_negative(value) ? "-" : " ";
    if (std::isnan(value)) {
        return " NAN";
    }
    if (std::isinf(value)) {
        return sign + "INF";
    }
    const FreeFormat format = free_format_of(precision);
    Digits rounded = round_digits(magnitude_digits(std::fabs(value)), format.significant_digits);
    while (!rounded.digits.empty() && rounded.digits.back() == '0') {
        rounded.digits.pop_back();
    }
    if (rounded.digits.empty()) {
        return sign + "0";
    }

    const std::string& digits = rounded.digits;
    if (rounded.point > format.plain_below_point) {
        std::string text = sign + digits[0];
        if (digits.size() > 1) {
            text += '.';
            text.append(digits, 1);
        }
        std::string exponent = std::to_string(rounded.point - 1);
        if (exponent.size() < format.exponent_digits) {
            exponent.insert(0, format.exponent_digits - exponent.size(), '0');
        }
        return text + format.exponent_letter + "+" + exponent;
    }
    if (rounded.point <= 0) {
        return sign + "0." + std::string(static_cast<std::size_t>(-rounded.point), '0') + digits;
    }
    const auto integer_count = static_cast<std::size_t>(rounded.point);
    std::string text = sign + digits.substr(0, integer_count);
    if (digits.size() < integer_count) {
        text.append(integer_count - digits.size(), '0');
    } else if (digits.size() > integer_count) {
        text += '.';
        text.append(digits, integer_count);
    }
    return text;
}

// Each value writes the literal text from the template position up to its
// field, the field, and the literal text after it up to the next field or the
// end. From the end the position returns to the first character, so a value
// beyond the last field starts again with the leading literal text. A template
// without a field writes its literal text alone, whatever the values; with no
// values nothing is written.
std::string format_using(std::string_view picture, std::span<const TemplateValue> values) {
    const std::vector<Field> fields = find_fields(picture);
    if (fields.empty()) {
        return std::string(picture);
    }
    if (values.empty()) {
        return {};
    }
    std::string line;
    std::size_t next = 0;
    for (const TemplateValue& value : values) {
        const Field& field = fields[next];
        if (next == 0) {
            line += picture.substr(0, field.begin);
        }
        line += render(value.value, value.precision, field.integer_positions,
                       field.decimal_positions, field.has_point);
        next = (next + 1) % fields.size();
        const std::size_t literal_end = next == 0 ? picture.size() : fields[next].begin;
        line += picture.substr(field.end, literal_end - field.end);
    }
    return line;
}

std::string format_using(std::string_view picture, std::initializer_list<TemplateValue> values) {
    return format_using(picture, std::span<const TemplateValue>(values.begin(), values.size()));
}

}  // namespace lf
