#pragma once

#include <array>
#include <string_view>

// The built-in tables as text: 102 records of comma-separated decimal
// numbers in 17 groups (axes, then table sets, each record one row).
namespace lf {

inline constexpr int model_data_record_count = 102;
inline constexpr int model_data_group_count = 17;

extern const std::array<std::string_view, model_data_record_count> model_data;

// Index into `model_data` of the first record of group 1..17. The records lie
// one after another in one text, each ended by a line end, and eight bytes of
// padding follow the last: a reader may load eight bytes at any item.
int first_record_of_group(int group);

}  // namespace lf
