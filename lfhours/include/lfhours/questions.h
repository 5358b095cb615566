#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"
#include "platform/picture_template.h"

// The question conventions every program of the suite follows, and its
// formatted output to the window. A question shows its prompt and "? " and
// reads one answer line; a line that cannot be read as the question's values
// is refused with the redo message and a line end, and the same question is
// asked again.
namespace lf {

// The redo message of a refused answer line.
inline constexpr std::string_view redo_message = "もう一度入力してください";

std::vector<double> ask_numbers(Console& console, std::string_view prompt,
                                std::span<const Precision> precisions);

// One number; a single-precision answer comes back widened to double.
double ask_number(Console& console, std::string_view prompt, Precision precision);

// A text answer: the typed field without the blanks around it.
std::string ask_text(Console& console, std::string_view prompt);

// One formatted output statement in the window: the template with its
// values, then a line end.
void print_using(Console& console, std::string_view picture,
                 std::initializer_list<TemplateValue> values);

}  // namespace lf
