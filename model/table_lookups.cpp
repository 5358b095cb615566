/*
 * Fills four figures of state.lookups, each by handing two axes, their table and two coordinates
 * to two_axis_lookup. Only the ground wave lookup loads its own axes and table. The other three
 * read state.tables as they find it, so the matching loads, and the sky and E-layer values used as
 * coordinates, must be in place first.
 */
#include "model/table_lookups.h"

#include <cmath>

#include "model/load_model_table.h"
#include "model/two_axis_lookup.h"
#include "platform/checked_arithmetic.h"

namespace lf {

void focus_factor_lookup(ModelState& state, double hop_distance) {
    const ModelTables& t = state.tables;
    state.lookups.focus_factor = two_axis_lookup<float>(
        t.focus_dist_axis, t.factor_freq_axis, t.focus_factor_table, hop_distance,
        state.inputs.freq_khz, "focusing factor: hop distance", "km");
}

void antenna_factor_lookup(ModelState& state) {
    const ModelTables& t = state.tables;
    state.lookups.antenna_factor = two_axis_lookup<double>(
        t.antenna_elev_axis, t.factor_freq_axis, t.antenna_factor_table, state.sky.elevation_angle,
        state.inputs.freq_khz, "antenna factor: elevation", "degrees");
}

void reflection_coef_lookup(ModelState& state) {
    const ModelTables& t = state.tables;
    const double log_coef = two_axis_lookup<double>(
        t.reflection_freq_axis, t.reflection_cosz_axis, t.reflection_coef_table,
        state.sky.equivalent_frequency, state.e_layer.solar_zenith_cos,
        "reflection coefficient: equivalent frequency", "kHz");
    state.lookups.reflection_coef = log_coef;
    // The table holds base-10 logarithms: an entry of -0.33 becomes a coefficient of about 0.468.
    state.lookups.reflection_coef = fp::power(10, log_coef, "reflection coefficient");
}

void ground_wave_lookup(ModelState& state, double distance) {
    load_model_table(state, TableLoad::ground_wave_axes);
    load_model_table(state, TableLoad::ground_wave_set, state.inputs.tx_ground);
    const ModelTables& t = state.tables;
    const double level = two_axis_lookup<double>(
        t.ground_wave_dist_axis, t.ground_wave_freq_axis, t.ground_wave_table, distance,
        state.inputs.freq_khz, "ground wave: distance", "km");
    // The table level stands for 1 kW; the power adds its decibels over that, 0 for 1 kW and 20
    // for 100 kW.
    state.lookups.ground_wave_db =
        level +
        10 * fp::natural_log(state.inputs.power_kw, "ground wave: radiated power") / std::log(10.0);
}

}  // namespace lf
