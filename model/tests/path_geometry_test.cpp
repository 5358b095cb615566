#include "model/path_geometry.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <utility>

#include "model/constants.h"
#include "model/model_state.h"
#include "platform/run_time_error.h"

namespace lf {
namespace {

constexpr double not_given = std::numeric_limits<double>::quiet_NaN();

// Positions as typed in degrees, converted the way the dialogue does: degrees
// times the single-precision radians-per-degree, stored single.
float to_radians(double degrees) { return static_cast<float>(degrees * rad_per_deg); }

ModelState path_state(double tx_lat, double tx_lon, double rx_lat, double rx_lon) {
    ModelState state;
    state.inputs.tx_lat = to_radians(tx_lat);
    state.inputs.tx_lon = to_radians(tx_lon);
    state.inputs.rx_lat = to_radians(rx_lat);
    state.inputs.rx_lon = to_radians(rx_lon);
    return state;
}

ModelState azimuth_state(double tx_lat, double tx_lon, double azimuth) {
    ModelState state;
    state.inputs.tx_lat = to_radians(tx_lat);
    state.inputs.tx_lon = to_radians(tx_lon);
    state.inputs.azimuth = azimuth * rad_per_deg;
    return state;
}

// Mid-points are shown with two decimals, ground ranges in km with two.
constexpr double two_decimals = 0.005;

struct GreatCircleCase {
    const char* name;
    double tx_lat, tx_lon, rx_lat, rx_lon;
    double ground_range;  // km, or not_given
    double mid_lat, mid_lon;
};

class GreatCirclePathTest : public testing::TestWithParam<GreatCircleCase> {};

TEST_P(GreatCirclePathTest, GroundRangeAndMidPoint) {
    const GreatCircleCase& c = GetParam();
    ModelState state = path_state(c.tx_lat, c.tx_lon, c.rx_lat, c.rx_lon);
    great_circle_path(state);
    if (!std::isnan(c.ground_range)) {
        EXPECT_NEAR(state.geometry.ground_range, c.ground_range, two_decimals);
    }
    EXPECT_NEAR(state.geometry.mid_lat, c.mid_lat, two_decimals);
    EXPECT_NEAR(state.geometry.mid_lon, c.mid_lon, two_decimals);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, GreatCirclePathTest,
    testing::Values(
        // The mid-point lies between the ends, on the receiver's side.
        GreatCircleCase{"ReceiverWestOfEasternTransmitter", 35, 139, 35, 100, 3526.89, 36.61,
                        119.50},
        GreatCircleCase{"ShortPathWestward", 35, 139, 35, 130, 818.98, 35.08, 134.50},
        GreatCircleCase{"ReceiverEastOfWesternTransmitter", 40, -75, 51.5, -0.1, 5684.09, 52.20,
                        -42.08},
        GreatCircleCase{"SouthWestward", 52, 5, 48, 2, 493.35, 50.01, 3.44},
        GreatCircleCase{"ShortPathEastward", 10, 20, 10, 20.5, 54.72, 10.00, 20.25},
        // A longitude difference over 180 degrees folds the short way round.
        GreatCircleCase{"AcrossTheDateLine", 10, -179, 10, 179, 218.87, 10.00, -180.00},
        GreatCircleCase{"SameSpanAtGreenwich", 10, 0, 10, 2, 218.87, 10.00, 1.00},
        // Near a pole the offset from the transmitter exceeds a quarter turn.
        GreatCircleCase{"NearTheNorthPole", 82, 20, 80, -170, 1992.67, 88.73, 156.56},
        GreatCircleCase{"OverTheNorthPole", 85, 0, 75, 180, 2222.50, 85.00, -180.00},
        // Ends 180 degrees apart in longitude take the default side, whichever
        // of them lies at 180.
        GreatCircleCase{"OverThePoleFrom180", 85, 180, 75, 0, 2222.50, 85.00, 0.00},
        // Along a meridian the mid-point stays on it.
        GreatCircleCase{"AlongAMeridian", -70, 5, -63, 5, 777.88, -66.50, 5.00},
        // Mid-points on the equator.
        GreatCircleCase{"AcrossTheEquator", 10, 30, -10, 40, 2482.30, 0.00, 35.00},
        GreatCircleCase{"AlongTheEquator", 0, 10, 0, 20, 1111.25, 0.00, 15.00}),
    [](const testing::TestParamInfo<GreatCircleCase>& info) { return info.param.name; });

TEST(GreatCirclePath, MidPointOnTheEquatorHasLatitudeExactlyZero) {
    for (const auto& [rx_lat, rx_lon, tx_lat, tx_lon] :
         {std::array<double, 4>{-10, 40, 10, 30}, std::array<double, 4>{0, 20, 0, 10}}) {
        ModelState state = path_state(tx_lat, tx_lon, rx_lat, rx_lon);
        great_circle_path(state);
        EXPECT_EQ(state.geometry.mid_lat_sin, 0.0) << tx_lat << ", " << tx_lon;
        EXPECT_EQ(state.geometry.mid_lat, 0.0f) << tx_lat << ", " << tx_lon;
    }
}

TEST(GreatCirclePath, MidPointAtTheSouthPole) {
    ModelState state = path_state(-80, 0, -80, 180);
    great_circle_path(state);
    EXPECT_NEAR(state.geometry.ground_range, 2222.50, two_decimals);
    EXPECT_NEAR(state.geometry.mid_lat, -90.00, two_decimals);
}

// Rounding carries the longitude-offset cosine just beyond 1 along a meridian
// and just beyond -1 over a pole; it is held at 1 or -1 with its sign, so the
// mid-point stays on the meridian or lands on the opposite one.
TEST(GreatCirclePath, OffsetCosineBeyondOneIsHeldAtOneWithItsSign) {
    struct Case {
        double tx_lat, tx_lon, rx_lat, rx_lon;
        double offset_cos;
    };
    for (const Case& c : {Case{-70, 5, -63, 5, 1.0}, Case{85, 0, 75, 180, -1.0}}) {
        ModelState state = path_state(c.tx_lat, c.tx_lon, c.rx_lat, c.rx_lon);
        great_circle_path(state);
        EXPECT_EQ(state.geometry.mid_lon_offset_cos, c.offset_cos) << c.tx_lat << ", " << c.tx_lon;
        EXPECT_EQ(state.geometry.mid_lon_offset_sin, 0.0) << c.tx_lat << ", " << c.tx_lon;
    }
}

TEST(GreatCirclePath, CoincidingEndsFailAsAnInvalidOperation) {
    // 9, 30 makes the central-angle cosine round beyond 1; the others give 1.
    for (const auto& [lat, lon] :
         {std::pair{35.0, 139.0}, std::pair{9.0, 30.0}, std::pair{0.0, 0.0}}) {
        ModelState state = path_state(lat, lon, lat, lon);
        try {
            great_circle_path(state);
            ADD_FAILURE() << "no error for " << lat << ", " << lon;
        } catch (const RunTimeError& error) {
            EXPECT_EQ(error.number(), ErrorNumber::invalid_operation) << lat << ", " << lon;
        }
    }
}

struct AzimuthCase {
    const char* name;
    double tx_lat, tx_lon, azimuth, distance;
    double mid_lat, mid_lon;
};

class MidPointByAzimuthTest : public testing::TestWithParam<AzimuthCase> {};

TEST_P(MidPointByAzimuthTest, MidPoint) {
    const AzimuthCase& c = GetParam();
    ModelState state = azimuth_state(c.tx_lat, c.tx_lon, c.azimuth);
    mid_point_by_azimuth(state, c.distance);
    EXPECT_NEAR(state.geometry.mid_lat, c.mid_lat, two_decimals);
    EXPECT_NEAR(state.geometry.mid_lon, c.mid_lon, two_decimals);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, MidPointByAzimuthTest,
    testing::Values(AzimuthCase{"WestFromEasternTransmitter", 35, 139, 270, 1000, 34.88, 133.51},
                    AzimuthCase{"EastFromEasternTransmitter", 35, 139, 90, 1000, 34.88, 144.49},
                    AzimuthCase{"North", 35, 139, 0, 1000, 39.50, 139.00},
                    AzimuthCase{"EastFromWesternTransmitter", 35, -80, 90, 1000, 34.88, -74.51},
                    AzimuthCase{"WestFromWesternTransmitter", 35, -80, 270, 1000, 34.88, -85.49},
                    // Due north or south the side follows the transmitter's hemisphere.
                    AzimuthCase{"OverTheNorthPoleFromTheEast", 80, 20, 0, 3500, 84.25, 200.00},
                    AzimuthCase{"OverTheNorthPoleFromTheWest", 80, -80, 0, 3500, 84.25, -260.00},
                    AzimuthCase{"OverTheSouthPole", -80, 20, 180, 3500, -84.25, 200.00},
                    AzimuthCase{"NorthNearTheSouthPole", -80, 5, 0, 1000, -75.50, 5.00},
                    AzimuthCase{"NoDistanceOnTheEquator", 0, 10, 90, 0, 0.00, 10.00}),
    [](const testing::TestParamInfo<AzimuthCase>& info) { return info.param.name; });

TEST(MidPointByAzimuth, OffsetCosineBeyondOneIsHeldAtOneWithItsSign) {
    struct Case {
        double tx_lat, tx_lon, azimuth, distance;
        double offset_cos;
    };
    for (const Case& c : {Case{-80, 5, 0, 1000, 1.0}, Case{80, 20, 0, 3500, -1.0},
                          Case{-80, 20, 180, 3500, -1.0}}) {
        ModelState state = azimuth_state(c.tx_lat, c.tx_lon, c.azimuth);
        mid_point_by_azimuth(state, c.distance);
        EXPECT_EQ(state.geometry.mid_lon_offset_cos, c.offset_cos) << c.tx_lat << ", " << c.tx_lon;
        EXPECT_EQ(state.geometry.mid_lon_offset_sin, 0.0) << c.tx_lat << ", " << c.tx_lon;
    }
}

TEST(MidPointByAzimuth, ZeroDistanceFromTheEquatorHasLatitudeExactlyZero) {
    ModelState state = azimuth_state(0, 10, 90);
    mid_point_by_azimuth(state, 0);
    EXPECT_EQ(state.geometry.mid_lat_sin, 0.0);
    EXPECT_EQ(state.geometry.mid_lat, 0.0f);
}

}  // namespace
}  // namespace lf
