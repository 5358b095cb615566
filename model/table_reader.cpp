#include "model/table_reader.h"

#include <charconv>
#include <string_view>

#include "model/model_data.h"

namespace lf {

void TableReader::position_at_group(int group) {
    record_ = first_record_of_group(group);
    offset_ = 0;
}

double TableReader::read_item() {
    const std::string_view record = model_data[record_];
    const char* const first = record.data() + offset_;
    const char* const last = record.data() + record.size();
    double value = 0;
    // Every item is one complete decimal number, so the conversion ends at the
    // comma or at the end of the record.
    const char* const end = std::from_chars(first, last, value).ptr;
    if (end == last) {
        ++record_;
        offset_ = 0;
    } else {
        offset_ = static_cast<int>(end - record.data()) + 1;
    }
    return value;
}

}  // namespace lf
