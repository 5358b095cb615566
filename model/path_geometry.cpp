#include "model/path_geometry.h"

#include <cmath>

#include "model/constants.h"
#include "platform/checked_arithmetic.h"

// Symbols: h is half the central angle of the path, so the mid-point lies at
// angular distance h from the transmitter along it. Latitudes and longitudes
// are radians inside both operations and degrees when they end. Stored
// single-precision values are read into doubles before they enter an
// expression, so every expression is evaluated in double precision.
namespace lf {
namespace {

// Mid-point latitude from its sine, in -pi/2..pi/2. The branch follows the sign
// of the sine itself, so the South Pole (cosine 0, quotient -0) stays south,
// and a sine of exactly 0 (a mid-point on the equator) needs no division.
void store_mid_latitude(PathGeometry& g) {
    g.mid_lat_cos = fp::square_root(1 - std::pow(g.mid_lat_sin, 2), "mid-point latitude cosine");
    if (g.mid_lat_sin == 0) {
        g.mid_lat = 0;
        return;
    }
    const double q = g.mid_lat_cos / g.mid_lat_sin;
    g.mid_lat =
        static_cast<float>(g.mid_lat_sin < 0 ? -pi / 2 - std::atan(q) : pi / 2 - std::atan(q));
}

// Cosine of the mid-point's longitude offset from the transmitter, from the
// stored single-precision mid-point latitude.
double mid_lon_offset_cosine(const PathGeometry& g, double tx_lat, double h) {
    const double mid_lat = g.mid_lat;
    const double numerator = std::cos(h) - std::sin(mid_lat) * std::sin(tx_lat);
    return fp::divide(fp::divide(numerator, std::cos(mid_lat), "mid-point longitude offset"),
                      std::cos(tx_lat), "mid-point longitude offset");
}

// The longitude offset from its cosine, in 0..pi.
double mid_lon_offset(PathGeometry& g) {
    g.mid_lon_offset_sin =
        fp::square_root(1 - std::pow(g.mid_lon_offset_cos, 2), "mid-point longitude offset sine");
    if (g.mid_lon_offset_cos == 0) return pi / 2;
    const double offset = std::atan(g.mid_lon_offset_sin / g.mid_lon_offset_cos);
    return g.mid_lon_offset_cos < 0 ? offset + pi : offset;
}

// Where the path does not tell the side (it runs along a meridian or over a
// pole), the mid-point takes the east side of a transmitter strictly between
// 0 and 180 degrees east, else the west side.
bool default_east_side(double tx_lon) { return tx_lon > 0 && tx_lon < pi; }

// The mid-point lies on the receiver's side: east when the receiver is less
// than half a turn east of the transmitter, west when less than half a turn
// west of it. Half a turn is taken as a longitude of 180 degrees is held (pi
// in single precision), so that ends 180 degrees apart count as half a turn
// apart and take the default side.
bool receiver_east_side(double tx_lon, double rx_lon) {
    constexpr double half_turn = static_cast<float>(pi);
    double d = rx_lon - tx_lon;
    if (d > half_turn) d -= 2 * half_turn;
    if (d <= -half_turn) d += 2 * half_turn;
    if (d > 0 && d < half_turn) return true;
    if (d < 0 && d > -half_turn) return false;
    return default_east_side(tx_lon);
}

// Applies the offset on its side and hands the mid-point over in degrees.
void store_mid_point(PathGeometry& g, double tx_lon, double offset, bool east) {
    g.mid_lon = static_cast<float>(east ? tx_lon + offset : tx_lon - offset);
    g.mid_lat = static_cast<float>(g.mid_lat * deg_per_rad);
    g.mid_lon = static_cast<float>(g.mid_lon * deg_per_rad);
}

}  // namespace

void great_circle_path(ModelState& state) {
    const double tx_lat = state.inputs.tx_lat;
    const double tx_lon = state.inputs.tx_lon;
    const double rx_lat = state.inputs.rx_lat;
    const double rx_lon = state.inputs.rx_lon;
    PathGeometry& g = state.geometry;

    g.lon_difference = static_cast<float>(std::fabs(tx_lon - rx_lon));
    if (g.lon_difference > pi) g.lon_difference = static_cast<float>(2 * pi - g.lon_difference);

    // Spherical law of cosines; rounding can carry the cosine just beyond 1,
    // where it is held at 1.
    g.central_angle_cos = std::sin(tx_lat) * std::sin(rx_lat) +
                          std::cos(tx_lat) * std::cos(rx_lat) * std::cos(double{g.lon_difference});
    if (std::fabs(g.central_angle_cos) > 1) {
        g.central_angle_cos = std::copysign(1.0, g.central_angle_cos);
    }
    g.central_angle_sin = std::sqrt(1 - std::pow(g.central_angle_cos, 2));
    if (g.central_angle_cos == 0) {
        g.central_angle = pi / 2;  // a quarter of the circumference
    } else {
        g.central_angle = std::atan(g.central_angle_sin / g.central_angle_cos);
        if (g.central_angle < 0) g.central_angle = g.central_angle + pi;
    }
    g.ground_range = g.central_angle * earth_radius;

    // b is the cosine of the initial bearing towards the receiver; coinciding
    // positions make it 0 / 0.
    const double h = g.central_angle / 2;
    const double b = fp::divide(std::sin(rx_lat) - std::sin(tx_lat) * std::cos(g.central_angle),
                                std::cos(tx_lat) * std::sin(g.central_angle),
                                "great-circle path: bearing to the receiver");
    g.mid_lat_sin = std::cos(h) * std::sin(tx_lat) + std::sin(h) * std::cos(tx_lat) * b;
    store_mid_latitude(g);

    g.mid_lon_offset_cos = mid_lon_offset_cosine(g, tx_lat, h);
    if (std::fabs(g.mid_lon_offset_cos) > 1) {
        g.mid_lon_offset_cos = std::copysign(1.0, g.mid_lon_offset_cos);
    }
    const double offset = mid_lon_offset(g);
    store_mid_point(g, tx_lon, offset, receiver_east_side(tx_lon, rx_lon));
}

void mid_point_by_azimuth(ModelState& state, double distance) {
    const double tx_lat = state.inputs.tx_lat;
    const double tx_lon = state.inputs.tx_lon;
    const double azimuth = state.inputs.azimuth;
    PathGeometry& g = state.geometry;

    g.path_angle = distance / earth_radius;
    const double h = g.path_angle / 2;
    g.mid_lat_sin =
        std::cos(h) * std::sin(tx_lat) + std::sin(h) * std::cos(tx_lat) * std::cos(azimuth);
    store_mid_latitude(g);

    // Over a pole rounding can carry the cosine just beyond -1 as well as 1.
    g.mid_lon_offset_cos = mid_lon_offset_cosine(g, tx_lat, h);
    if (g.mid_lon_offset_cos > 1) g.mid_lon_offset_cos = 1.0;
    if (g.mid_lon_offset_cos < -1) g.mid_lon_offset_cos = -1.0;
    const double offset = mid_lon_offset(g);

    // East of the transmitter on an azimuth towards the east, west on one
    // towards the west, the default side due north or south.
    const double east_component = std::sin(azimuth);
    const bool east = east_component != 0 ? east_component > 0 : default_east_side(tx_lon);
    store_mid_point(g, tx_lon, offset, east);
}

}  // namespace lf
