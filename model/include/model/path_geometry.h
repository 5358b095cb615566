#pragma once

#include "model/model_state.h"

// The radio path on a spherical earth of radius 6367 km.
namespace lf {

// Ground range between the transmitter and the receiver (`inputs.tx_*`,
// `inputs.rx_*`, radians) and the path mid-point, in degrees.
void great_circle_path(ModelState& state);

// Mid-point of the great-circle path of `distance` km that leaves the
// transmitter on `inputs.azimuth`, in degrees.
void mid_point_by_azimuth(ModelState& state, double distance);

}  // namespace lf
