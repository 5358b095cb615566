#include "model/e_layer.h"

#include <array>
#include <cmath>

#include "model/constants.h"
#include "platform/checked_arithmetic.h"

// Symbols of the E-layer model (critical frequency foE = 1000 (A B C D)^1/4):
//   R sunspot number, F solar flux, fn night minimum of foE (kHz),
//   A solar activity factor, N season angle, m its exponent, B season factor,
//   X, Y latitude coefficients, C latitude factor, p zenith exponent,
//   Z noon zenith angle, Dn its factor, fa foE with B = D = 1, fnoon noon foE,
//   Tm mid-point local time, chi solar zenith angle, dchi its reduction
//   between 73 and 90 degrees, D zenith factor, Hn noon layer depth, ym layer
//   depth, h reflection height.
// Angles are degrees and go into sine and cosine times `rad_per_deg`. Literals
// written with a decimal point are single-precision values (`f`).
namespace lf {
namespace {

// Cosine and sine of an angle in degrees.
double cos_deg(double degrees) { return std::cos(degrees * rad_per_deg); }
double sin_deg(double degrees) { return std::sin(degrees * rad_per_deg); }

// foE-like frequency from the product of its factors, kHz.
double critical_frequency(double factor_product, const char* what) {
    return 1000 * fp::power(factor_product, 0.25f, what);
}

}  // namespace

void month_to_declination(ModelState& state) {
    static constexpr std::array<int, 12> declinations = {-21, -13, -2, 10, 19,  23,
                                                         22,  14,  3,  -8, -18, -23};
    const float month = state.inputs.month;
    for (int m = 1; m <= 12; ++m) {
        if (month == m) state.e_layer.sun_declination = declinations[m - 1];
    }
}

void ionosphere_height(ModelState& state, float local_time, float longitude) {
    const PathInputs& in = state.inputs;
    ELayer& e = state.e_layer;
    const double lat = state.geometry.mid_lat;
    const double mid_lon = state.geometry.mid_lon;
    const double delta = e.sun_declination;

    if (in.solar_epoch == 1) e.sunspot_number = 13;
    if (in.solar_epoch == 2) e.sunspot_number = 50;
    if (in.solar_epoch == 3) e.sunspot_number = 100;
    const double R = e.sunspot_number;

    e.solar_flux = R + 46 - 23 * std::exp(-0.05f * R);
    const double F = e.solar_flux;
    e.night_min_freq = static_cast<float>(
        critical_frequency(0.004f * std::pow(1 + 0.021f * F, 2), "E layer: night minimum"));
    const double fn = e.night_min_freq;
    e.solar_activity_factor = 1 + 0.0094f * (F - 66);
    const double A = e.solar_activity_factor;

    // Season factor B = cos(N)^m.
    e.season_angle = static_cast<float>(std::fabs(lat - delta) < 80 ? lat - delta : 80);
    const bool low_latitude = std::fabs(lat) < 32;
    e.season_exponent = static_cast<float>(low_latitude ? 1.92f * cos_deg(lat) + -1.93f
                                                        : 0.11f - 0.49f * cos_deg(lat));
    e.season_factor =
        fp::power(cos_deg(e.season_angle), e.season_exponent, "E layer: season factor");
    const double B = e.season_factor;

    // Latitude factor C = X + Y cos(lat).
    e.latitude_base = low_latitude ? 23 : 92;
    e.latitude_slope = low_latitude ? 116 : 35;
    e.latitude_factor = e.latitude_base + e.latitude_slope * cos_deg(lat);
    const double C = e.latitude_factor;

    e.zenith_exponent = std::fabs(lat) <= 12 ? 1.31f : 1.2f;
    const double p = e.zenith_exponent;

    // Noon: the zenith angle is held just short of 90 degrees.
    e.noon_zenith_angle = static_cast<float>(std::fabs(lat - delta));
    if (e.noon_zenith_angle > 90) e.noon_zenith_angle = 89;
    e.noon_zenith_factor = static_cast<float>(
        fp::power(cos_deg(e.noon_zenith_angle), p, "E layer: noon zenith factor"));
    e.peak_critical_freq =
        static_cast<float>(critical_frequency(A * C, "E layer: peak critical frequency"));
    e.noon_critical_freq = static_cast<float>(
        critical_frequency(A * B * C * e.noon_zenith_factor, "E layer: noon critical frequency"));
    if (e.noon_critical_freq < 350) e.noon_critical_freq = 350;
    const double fa = e.peak_critical_freq;
    const double fnoon = e.noon_critical_freq;

    // Solar zenith angle at the mid-point. The caller's local time T is the
    // standard time of the zone of `std_meridian`, so the sun's hour angle at
    // the mid-point follows from T, that meridian and the mid-point longitude.
    const double T = local_time;
    e.mid_local_time = static_cast<float>(T - (longitude * deg_per_rad - mid_lon) / 15);
    const double H = pi - (15 * T - in.std_meridian + mid_lon) * rad_per_deg;
    e.solar_zenith_cos =
        sin_deg(lat) * sin_deg(delta) + cos_deg(lat) * cos_deg(delta) * std::cos(H);
    if (std::fabs(e.solar_zenith_cos) > 1)
        e.solar_zenith_cos = std::copysign(1.0, e.solar_zenith_cos);
    e.solar_zenith_sin = std::sqrt(1 - std::pow(e.solar_zenith_cos, 2));
    if (e.solar_zenith_cos == 0) {
        e.solar_zenith_angle = 90;  // sun on the horizon
    } else {
        e.solar_zenith_angle =
            static_cast<float>(std::atan(e.solar_zenith_sin / e.solar_zenith_cos));
        if (e.solar_zenith_cos < 0)
            e.solar_zenith_angle = static_cast<float>(e.solar_zenith_angle + pi);
        e.solar_zenith_angle = static_cast<float>(e.solar_zenith_angle * deg_per_rad);
    }
    const double chi = e.solar_zenith_angle;

    // Zenith factor: cos(chi)^p by day, reduced towards sunset, and an
    // exponential decay at night.
    if (chi <= 73) {
        e.zenith_factor = static_cast<float>(fp::power(cos_deg(chi), p, "E layer: zenith factor"));
    } else if (chi < 90) {
        e.zenith_correction = static_cast<float>(6.27f * std::pow(10, -13) * std::pow(chi - 50, 8));
        e.zenith_factor = static_cast<float>(
            fp::power(cos_deg(chi - e.zenith_correction), p, "E layer: zenith factor"));
    } else {
        e.zenith_factor = static_cast<float>(std::pow(0.072f, p) * std::exp(25.2f - 0.28f * chi));
    }
    const double D = e.zenith_factor;

    e.e_layer_critical_freq =
        static_cast<float>(critical_frequency(A * B * C * D, "E layer: critical frequency"));
    if (e.e_layer_critical_freq < e.night_min_freq) e.e_layer_critical_freq = e.night_min_freq;
    const double foE = e.e_layer_critical_freq;

    // Layer depth: 10 km at the night minimum, the noon depth at noon.
    e.noon_layer_depth = 30 - fp::divide(20 * (fa - fnoon), fa - fn, "E layer: noon layer depth");
    const double Hn = e.noon_layer_depth;
    e.layer_depth = Hn - fp::divide((Hn - 10) * (fnoon - foE), fnoon - fn, "E layer: layer depth");

    const double freq = in.freq_khz;
    if (freq < foE) {
        e.reflection_height = 100 - e.layer_depth * fp::square_root(1 - (freq - 10) / foE,
                                                                    "E layer: reflection height");
    } else {
        e.reflection_height = 100;
    }
}

}  // namespace lf
