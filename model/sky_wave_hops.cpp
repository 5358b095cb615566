#include "model/sky_wave_hops.h"

#include <cmath>

#include "model/constants.h"
#include "model/load_model_table.h"
#include "model/table_lookups.h"
#include "platform/checked_arithmetic.h"

// Symbols: R effective earth radius, h reflection height, theta half the
// central angle of one hop, psi the elevation of the hop's ray at the ground.
// Over the mid-point ground: epsilon relative permittivity, sigma
// conductivity (S/m), x the loss term 18000 sigma / f(MHz), so that the ground
// has the complex relative permittivity n^2 = epsilon - j x.
namespace lf {

void hop_geometry(ModelState& state, double effective_earth_radius) {
    SkyWave& s = state.sky;
    const double R = effective_earth_radius;
    const double h = state.e_layer.reflection_height;
    const double theta = s.hop_distance / 2 / R;

    s.slant_path = 2 * std::sqrt(R * R + std::pow(R + h, 2) - 2 * R * (R + h) * std::cos(theta));
    s.elevation_angle =
        std::atan(fp::divide(1, std::tan(theta), "hop geometry: elevation") -
                  fp::divide(R / (R + h), std::sin(theta), "hop geometry: elevation"));
    s.incidence_angle = static_cast<float>((pi / 2 - theta) - s.elevation_angle);
    // The wave meets the layer obliquely; it is reflected like a wave of the
    // normal-incidence component of its frequency, never taken below 5 kHz.
    s.equivalent_frequency = static_cast<float>(static_cast<double>(state.inputs.freq_khz) *
                                                std::cos(double{s.incidence_angle}));
    if (s.equivalent_frequency < 5) s.equivalent_frequency = 5;
}

void mid_point_ground_reflection(ModelState& state, double mid_point_ground_code,
                                 bool grazing_rule) {
    SkyWave& s = state.sky;
    const double psi = s.elevation_angle;
    if (grazing_rule && psi < 0.02f) {
        s.ground_reflection_coef = 1;
        s.ground_reflection_phase = 0;
        return;
    }

    // Sea water, land, dry ground; any other code keeps the last constants.
    if (mid_point_ground_code == 1) {
        s.mid_permittivity = 80;
        s.mid_conductivity = 5;
    } else if (mid_point_ground_code == 2) {
        s.mid_permittivity = 15;
        s.mid_conductivity = 0.002f;
    } else if (mid_point_ground_code == 3) {
        s.mid_permittivity = 15;
        s.mid_conductivity = 0.0005f;
    }
    const double epsilon = s.mid_permittivity;
    const double sigma = s.mid_conductivity;

    const double cos2 = std::pow(std::cos(psi), 2);
    s.mid_loss_term = ((18000 * sigma) / state.inputs.freq_khz) * 1000;
    const double x = s.mid_loss_term;
    s.mid_root_modulus = std::sqrt(std::pow(epsilon - cos2, 2) + x * x);
    s.mid_root_angle = -std::atan(fp::divide(x, epsilon - cos2, "ground reflection: root angle"));
    s.mid_loss_sine = fp::divide(x, std::sqrt(std::pow(epsilon, 2) + std::pow(x, 2)),
                                 "ground reflection: loss sine");
    const double A = s.mid_root_modulus;
    const double phi = s.mid_root_angle;
    const double sine = s.mid_loss_sine;

    const double K = std::pow(epsilon, 2) + std::pow(x, 2);
    const double beta = std::atan(sine / std::sqrt(1 - sine * sine));
    const double sin_psi = std::sin(psi);
    const double sin2 = std::pow(sin_psi, 2);
    s.ground_reflection_coef =
        std::sqrt(std::pow(A, 2) + std::pow(K, 2) * std::pow(sin_psi, 4) -
                  2 * A * K * sin2 * std::cos(phi + 2 * beta)) /
        (A + K * sin2 + 2 * std::sqrt(A) * std::sqrt(K) * sin_psi * std::cos(phi / 2 + beta));

    // Phase lag, between -pi/2 and 3pi/2.
    const double gamma = std::atan(x / epsilon) + phi / 2;
    const double N = sin_psi * std::sin(gamma);
    const double P = A - K * sin2;
    const double Q = 2 * std::sqrt(A) * std::sqrt(K) * sin_psi * std::sin(gamma);
    if (K * sin2 - A == 0) {
        s.ground_reflection_phase = N == 0 ? 0 : (N > 0 ? pi / 2 : -pi / 2);
    } else if (P > 0) {
        s.ground_reflection_phase = pi - std::atan(Q / P);
    } else {
        s.ground_reflection_phase = -std::atan(Q / P);
    }
}

void hop_field(ModelState& state) {
    SkyWave& s = state.sky;
    const LookupResults& l = state.lookups;
    s.unit_field = 300 * fp::square_root(state.inputs.power_kw, "sky wave: radiated power");
    const double cos_psi = std::cos(s.elevation_angle);
    const double focus = l.focus_factor;
    const double tx = s.tx_antenna_factor;
    const double rx = s.rx_antenna_factor;
    if (s.hop_n == 1) {
        s.sky_field_hop1 =
            2 * s.unit_field / s.slant_path * cos_psi * l.reflection_coef * focus * tx * rx;
    } else {
        // Reflected twice by the layer and once by the ground, over twice the
        // slant path.
        s.sky_field_hop2 = 2 * s.unit_field / s.slant_path / 2 * cos_psi * l.reflection_coef *
                           l.reflection_coef * s.ground_reflection_coef * focus * tx * rx;
    }
}

void sky_wave_hops(ModelState& state, const SkyWaveSettings& settings) {
    SkyWave& s = state.sky;
    const PathInputs& in = state.inputs;
    for (int hop = 1; hop <= 2; ++hop) {
        s.hop_n = hop;
        s.hop_distance = settings.path_distance / s.hop_n;
        hop_geometry(state, settings.effective_earth_radius);

        // Phase of the extra sky path over the ground distance, 0..360 degrees.
        const double extra_path = s.hop_n * (s.slant_path - s.hop_distance);
        const double wavelengths = extra_path / in.wavelength_km;
        s.path_phase = static_cast<float>((wavelengths - std::floor(wavelengths)) * 360);
        (hop == 1 ? s.sky_phase_hop1 : s.sky_phase_hop2) = s.path_phase;

        load_model_table(state, TableLoad::focusing_axes);
        load_model_table(state, TableLoad::focusing_table);
        focus_factor_lookup(state, s.hop_distance);

        // The antenna look-ups take the elevation in degrees.
        s.elevation_angle = s.elevation_angle * deg_per_rad;
        load_model_table(state, TableLoad::antenna_axis);
        load_model_table(state, TableLoad::antenna_set, in.tx_ground);
        antenna_factor_lookup(state);
        s.tx_antenna_factor = static_cast<float>(state.lookups.antenna_factor);
        load_model_table(state, TableLoad::antenna_set, settings.receiver_ground_code);
        antenna_factor_lookup(state);
        s.rx_antenna_factor = static_cast<float>(state.lookups.antenna_factor);

        load_model_table(state, TableLoad::reflection_cosine_axis);
        load_model_table(state, TableLoad::reflection_freq_axis);
        load_model_table(state, TableLoad::reflection_set, in.solar_epoch);
        reflection_coef_lookup(state);
        s.elevation_angle = s.elevation_angle * rad_per_deg;

        if (hop == 2) {
            mid_point_ground_reflection(state, settings.mid_point_ground_code,
                                        settings.grazing_rule);
        }
        hop_field(state);
    }
}

}  // namespace lf
