#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

// Formatted output through picture templates: literal text and number fields
// of '#' digit positions with one '.', such as "Ground range: ####.## km". The
// same rendering serves the window, the printer and the files.
namespace lf {

// The precision a value is held in; it decides the free number format of the
// overflow form (6 significant digits and "E" for single, 15 and "D" for
// double). A single-precision value is passed widened, unchanged, to double.
enum class Precision { single, double_precision };

struct TemplateValue {
    double value;
    Precision precision;
};

// A value rendered into a field of `integer_positions` '#' before the point and
// `decimal_positions` after it: exactly the field's width when it fits, else
// the overflow form ("%" and the free number format).
std::string render_field(double value, Precision precision, int integer_positions,
                         int decimal_positions);

// The free number format: a blank or "-", then the magnitude to 6 (single) or
// 15 (double) significant digits, trailing zeros dropped, in exponent form
// from 10^6 (single) or 10^15 (double) on.
std::string free_number_format(double value, Precision precision);

// One formatted output statement: the template's literal text and its fields,
// one value to each field in order, without the line end that the destination
// adds after the last value.
std::string format_using(std::string_view picture, std::span<const TemplateValue> values);
std::string format_using(std::string_view picture, std::initializer_list<TemplateValue> values);

}  // namespace lf
