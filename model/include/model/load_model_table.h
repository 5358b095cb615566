#pragma once

#include "model/model_state.h"

// Loading an axis or a table set from the built-in text. Every load positions
// the reader and parses its items afresh: nothing is cached between loads.
namespace lf {

enum class TableLoad {
    focusing_axes,           // factor_freq_axis, then focus_dist_axis
    focusing_table,          // focus_factor_table
    antenna_axis,            // antenna_elev_axis
    antenna_set,             // antenna_factor_table of a ground code
    reflection_cosine_axis,  // reflection_cosz_axis
    reflection_freq_axis,    // reflection_freq_axis
    reflection_set,          // reflection_coef_table of a solar epoch code
    ground_wave_axes,        // ground_wave_freq_axis, then ground_wave_dist_axis
    ground_wave_set,         // ground_wave_table of a ground code
};

// `code` selects the set of the three set loads: a ground code (1 sea water,
// 2 land, anything else dry ground) or a solar epoch code (2 medium, 3 maximum,
// anything else minimum). The other loads ignore it.
void load_model_table(ModelState& state, TableLoad load, double code = 0);

}  // namespace lf
