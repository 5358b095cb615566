#pragma once

#include "model/model_state.h"

// The phasor sum of the ground wave (the phase reference), the one-hop wave at
// its path phase and the two-hop wave at its path phase plus the phase of its
// ground reflection: the resultant in mV/m and dB(uV/m) and its phase
// relative to the ground wave, in radians 0..2 pi.
namespace lf {

// The ground wave's level in dB(uV/m) as a field in mV/m.
void ground_wave_field(ModelState& state);

void field_combination(ModelState& state);

}  // namespace lf
