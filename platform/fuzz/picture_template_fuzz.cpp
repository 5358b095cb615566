// Any eight bytes as a value, rendered into one of the programs' templates or
// into a field of any small size, with the properties every rendering keeps.
//
// Input: byte 0 chooses the template (or, past the list, a lone field), byte 1
// the lone field's integer positions (1 to 20), byte 2 its decimal positions
// (0 to 20), byte 3 each value's precision (one bit per value), and the
// following bytes up to four values of eight bytes each; a statement with
// more fields than values given reuses the first. A single-precision value is
// the double narrowed to float, as the programs store it.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <span>
#include <string>
#include <string_view>

#include "platform/picture_template.h"

namespace {

void check(bool condition) {
    if (!condition) __builtin_trap();
}

constexpr std::string_view pictures[] = {
    "Ground range: ####.## km",
    " Ground range: ####.## km",
    "Latitude and longitude at path mid-point: ###.##  and ####.##",
    "  ##.##   ###.##   ###.##",
    "  ##.##   ###.##   ###.## ",
    " Transmitter power: ###.# kW   Frequency: ###.## kHz",
    " Latitude and longitude of transmitter: ###.##   ####.##",
    " Latitude and longitude of receiver: ###.##   ####.##",
    " Ground-wave field strength: ###.#### mV/m   ####.## dBuV/m",
    " Resultant field strength: ###.#### mV/m  ####.## dBuV/m at ##.# h",
    " Resultant strength: ###.#### mV/m  ####.## dBuV/m at ##.# h",
    " Phase delay of resultant relative to ground-wave: ###.## degree",
    "  ####.##   ###.###   ####.###   ###.##  ",
    "  ####.##   ###.###   ####.###   ###.## ",
};
constexpr std::size_t picture_count = sizeof pictures / sizeof pictures[0];
constexpr std::size_t max_values = 4;

// The digits of a magnitude of 10 or more, and of one below 0.1, come from
// divisions by powers of ten in a 64-bit significand: each quotient and each
// power rounded once, nine of each at most, 18 * 2^-64 < 1e-18 of the value in
// all. Reading the text back into long double adds at most 2^-64 more. A
// tolerance of 1e-17 of the value covers both, with room, and still holds the
// digits to well beyond what a double carries.
constexpr long double relative_tolerance = 1e-17L;

bool counts_as_negative(double value) { return std::signbit(value) && value != 0; }

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The whole text as a number, or a NaN when any of it is not read.
long double read_back(const std::string& text) {
    const char* begin = text.c_str();
    char* end = nullptr;
    const long double parsed = std::strtold(begin, &end);
    return end == begin + text.size() ? parsed : std::numeric_limits<long double>::quiet_NaN();
}

// The free number format: a sign character, then at most 6 (single) or 15
// (double) significant digits without trailing zeros after a point, plain
// below 10^6 (10^15) and with "E+dd" ("D+ddd") from there on, and within half
// a unit of its last significant digit of the value.
void check_free_format(const std::string& text, double value, lf::Precision precision) {
    check(text.size() >= 2);
    const bool single = precision == lf::Precision::single;
    if (!std::isfinite(value)) {
        check(text.front() == ' ' || text.front() == '-');
        return;
    }
    check(text.front() == (counts_as_negative(value) ? '-' : ' '));

    const char letter = single ? 'E' : 'D';
    const std::size_t exponent_digits = single ? 2 : 3;
    const int significant = single ? 6 : 15;
    const std::size_t letter_at = text.find(letter);
    const std::size_t mantissa_end = letter_at == std::string::npos ? text.size() : letter_at;

    int digits = 0;
    bool leading = true;
    bool seen_point = false;
    for (std::size_t i = 1; i < mantissa_end; ++i) {
        const char c = text[i];
        if (c == '.') {
            check(!seen_point && i + 1 < mantissa_end);
            seen_point = true;
            continue;
        }
        check(is_digit(c));
        if (c != '0') leading = false;
        if (!leading) ++digits;
    }
    check(digits <= significant);
    if (seen_point) check(text[mantissa_end - 1] != '0');

    std::string number = text;
    if (letter_at != std::string::npos) {
        check(text[1] != '0' && (mantissa_end == 2 || text[2] == '.'));
        check(text.size() == letter_at + 2 + exponent_digits && text[letter_at + 1] == '+');
        for (std::size_t i = letter_at + 2; i < text.size(); ++i) check(is_digit(text[i]));
        number[letter_at] = 'e';
    }
    const long double parsed = std::fabs(read_back(number));
    check(!std::isnan(parsed));
    const long double plain_limit = single ? 1e6L : 1e15L;
    check((letter_at == std::string::npos) == (parsed < plain_limit));

    const long double magnitude = std::fabs(static_cast<long double>(value));
    const long double half_unit = single ? 5e-6L : 5e-15L;
    check(std::fabs(parsed - magnitude) <= magnitude * (half_unit + relative_tolerance));
}

// One rendered field of I integer and D decimal positions.
void check_field(const std::string& text, double value, lf::Precision precision, int I, int D) {
    check(!text.empty());
    const bool negative = counts_as_negative(value);
    const long double magnitude = std::fabs(static_cast<long double>(value));
    const long double half = 0.5L * std::pow(10.0L, -D) * (1 + 1e-15L);
    // The largest number of integer digits that fits with the sign, and the
    // magnitude from which that many are too few once rounded.
    const int digit_room = I - (negative ? 1 : 0);
    const long double limit = digit_room > 0 ? std::pow(10.0L, digit_room) : 0;
    const long double margin = magnitude * relative_tolerance + limit * 1e-18L;

    if (text.front() == '%') {
        const std::string free_text = text.substr(1);
        check(free_text == lf::free_number_format(value, precision));
        check_free_format(free_text, value, precision);
        if (std::isfinite(value)) check(magnitude + half + margin >= limit);
        return;
    }

    check(std::isfinite(value));
    check(magnitude + half - margin < limit);
    check(text.size() == static_cast<std::size_t>(I + D + 1));
    check(text[static_cast<std::size_t>(I)] == '.');
    std::size_t at = 0;
    while (text[at] == ' ') ++at;
    check((text[at] == '-') == negative);
    if (negative) ++at;
    check(is_digit(text[at]) && (text[at] != '0' || text[at + 1] == '.'));
    for (std::size_t i = at; i < text.size(); ++i) {
        check(is_digit(text[i]) || i == static_cast<std::size_t>(I));
    }

    const long double parsed = read_back(text);
    check(!std::isnan(parsed));
    check(std::fabs(parsed - static_cast<long double>(value)) <=
          half + magnitude * relative_tolerance);
}

// The fields of a template, in order: runs of '#' with a '.' inside.
struct Field {
    std::size_t begin;
    std::size_t end;
    int integer_positions;
    int decimal_positions;
};

std::size_t find_fields(std::string_view picture, Field (&fields)[max_values]) {
    std::size_t count = 0;
    std::size_t at = 0;
    while ((at = picture.find('#', at)) != std::string_view::npos) {
        const std::size_t point = picture.find_first_not_of('#', at);
        check(point != std::string_view::npos && picture[point] == '.' && count < max_values);
        std::size_t end = point + 1;
        while (end < picture.size() && picture[end] == '#') ++end;
        fields[count++] = {at, end, static_cast<int>(point - at),
                           static_cast<int>(end - point - 1)};
        at = end;
    }
    return count;
}

void check_statement(std::string_view picture, const lf::TemplateValue (&values)[max_values]) {
    Field fields[max_values];
    const std::size_t count = find_fields(picture, fields);
    check(count >= 1);
    const std::string line =
        lf::format_using(picture, std::span<const lf::TemplateValue>(values, count));

    // The literal text between the fields stands unchanged around each
    // rendered field, whatever its length.
    std::size_t at = 0;
    std::size_t literal_begin = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const Field& field = fields[i];
        const std::string_view literal = picture.substr(literal_begin, field.begin - literal_begin);
        check(line.compare(at, literal.size(), literal) == 0);
        at += literal.size();
        const std::string text = lf::render_field(values[i].value, values[i].precision,
                                                  field.integer_positions, field.decimal_positions);
        check_field(text, values[i].value, values[i].precision, field.integer_positions,
                    field.decimal_positions);
        check(line.compare(at, text.size(), text) == 0);
        at += text.size();
        literal_begin = field.end;
    }
    check(line.size() - at == picture.size() - literal_begin);
    check(line.compare(at, std::string::npos, picture.substr(literal_begin)) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t header = 4;
    if (size < header + sizeof(double)) return 0;

    lf::TemplateValue values[max_values];
    for (std::size_t i = 0; i < max_values; ++i) {
        const std::size_t offset = header + sizeof(double) * i;
        double value = 0;
        std::memcpy(&value, data + (offset + sizeof value <= size ? offset : header), sizeof value);
        const bool single = ((data[3] >> i) & 1u) == 0;
        if (single) value = static_cast<double>(static_cast<float>(value));
        values[i] = {value, single ? lf::Precision::single : lf::Precision::double_precision};
    }

    try {
        const std::size_t choice = data[0] % (picture_count + 1);
        if (choice < picture_count) {
            check_statement(pictures[choice], values);
        } else {
            const int I = 1 + data[1] % 20;
            const int D = data[2] % 21;
            const std::string text = lf::render_field(values[0].value, values[0].precision, I, D);
            check_field(text, values[0].value, values[0].precision, I, D);
        }
    } catch (...) {
        __builtin_trap();  // no value may stop a statement
    }
    return 0;
}
