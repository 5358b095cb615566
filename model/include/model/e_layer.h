#pragma once

#include "model/model_state.h"

// The E layer at the path mid-point.
namespace lf {

// The sun's declination, in whole degrees, for the month answer 1 to 12; any
// other answer keeps the declination of the last valid month (0 before one).
void month_to_declination(ModelState& state);

// E-layer critical frequency and the reflection height of the operating
// frequency at the mid-point, for the caller's `local_time` (hours) at the
// caller's `longitude` (radians), and the solar zenith cosine there.
void ionosphere_height(ModelState& state, float local_time, float longitude);

}  // namespace lf
