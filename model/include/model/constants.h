#pragma once

// Constants shared by the whole model. `pi` is the literal the programs have
// always used, not the full value of pi; `rad_per_deg` is held in single
// precision, so degrees turned into radians carry its rounding.
namespace lf {

inline constexpr double pi = 3.14159265;
inline constexpr double deg_per_rad = 180 / pi;
inline constexpr float rad_per_deg = static_cast<float>(pi / 180);

// Speed of light in km/s: 10 to the power 5 times 2.99792458.
inline constexpr double light_speed = 100000.0 * 2.99792458;

// Earth radius for ground ranges and mid-points, km.
inline constexpr double earth_radius = 6367;

// Effective earth radius of the hop geometry, km: the point-to-point programs
// take 8489.333 as a single-precision value, the distance sweep 8480.
inline constexpr double point_path_earth_radius = 8489.333f;
inline constexpr double range_sweep_earth_radius = 8480;

}  // namespace lf
