#pragma once

#include "model/model_state.h"

// The one-hop and the two-hop E-layer sky waves.
namespace lf {

// What the programs choose for the sky-wave step.
struct SkyWaveSettings {
    double path_distance;           // km: the whole path the hops divide
    double effective_earth_radius;  // km
    double receiver_ground_code;    // the receiver's antenna-factor set
    double mid_point_ground_code;   // the ground constants at the mid-point
    bool grazing_rule;              // a second hop at grazing elevation is reflected whole
};

// Field (mV/m) and path phase (degrees) of the one-hop and the two-hop wave
// and the phase of the two-hop wave's ground reflection, for the reflection
// height and solar zenith cosine that `ionosphere_height` left.
void sky_wave_hops(ModelState& state, const SkyWaveSettings& settings);

// Sky path, elevation, incidence angle and equivalent frequency of one hop of
// `hop_distance` km.
void hop_geometry(ModelState& state, double effective_earth_radius);

// Magnitude and phase lag of the plane-wave reflection coefficient for
// vertical polarisation over the mid-point ground, at the hop's elevation.
void mid_point_ground_reflection(ModelState& state, double mid_point_ground_code,
                                 bool grazing_rule);

// Field of the current hop from its geometry and factors.
void hop_field(ModelState& state);

}  // namespace lf
