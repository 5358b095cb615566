/*
 * Asks a question in a loop until the reader accepts the line, so callers get usable values and
 * never handle a refusal. Numbers and text differ only in their reader.
 */
#include "lfhours/questions.h"

#include "platform/answer_line.h"

namespace lf {

std::vector<double> ask_numbers(Console& console, std::string_view prompt,
                                std::span<const Precision> precisions) {
    while (true) {
        if (auto values = read_number_answer(console.ask_line(prompt), precisions)) return *values;
        console.print_line(redo_message);
    }
}

double ask_number(Console& console, std::string_view prompt, Precision precision) {
    // The span covers just the local parameter, so exactly one value is expected: "100,200" is
    // refused, and front() has an element to return.
    return ask_numbers(console, prompt, std::span<const Precision>(&precision, 1)).front();
}

std::string ask_text(Console& console, std::string_view prompt) {
    while (true) {
        if (auto text = read_text_answer(console.ask_line(prompt))) return *text;
        console.print_line(redo_message);
    }
}

void print_using(Console& console, std::string_view picture,
                 std::initializer_list<TemplateValue> values) {
    console.print_line(format_using(picture, values));
}

}  // namespace lf
