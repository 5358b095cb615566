#include "model/load_model_table.h"

namespace lf {
namespace {

// Groups of the built-in text.
constexpr int factor_freq_group = 1;
constexpr int focus_factor_group = 3;
constexpr int antenna_elev_group = 4;
constexpr int antenna_sea_group = 5;
constexpr int reflection_cosz_group = 8;
constexpr int reflection_freq_group = 9;
constexpr int reflection_minimum_group = 10;
constexpr int ground_wave_freq_group = 13;
constexpr int ground_wave_sea_group = 15;

// Choice codes are compared for exact equality; a code other than 1 or 2
// selects the dry-ground set.
int ground_set_offset(double ground_code) {
    if (ground_code == 1) return 0;
    if (ground_code == 2) return 1;
    return 2;
}

// An epoch code other than 2 or 3 selects the minimum set.
int epoch_set_offset(double solar_epoch) {
    if (solar_epoch == 2) return 1;
    if (solar_epoch == 3) return 2;
    return 0;
}

// Each element receives the item's double value, rounded on assignment where
// the array is single precision.
template <typename Axis>
void read_axis(TableReader& reader, Axis& axis) {
    for (int i = 1; i <= Axis::size; ++i)
        axis(i) = static_cast<typename Axis::value_type>(reader.read_item());
}

// A record holds one value of the second axis and runs along the first.
template <typename Table>
void read_table(TableReader& reader, Table& table) {
    for (int r = 1; r <= Table::second_size; ++r) {
        for (int k = 1; k <= Table::first_size; ++k) {
            table(k, r) = static_cast<typename Table::value_type>(reader.read_item());
        }
    }
}

}  // namespace

void load_model_table(ModelState& state, TableLoad load, double code) {
    TableReader& reader = state.reader;
    ModelTables& tables = state.tables;
    switch (load) {
        case TableLoad::focusing_axes:
            reader.position_at_group(factor_freq_group);
            read_axis(reader, tables.factor_freq_axis);
            read_axis(reader, tables.focus_dist_axis);
            break;
        case TableLoad::focusing_table:
            reader.position_at_group(focus_factor_group);
            read_table(reader, tables.focus_factor_table);
            break;
        case TableLoad::antenna_axis:
            reader.position_at_group(antenna_elev_group);
            read_axis(reader, tables.antenna_elev_axis);
            break;
        case TableLoad::antenna_set:
            reader.position_at_group(antenna_sea_group + ground_set_offset(code));
            read_table(reader, tables.antenna_factor_table);
            break;
        case TableLoad::reflection_cosine_axis:
            reader.position_at_group(reflection_cosz_group);
            read_axis(reader, tables.reflection_cosz_axis);
            break;
        case TableLoad::reflection_freq_axis:
            reader.position_at_group(reflection_freq_group);
            read_axis(reader, tables.reflection_freq_axis);
            break;
        case TableLoad::reflection_set:
            reader.position_at_group(reflection_minimum_group + epoch_set_offset(code));
            read_table(reader, tables.reflection_coef_table);
            break;
        case TableLoad::ground_wave_axes:
            reader.position_at_group(ground_wave_freq_group);
            read_axis(reader, tables.ground_wave_freq_axis);
            read_axis(reader, tables.ground_wave_dist_axis);
            break;
        case TableLoad::ground_wave_set:
            reader.position_at_group(ground_wave_sea_group + ground_set_offset(code));
            read_table(reader, tables.ground_wave_table);
            break;
    }
}

}  // namespace lf
