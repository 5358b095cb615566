#pragma once

#include "model/model_state.h"

// The four look-ups of the model's tables, each over `two_axis_lookup`. The
// focusing, antenna and reflection look-ups read the tables as the caller
// loaded them; the ground-wave look-up loads its own first.
namespace lf {

// Focusing factor of one hop at `hop_distance` km and the operating frequency.
void focus_factor_lookup(ModelState& state, double hop_distance);

// Antenna and ground factor at the sky wave's elevation (in degrees while the
// look-up runs) and the operating frequency, from the loaded antenna set.
void antenna_factor_lookup(ModelState& state);

// Ionospheric reflection coefficient at the equivalent frequency and the solar
// zenith cosine; the table holds log10 of it, so it is interpolated
// geometrically.
void reflection_coef_lookup(ModelState& state);

// Ground-wave level in dB(uV/m) at `distance` km over the transmitter's
// ground, raised by 10 log10 of the radiated power in kW.
void ground_wave_lookup(ModelState& state, double distance);

}  // namespace lf
