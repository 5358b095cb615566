#include "model/e_layer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "model/constants.h"
#include "model/model_state.h"

namespace lf {
namespace {

constexpr double not_given = std::numeric_limits<double>::quiet_NaN();

void expect_near_if_given(double actual, double expected, double tolerance, const char* what) {
    if (!std::isnan(expected)) {
        EXPECT_NEAR(actual, expected, tolerance) << what;
    }
}

// A program's state with the dialogue's answers and the mid-point in place.
class ELayerTest : public testing::Test {
  protected:
    void answer(float month, double solar_epoch, float std_meridian, float freq_khz) {
        state_.inputs.month = month;
        month_to_declination(state_);
        state_.inputs.solar_epoch = solar_epoch;
        state_.inputs.std_meridian = std_meridian;
        state_.inputs.freq_khz = freq_khz;
    }
    void mid_point(float lat, float lon) {
        state_.geometry.mid_lat = lat;
        state_.geometry.mid_lon = lon;
    }

    ModelState state_;
};

// The path 35, 139 to 35, 100 with the mid-point 36.605492, 158.5 in June at
// minimum solar activity, time zone of 135 east, 100 kHz, the time given at
// the receiver (100 east).
class WorkedCaseTest : public ELayerTest {
  protected:
    void SetUp() override {
        mid_point(36.605492f, 158.5f);
        answer(6, 1, 135, 100);
    }
    const float receiver_lon_ = static_cast<float>(100 * rad_per_deg);
};

struct NightMinimumCase {
    double solar_epoch;
    double sunspot_number, solar_flux, night_min_freq;
};

class NightMinimumTest : public ELayerTest, public testing::WithParamInterface<NightMinimumCase> {};

TEST_P(NightMinimumTest, FollowsTheSunspotNumber) {
    const NightMinimumCase& c = GetParam();
    mid_point(36.605492f, 158.5f);
    answer(6, c.solar_epoch, 135, 100);
    ionosphere_height(state_, 12, static_cast<float>(100 * rad_per_deg));
    EXPECT_EQ(state_.e_layer.sunspot_number, c.sunspot_number);
    EXPECT_NEAR(state_.e_layer.solar_flux, c.solar_flux, 0.005);
    EXPECT_NEAR(state_.e_layer.night_min_freq, c.night_min_freq, 0.005);
}

INSTANTIATE_TEST_SUITE_P(SolarEpochs, NightMinimumTest,
                         testing::Values(NightMinimumCase{1, 13, 46.99, 354.48},
                                         NightMinimumCase{2, 50, 94.11, 433.87},
                                         NightMinimumCase{3, 100, 145.85, 506.90},
                                         // No valid epoch answered since the start.
                                         NightMinimumCase{0, 0, 23, 306.26}));

TEST_F(ELayerTest, InvalidEpochKeepsTheLastSunspotNumber) {
    struct Step {
        double solar_epoch;
        double sunspot_number;
    };
    mid_point(36.605492f, 158.5f);
    const float lon = static_cast<float>(100 * rad_per_deg);
    for (const Step& s : {Step{4, 0}, Step{2, 50}, Step{0, 50}, Step{2.5, 50}, Step{3, 100},
                          Step{1, 13}, Step{-1, 13}}) {
        answer(6, s.solar_epoch, 135, 100);
        ionosphere_height(state_, 12, lon);
        EXPECT_EQ(state_.e_layer.sunspot_number, s.sunspot_number) << "epoch " << s.solar_epoch;
    }
}

TEST_F(ELayerTest, InvalidMonthKeepsTheLastDeclination) {
    struct Step {
        float month;
        double declination;
    };
    for (const Step& s :
         {Step{13, 0}, Step{1, -21}, Step{2, -13}, Step{3, -2}, Step{4, 10}, Step{5, 19},
          Step{6, 23}, Step{0, 23}, Step{13, 23}, Step{2.5f, 23}, Step{7, 22}, Step{8, 14},
          Step{9, 3}, Step{10, -8}, Step{11, -18}, Step{12, -23}, Step{-1, -23}}) {
        state_.inputs.month = s.month;
        month_to_declination(state_);
        EXPECT_EQ(state_.e_layer.sun_declination, s.declination) << "month " << s.month;
    }
}

// In December at 67 north the sun stays on the horizon at noon: the noon
// frequency is held at 350 kHz, below the night minimum of either epoch.
TEST_F(ELayerTest, NoonFrequencyIsHeldAt350) {
    struct Case {
        double solar_epoch;
        double night_min_freq, noon_layer_depth, layer_depth, reflection_height;
    };
    for (const Case& c :
         {Case{3, 506.90, 9.0135, 17.2022, 83.2729}, Case{1, 354.48, 9.9668, 17.5107, 83.0753}}) {
        mid_point(67, 0);
        answer(12, c.solar_epoch, 0, 100);
        ionosphere_height(state_, 11, 0);
        const ELayer& e = state_.e_layer;
        EXPECT_EQ(e.noon_critical_freq, 350.0f) << "epoch " << c.solar_epoch;
        EXPECT_NEAR(e.night_min_freq, c.night_min_freq, 0.005);
        EXPECT_NEAR(e.noon_layer_depth, c.noon_layer_depth, 0.00005);
        EXPECT_NEAR(e.layer_depth, c.layer_depth, 0.00005);
        EXPECT_NEAR(e.reflection_height, c.reflection_height, 0.00005);
    }
}

// Beyond 90 degrees the noon zenith angle is taken as 89; 89 to 90 stay.
TEST_F(ELayerTest, NoonZenithAngleBeyond90BecomesEightyNine) {
    struct Case {
        float lat;
        float month;
        float noon_zenith_angle;
        double noon_zenith_factor;
    };
    for (const Case& c : {Case{67, 12, 90, 3.1788e-10}, Case{-67, 6, 90, 3.1788e-10},
                          Case{66.5f, 12, 89.5f, 0.00338073}, Case{70, 12, 89, 0.00776652}}) {
        mid_point(c.lat, 0);
        answer(c.month, 1, 0, 100);
        ionosphere_height(state_, 12, 0);
        EXPECT_EQ(state_.e_layer.noon_zenith_angle, c.noon_zenith_angle) << "lat " << c.lat;
        EXPECT_NEAR(state_.e_layer.noon_zenith_factor, c.noon_zenith_factor,
                    c.noon_zenith_factor * 1e-4)
            << "lat " << c.lat;
    }
}

// |lat| below 32 takes the low-latitude season and latitude coefficients;
// |lat| of 12 or less the larger zenith exponent.
TEST_F(ELayerTest, LatitudeBandsOfTheCoefficients) {
    struct Case {
        float lat;
        double season_exponent, latitude_base, latitude_slope, latitude_factor;
        double zenith_exponent;
    };
    for (const Case& c : {Case{32, -0.3055436, 92, 35, 121.681683, 1.2f},
                          Case{-32, -0.3055436, 92, 35, 121.681683, 1.2f},
                          Case{31.99f, -0.3015701, 23, 116, 121.384307, 1.2f},
                          Case{-31.99f, -0.3015701, 23, 116, 121.384307, 1.2f},
                          Case{12, -0.0519566, 23, 116, 136.465122, 1.31f},
                          Case{-12, -0.0519566, 23, 116, 136.465122, 1.31f},
                          Case{12.01f, -0.0520263, 23, 116, 136.460911, 1.2f}}) {
        mid_point(c.lat, 0);
        answer(3, 1, 0, 100);
        ionosphere_height(state_, 12, 0);
        const ELayer& e = state_.e_layer;
        EXPECT_NEAR(e.season_exponent, c.season_exponent, 5e-8) << "lat " << c.lat;
        EXPECT_EQ(e.latitude_base, c.latitude_base) << "lat " << c.lat;
        EXPECT_EQ(e.latitude_slope, c.latitude_slope) << "lat " << c.lat;
        EXPECT_NEAR(e.latitude_factor, c.latitude_factor, 5e-7) << "lat " << c.lat;
        EXPECT_EQ(e.zenith_exponent, c.zenith_exponent) << "lat " << c.lat;
    }
}

// Local times whose zenith angle comes out exactly 73 or 90 degrees, and
// their neighbouring single-precision times. 73 takes the daytime factor,
// 90 the night-time one.
TEST_F(WorkedCaseTest, ZenithFactorBranchesAt73And90Degrees) {
    struct Case {
        float std_meridian;
        float local_time;
        float chi;
        double zenith_factor;
        double zenith_correction;  // only where the sunset reduction applies
    };
    for (const Case& c : {Case{135, 16.126066207885742f, 72.9999771118164f, 0.2286247, not_given},
                          Case{135, 16.126068115234375f, 73.0f, 0.2286243, not_given},
                          Case{135, 16.126070022583008f, 73.0000228881836f, 0.2293931, 0.0491014},
                          Case{136, 17.725284576416016f, 89.99999237060547f, 0.0422964, 4.109101},
                          Case{136, 17.72528648376465f, 90.0f, 0.0425402, not_given},
                          Case{136, 17.72528839111328f, 90.0000228881836f, 0.0425399, not_given}}) {
        state_.inputs.std_meridian = c.std_meridian;
        ionosphere_height(state_, c.local_time, receiver_lon_);
        const ELayer& e = state_.e_layer;
        ASSERT_EQ(e.solar_zenith_angle, c.chi) << "T " << c.local_time;
        EXPECT_NEAR(e.zenith_factor, c.zenith_factor, 5e-8) << "T " << c.local_time;
        expect_near_if_given(e.zenith_correction, c.zenith_correction, 5e-7, "zenith correction");
    }
}

struct WorkedCase {
    float local_time;
    float freq_khz;
    double mid_local_time, solar_zenith_cos, chi, zenith_factor, critical_freq, layer_depth,
        reflection_height;
};

// Half a unit of the last digit given of each kind of figure.
struct Tolerances {
    double cosine, angle, factor, figure;
};

void expect_worked_case(const ELayer& e, const WorkedCase& c, const Tolerances& t) {
    expect_near_if_given(e.solar_zenith_cos, c.solar_zenith_cos, t.cosine, "solar zenith cosine");
    expect_near_if_given(e.solar_zenith_angle, c.chi, t.angle, "chi");
    expect_near_if_given(e.zenith_factor, c.zenith_factor, t.factor, "zenith factor");
    expect_near_if_given(e.e_layer_critical_freq, c.critical_freq, t.figure, "foE");
    expect_near_if_given(e.layer_depth, c.layer_depth, t.figure, "ym");
    expect_near_if_given(e.reflection_height, c.reflection_height, t.figure, "h");
}

// The hour angle at the mid-point comes from the time in the zone of the
// standard meridian and the mid-point longitude.
class WorkedCaseAtZoneTimeTest : public WorkedCaseTest,
                                 public testing::WithParamInterface<WorkedCase> {};

TEST_P(WorkedCaseAtZoneTimeTest, Figures) {
    const WorkedCase& c = GetParam();
    state_.inputs.freq_khz = c.freq_khz;
    ionosphere_height(state_, c.local_time, receiver_lon_);
    const ELayer& e = state_.e_layer;
    // The mid-point local time is still the caller's time moved by the
    // longitude difference to the mid-point.
    EXPECT_NEAR(e.mid_local_time, c.mid_local_time, 0.005);
    expect_worked_case(e, c, {5e-8, 5e-6, 5e-8, 5e-5});
}

INSTANTIATE_TEST_SUITE_P(
    LocalTimes, WorkedCaseAtZoneTimeTest,
    testing::Values(
        WorkedCase{12, 100, 15.90, 0.9106504, 24.40461, 0.8937623, 3070.3916, 29.42027, 71.01412},
        WorkedCase{0, 100, 3.90, -0.4446631, 116.40179, 0.0000262, 354.4849, 10.0, 91.36223},
        WorkedCase{15, 100, 18.90, 0.5038179, 59.74709, 0.4392667, 2570.8120, 25.84800, 74.60848},
        WorkedCase{17, 100, 20.90, 0.1237707, 82.89023, 0.0933720, 1745.5908, 19.94720, 80.57383},
        WorkedCase{18, 100, 21.90, -0.0616598, 93.53509, 0.0158097, 1119.7452, 15.47205, 85.16276},
        WorkedCase{18, 500, 21.90, -0.0616598, 93.53509, 0.0158097, 1119.7452, 15.47205, 88.39699},
        WorkedCase{18, 1200, 21.90, -0.0616598, 93.53509, 0.0158097, 1119.7452, 15.47205, 100}));

// Given the mid-point local time in place of the zone time, the hour angle is
// the one of the time at the mid-point, and the rest of the chain gives the
// figures of that reading.
class WorkedCaseAtMidPointTimeTest : public WorkedCaseTest,
                                     public testing::WithParamInterface<WorkedCase> {};

TEST_P(WorkedCaseAtMidPointTimeTest, Figures) {
    const WorkedCase& c = GetParam();
    state_.inputs.freq_khz = c.freq_khz;
    const float mid_point_time = static_cast<float>(
        c.local_time - (receiver_lon_ * deg_per_rad - state_.geometry.mid_lon) / 15);
    EXPECT_NEAR(mid_point_time, c.mid_local_time, 0.005);
    ionosphere_height(state_, mid_point_time, receiver_lon_);
    expect_worked_case(state_.e_layer, c, {5e-5, 0.005, 5e-5, 0.005});
}

INSTANTIATE_TEST_SUITE_P(
    LocalTimes, WorkedCaseAtMidPointTimeTest,
    testing::Values(WorkedCase{12, 100, 15.90, 0.3358, 70.38, not_given, not_given, 23.74, 76.73},
                    WorkedCase{0, 100, 3.90, not_given, 82.52, 0.0975, not_given, not_given, 80.44},
                    WorkedCase{15, 100, 18.90, not_given, 102.22, 0.0014, 609.55, 11.82, 89.08},
                    WorkedCase{18, 100, 21.90, not_given, 119.92, not_given, 354.48, 10, 91.36},
                    WorkedCase{18, 500, 21.90, not_given, 119.92, not_given, 354.48, 10, 100}));

// A frequency equal to foE is not reflected below 100 km; the next lower
// single-precision frequency is.
TEST_F(WorkedCaseTest, ReflectionHeightAtTheCriticalFrequency) {
    struct Case {
        float freq_khz;
        double reflection_height;
    };
    for (const Case& c : {Case{1119.7452392578125f, 100}, Case{1119.7451171875f, 98.537854}}) {
        state_.inputs.freq_khz = c.freq_khz;
        ionosphere_height(state_, 18, receiver_lon_);
        ASSERT_EQ(state_.e_layer.e_layer_critical_freq, 1119.7452392578125f);
        EXPECT_NEAR(state_.e_layer.reflection_height, c.reflection_height, 5e-7)
            << "f " << c.freq_khz;
    }
}

}  // namespace
}  // namespace lf
