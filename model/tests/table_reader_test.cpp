#include "model/table_reader.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <string_view>

#include "model/model_data.h"

namespace lf {
namespace {

// The reader's word-at-a-time conversion must give, for every item of the
// built-in text, the double that a correctly rounded decimal conversion gives,
// and must run on from each record into the next.
TEST(TableReader, EveryItemConvertsToTheNearestDouble) {
    TableReader reader;
    reader.position_at_group(1);
    for (int r = 0; r < model_data_record_count; ++r) {
        const std::string_view record = model_data[r];
        const char* position = record.data();
        const char* const end = record.data() + record.size();
        while (position < end) {
            double expected = 0;
            const auto result = std::from_chars(position, end, expected);
            ASSERT_EQ(result.ec, std::errc()) << "record " << r;
            const double got = reader.read_item();
            EXPECT_EQ(got, expected)
                << "record " << r << " item " << std::string_view(position, result.ptr - position);
            EXPECT_EQ(std::signbit(got), std::signbit(expected));
            position = result.ptr + 1;
        }
    }
}

TEST(TableReader, PositioningStartsAtTheGroupsFirstItem) {
    struct Case {
        int group;
        double first_item;
        double second_item;
    };
    const Case cases[] = {
        {1, 20, 50}, {2, 50, 200}, {4, 80, 15},      {8, -1, -0.5},
        {9, 5, 8},   {13, 20, 40}, {17, 74.5, 68.5},
    };
    TableReader reader;
    for (const Case& c : cases) {
        reader.read_item();  // wherever the reader stood before
        reader.position_at_group(c.group);
        EXPECT_EQ(reader.read_item(), c.first_item) << "group " << c.group;
        EXPECT_EQ(reader.read_item(), c.second_item) << "group " << c.group;
    }
}

}  // namespace
}  // namespace lf
