// Any bytes as an answer line, read for one to four values. The first byte
// chooses the count (its low two bits) and each value's precision (the next
// four bits); the rest is the line.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/answer_line.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool same_result(const std::optional<std::vector<double>>& a,
                 const std::optional<std::vector<double>>& b) {
    if (a.has_value() != b.has_value()) return false;
    if (!a) return true;
    if (a->size() != b->size()) return false;
    for (std::size_t i = 0; i < a->size(); ++i) {
        if (!same_bits((*a)[i], (*b)[i])) return false;
    }
    return true;
}

bool is_separator(char c) { return c == ',' || c == ':'; }
bool is_blank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t count = (data[0] & 3u) + 1;
    std::vector<lf::Precision> precisions;
    for (std::size_t i = 0; i < count; ++i) {
        precisions.push_back((data[0] >> (2 + i)) & 1u ? lf::Precision::double_precision
                                                       : lf::Precision::single);
    }
    const std::string_view line(reinterpret_cast<const char*>(data + 1), size - 1);
    std::size_t separators = 0;
    for (char c : line) separators += is_separator(c) ? 1 : 0;

    const auto values = lf::read_number_answer(line, precisions);
    check(same_result(values, lf::read_number_answer(line, precisions)));
    if (values) {
        check(line.size() <= lf::answer_line_capacity);
        check(values->size() == count);
        check(separators + 1 == count);
        for (std::size_t i = 0; i < count; ++i) {
            const double v = (*values)[i];
            check(std::isfinite(v));
            if (precisions[i] == lf::Precision::single) {
                check(same_bits(static_cast<double>(static_cast<float>(v)), v));
            }
        }
        // Double precision has the wider range: a line read with single
        // values is also read with double ones, and every value keeps its sign.
        const std::vector<lf::Precision> wide(count, lf::Precision::double_precision);
        const auto wide_values = lf::read_number_answer(line, wide);
        check(wide_values.has_value());
        for (std::size_t i = 0; i < count; ++i) {
            check(std::signbit((*values)[i]) == std::signbit((*wide_values)[i]));
        }
    }

    const auto text = lf::read_text_answer(line);
    check(text.has_value() == (line.size() <= lf::answer_line_capacity && separators == 0));
    if (text) {
        check(line.find(*text) != std::string_view::npos);
        if (!text->empty()) check(!is_blank(text->front()) && !is_blank(text->back()));
        check(text == lf::read_text_answer(line));
    }
    return 0;
}
