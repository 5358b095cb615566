#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/picture_template.h"

// Reading a typed answer line by the question conventions: fields split at
// commas and colons, blanks around a field dropped, each field one number
// (sign, digits with at most one point, an exponent with E or D in either case)
// in the range of its value's precision. A line that cannot be read is refused
// as a whole (no value), and the question is asked again.
namespace lf {

// The longest answer line, in characters.
inline constexpr std::size_t answer_line_capacity = 255;

// One value per entry of `precisions`, each rounded to its precision (a single
// precision value comes back widened to double); no value when the line is
// refused.
std::optional<std::vector<double>> read_number_answer(std::string_view line,
                                                      std::span<const Precision> precisions);

// A text answer: the field's characters without the blanks around them (the
// empty line gives the empty text); refused when the line has a second field.
std::optional<std::string> read_text_answer(std::string_view line);

}  // namespace lf
