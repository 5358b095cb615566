#include "model/sky_wave_hops.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <optional>
#include <vector>

#include "model/constants.h"
#include "model/load_model_table.h"
#include "platform/run_time_error.h"

namespace lf {
namespace {

constexpr double land = 2;

float wavelength_for(float freq_khz) { return static_cast<float>(light_speed / freq_khz / 1000); }

// One transmitter, one path and an E layer at a given height; the receiver,
// the mid-point and the transmitter stand on land unless a test says
// otherwise.
class SkyWaveTest : public ::testing::Test {
  protected:
    void SetUp() override { set_path(100, 100); }

    void set_path(float freq_khz, double reflection_height) {
        state.inputs.power_kw = 1;
        state.inputs.freq_khz = freq_khz;
        state.inputs.wavelength_km = wavelength_for(freq_khz);
        state.inputs.tx_ground = land;
        state.inputs.solar_epoch = 1;
        state.e_layer.reflection_height = reflection_height;
        state.e_layer.solar_zenith_cos = 0.5;
    }

    SkyWaveSettings point_path(double path_distance) const {
        return {path_distance, point_path_earth_radius, land, land, true};
    }

    ModelState state;
};

// --- Hop geometry ---------------------------------------------------------

TEST_F(SkyWaveTest, OneHopOverThousandKilometres) {
    state.sky.hop_distance = 1000;
    hop_geometry(state, point_path_earth_radius);
    EXPECT_NEAR(state.sky.elevation_angle, 0.166765, 0.0000005);
    EXPECT_NEAR(state.sky.elevation_angle * deg_per_rad, 9.55495, 0.000005);
    EXPECT_NEAR(state.sky.equivalent_frequency, 22.3752, 0.00005);
}

TEST_F(SkyWaveTest, BothHopsOfThousandKilometrePath) {
    sky_wave_hops(state, point_path(1000));

    EXPECT_NEAR(state.sky.sky_phase_hop1, 172.56, 0.005);
    EXPECT_EQ(state.sky.hop_n, 2);
    EXPECT_EQ(state.sky.hop_distance, 500);
    EXPECT_NEAR(state.sky.slant_path, 541.2269, 0.00005);
    EXPECT_NEAR(state.sky.elevation_angle * deg_per_rad, 20.8406, 0.00005);
    EXPECT_NEAR(state.sky.equivalent_frequency, 38.3133, 0.00005);
    EXPECT_NEAR(state.sky.sky_phase_hop2, 181.31, 0.005);
    EXPECT_EQ(state.sky.path_phase, state.sky.sky_phase_hop2);

    // Back from the antenna look-ups' degrees through the single-precision
    // degree: 0.3637365178 rad before, 0.3637365154 rad after.
    EXPECT_NEAR(state.sky.elevation_angle, 0.3637365154, 0.00000000005);

    EXPECT_GT(state.sky.sky_field_hop1, 0);
    EXPECT_GT(state.sky.sky_field_hop2, 0);
    EXPECT_GE(state.sky.ground_reflection_phase, -pi / 2);
    EXPECT_LE(state.sky.ground_reflection_phase, 3 * pi / 2);
}

TEST_F(SkyWaveTest, LongLowFrequencyHopIsReflectedAsFiveKilohertz) {
    set_path(20, 100);
    for (double hop_distance : {4000.0, 2000.0}) {
        state.sky.hop_distance = hop_distance;
        hop_geometry(state, point_path_earth_radius);
        // 20 kHz x cos(incidence) is 3.33 kHz over 4000 km, 3.14 over 2000.
        EXPECT_EQ(state.sky.equivalent_frequency, 5.0f) << hop_distance;
    }

    // The floor is the first point of the reflection table's frequency axis.
    sky_wave_hops(state, point_path(4000));
    EXPECT_EQ(state.sky.equivalent_frequency, 5.0f);
    EXPECT_GT(state.lookups.reflection_coef, 0);
}

// --- Path lengths and the tables' ranges ----------------------------------

struct PathCase {
    const char* name;
    double path_distance;
    float freq_khz;
    double reflection_height;
    std::optional<ErrorNumber> error;  // none: both hops are computed
    double failing_hop;                // hop count of the pass that stops
};

class SkyWavePathTest : public SkyWaveTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(SkyWavePathTest, ComputesOrStopsInTheRightPass) {
    const PathCase& c = GetParam();
    set_path(c.freq_khz, c.reflection_height);
    if (!c.error) {
        EXPECT_NO_THROW(sky_wave_hops(state, point_path(c.path_distance)));
        EXPECT_EQ(state.sky.hop_n, 2);
        EXPECT_GT(state.sky.sky_field_hop1, 0);
        EXPECT_GT(state.sky.sky_field_hop2, 0);
        return;
    }
    try {
        sky_wave_hops(state, point_path(c.path_distance));
        FAIL() << "expected run-time error " << static_cast<int>(*c.error);
    } catch (const RunTimeError& e) {
        EXPECT_EQ(e.number(), *c.error) << e.what();
        EXPECT_EQ(state.sky.hop_n, c.failing_hop);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Paths, SkyWavePathTest,
    ::testing::Values(
        // The second hop of 50 km is the first point of the focusing distances.
        PathCase{"shortest_path", 100, 100, 100, std::nullopt, 0},
        PathCase{"second_hop_below_focusing_table", 99.9, 100, 100,
                 ErrorNumber::subscript_out_of_range, 2},
        PathCase{"first_hop_below_focusing_table", 49.9, 100, 100,
                 ErrorNumber::subscript_out_of_range, 1},
        PathCase{"longest_path", 4000, 100, 100, std::nullopt, 0},
        PathCase{"beyond_longest_path", 4000.1, 100, 100, ErrorNumber::subscript_out_of_range, 1},
        // tan of a zero half angle divides the elevation formula.
        PathCase{"no_path", 0, 100, 100, ErrorNumber::division_by_zero, 1},
        // A high layer over a short path: 71.2 degrees, then 80.4 for the
        // second hop, above the antenna table.
        PathCase{"second_hop_too_steep", 100, 100, 150, ErrorNumber::subscript_out_of_range, 2},
        // 600 kHz meets the layer as 536.8 kHz, above the reflection table.
        PathCase{"equivalent_frequency_above_table", 100, 600, 100,
                 ErrorNumber::subscript_out_of_range, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Antenna factors and the tables left loaded ---------------------------

struct GroundCodes {
    const char* name;
    double tx_ground;
    double rx_ground;
    double solar_epoch;
    bool same_factor;
};

class AntennaSetTest : public SkyWaveTest, public ::testing::WithParamInterface<GroundCodes> {};

TEST_P(AntennaSetTest, ReceiverSetIsLoadedLast) {
    const GroundCodes& c = GetParam();
    state.inputs.tx_ground = c.tx_ground;
    state.inputs.solar_epoch = c.solar_epoch;
    sky_wave_hops(state, {1000, point_path_earth_radius, c.rx_ground, land, true});

    if (c.same_factor) {
        EXPECT_EQ(state.sky.tx_antenna_factor, state.sky.rx_antenna_factor);
    } else {
        EXPECT_NE(state.sky.tx_antenna_factor, state.sky.rx_antenna_factor);
    }

    ModelState fresh;
    load_model_table(fresh, TableLoad::antenna_set, c.rx_ground);
    load_model_table(fresh, TableLoad::reflection_set, c.solar_epoch);
    const ModelTables& left = state.tables;
    for (int r = 1; r <= 8; ++r) {
        for (int k = 1; k <= 13; ++k) {
            ASSERT_EQ(left.antenna_factor_table(k, r), fresh.tables.antenna_factor_table(k, r))
                << "elevation " << k << ", frequency " << r;
        }
    }
    for (int r = 1; r <= 11; ++r) {
        for (int k = 1; k <= 15; ++k) {
            ASSERT_EQ(left.reflection_coef_table(k, r), fresh.tables.reflection_coef_table(k, r))
                << "frequency " << k << ", zenith cosine " << r;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Grounds, AntennaSetTest,
                         ::testing::Values(GroundCodes{"sea_to_sea", 1, 1, 1, true},
                                           GroundCodes{"land_to_land", 2, 2, 2, true},
                                           GroundCodes{"dry_to_dry", 3, 3, 3, true},
                                           // Any code but 1 or 2 is dry ground, at either end.
                                           GroundCodes{"dry_to_code_four", 3, 4, 0, true},
                                           GroundCodes{"code_zero_to_dry", 0, 3, 4, true},
                                           GroundCodes{"sea_to_dry", 1, 3, 1, false},
                                           GroundCodes{"land_to_sea", 2, 1, 3, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Ground reflection at the mid-point -----------------------------------

struct Reflection {
    const char* name;
    double ground_code;
    float freq_khz;
    double elevation;  // rad
    bool grazing_rule;
    double coef;
    double phase;  // rad
    double tolerance;
};

class GroundReflectionTest : public SkyWaveTest,
                             public ::testing::WithParamInterface<Reflection> {};

TEST_P(GroundReflectionTest, MagnitudeAndPhaseLag) {
    const Reflection& c = GetParam();
    set_path(c.freq_khz, 100);
    state.sky.elevation_angle = c.elevation;
    mid_point_ground_reflection(state, c.ground_code, c.grazing_rule);
    EXPECT_NEAR(state.sky.ground_reflection_coef, c.coef, c.tolerance);
    EXPECT_NEAR(state.sky.ground_reflection_phase, c.phase, c.tolerance);
}

INSTANTIATE_TEST_SUITE_P(
    Grounds, GroundReflectionTest,
    ::testing::Values(
        Reflection{"sea_100_khz", 1, 100, 0.2, true, 0.99252, 0.00750, 0.000005},
        Reflection{"dry_ground_500_khz", 3, 500, 0.2, true, 0.21451, 1.63435, 0.000005},
        // Just below 0.02 as a single-precision value the grazing rule holds.
        Reflection{"grazing_land_rule_on", 2, 20, 0.0199999, true, 1, 0, 0},
        Reflection{"grazing_land_rule_off", 2, 20, 0.0199999, false, 0.41946, 1.80109, 0.000005},
        // 0.02 as a double lies above the single-precision threshold.
        Reflection{"just_above_grazing", 2, 20, 0.02, true, 0.4194555490, 1.801082268,
                   0.0000000005}),
    [](const auto& info) { return std::string(info.param.name); });

// The plane-wave reflection coefficient for vertical polarisation over a
// ground of complex relative permittivity epsilon - j x, x = 18000 sigma / f
// in MHz: the model gives its magnitude and its negated argument in
// -pi/2..3pi/2 (within the rounding of the model's pi).
TEST_F(SkyWaveTest, ReflectionAgreesWithComplexPermittivity) {
    struct Ground {
        double code;
        double permittivity;
        double conductivity;
    };
    const Ground grounds[] = {{1, 80, 5}, {2, 15, 0.002f}, {3, 15, 0.0005f}};
    for (const Ground& g : grounds) {
        for (float freq : {20.0f, 100.0f, 500.0f}) {
            for (double psi : {0.03, 0.3, 1.2}) {
                set_path(freq, 100);
                state.sky.elevation_angle = psi;
                mid_point_ground_reflection(state, g.code, true);

                const std::complex<double> n2(g.permittivity,
                                              -18000 * g.conductivity / (freq / 1000.0));
                const std::complex<double> root = std::sqrt(n2 - std::pow(std::cos(psi), 2));
                const std::complex<double> r =
                    (n2 * std::sin(psi) - root) / (n2 * std::sin(psi) + root);
                double lag = -std::arg(r);
                if (lag < -std::numbers::pi / 2) lag += 2 * std::numbers::pi;
                EXPECT_NEAR(state.sky.ground_reflection_coef, std::abs(r), 1e-12)
                    << "ground " << g.code << ", " << freq << " kHz, psi " << psi;
                EXPECT_NEAR(state.sky.ground_reflection_phase, lag, 1e-8)
                    << "ground " << g.code << ", " << freq << " kHz, psi " << psi;
            }
        }
    }
}

struct GroundSequence {
    const char* name;
    std::vector<double> codes;  // mid-point codes of successive computations
    double permittivity;
    double conductivity;
};

class MidPointGroundTest : public SkyWaveTest,
                           public ::testing::WithParamInterface<GroundSequence> {};

TEST_P(MidPointGroundTest, InvalidCodeKeepsLastConstants) {
    const GroundSequence& c = GetParam();
    state.sky.elevation_angle = 0.2;
    for (double code : c.codes) mid_point_ground_reflection(state, code, true);
    EXPECT_EQ(state.sky.mid_permittivity, c.permittivity);
    EXPECT_EQ(state.sky.mid_conductivity, c.conductivity);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, MidPointGroundTest,
    ::testing::Values(GroundSequence{"sea", {1}, 80, 5},
                      GroundSequence{"land", {2}, 15, 0.0020000000949949026},
                      GroundSequence{"dry_ground", {3}, 15, 0.0005000000237487257},
                      GroundSequence{"sea_then_four", {1, 4}, 80, 5},
                      GroundSequence{"land_then_zero", {2, 0}, 15, 0.0020000000949949026},
                      GroundSequence{"dry_sea_then_fraction", {3, 1, 2.5}, 80, 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SkyWaveTest, SeaConstantsServeALaterInvalidCode) {
    state.sky.elevation_angle = 0.2;
    mid_point_ground_reflection(state, 1, true);
    mid_point_ground_reflection(state, 4, true);
    EXPECT_NEAR(state.sky.ground_reflection_coef, 0.99252, 0.000005);
    EXPECT_NEAR(state.sky.ground_reflection_phase, 0.00750, 0.000005);
}

TEST_F(SkyWaveTest, GroundConstantsNeverSetStopTheSecondHop) {
    // Directly, above the grazing elevation or without the rule.
    for (bool rule : {true, false}) {
        ModelState fresh;
        fresh.inputs.freq_khz = 100;
        fresh.sky.elevation_angle = rule ? 0.2 : 0.0199999;
        try {
            mid_point_ground_reflection(fresh, 4, rule);
            FAIL() << "expected run-time error 5";
        } catch (const RunTimeError& e) {
            EXPECT_EQ(e.number(), ErrorNumber::invalid_operation) << e.what();
        }
    }

    // A grazing second hop under the rule needs no ground constants.
    ModelState grazing;
    grazing.inputs.freq_khz = 100;
    grazing.sky.elevation_angle = 0.0199999;
    EXPECT_NO_THROW(mid_point_ground_reflection(grazing, 0, true));
    EXPECT_EQ(grazing.sky.ground_reflection_coef, 1);

    // Through the whole step: the 1000 km path's second hop rises at 20.8
    // degrees.
    try {
        sky_wave_hops(state, {1000, point_path_earth_radius, land, 0, true});
        FAIL() << "expected run-time error 5";
    } catch (const RunTimeError& e) {
        EXPECT_EQ(e.number(), ErrorNumber::invalid_operation) << e.what();
        EXPECT_EQ(state.sky.hop_n, 2);
    }
}

// A 4000 km path under a layer at 75 km: the second hop leaves the ground at
// 0.01555 rad, which the point programs' rule reflects whole and the distance
// sweep computes.
TEST_F(SkyWaveTest, GrazingRuleFollowsTheSettings) {
    set_path(20, 75);
    sky_wave_hops(state, {4000, point_path_earth_radius, land, land, true});
    EXPECT_NEAR(state.sky.elevation_angle, 0.01554851825, 0.000000000005);
    EXPECT_EQ(state.sky.ground_reflection_coef, 1);
    EXPECT_EQ(state.sky.ground_reflection_phase, 0);
    const double whole = state.sky.sky_field_hop2;

    sky_wave_hops(state, {4000, point_path_earth_radius, land, land, false});
    EXPECT_NEAR(state.sky.ground_reflection_coef, 0.4582386238, 0.0000000005);
    EXPECT_NEAR(state.sky.ground_reflection_phase, 2.117222516, 0.0000000005);
    EXPECT_NEAR(state.sky.sky_field_hop2, whole * 0.4582386238, whole * 1e-9);
}

// --- Hop fields -----------------------------------------------------------

struct FieldCase {
    const char* name;
    double hop_n;
    double power_kw;
    double field;  // mV/m
};

class HopFieldTest : public SkyWaveTest, public ::testing::WithParamInterface<FieldCase> {};

// 600 km of sky path at 0.6 rad, layer coefficient 0.5, ground coefficient
// 0.8, focusing 2, antenna factors 1.5 and 0.5.
TEST_P(HopFieldTest, FieldOfEachHop) {
    const FieldCase& c = GetParam();
    state.inputs.power_kw = c.power_kw;
    state.sky.hop_n = c.hop_n;
    state.sky.slant_path = 600;
    state.sky.elevation_angle = 0.6;
    state.lookups.reflection_coef = 0.5;
    state.sky.ground_reflection_coef = 0.8;
    state.lookups.focus_factor = 2;
    state.sky.tx_antenna_factor = 1.5f;
    state.sky.rx_antenna_factor = 0.5f;
    hop_field(state);
    EXPECT_DOUBLE_EQ(state.sky.unit_field, 300 * std::sqrt(c.power_kw));
    EXPECT_NEAR(c.hop_n == 1 ? state.sky.sky_field_hop1 : state.sky.sky_field_hop2, c.field, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Hops, HopFieldTest,
                         ::testing::Values(FieldCase{"one_hop", 1, 1, 0.6190017111822588},
                                           FieldCase{"one_hop_four_kw", 1, 4, 1.2380034223645176},
                                           FieldCase{"two_hop", 2, 1, 0.12380034223645175},
                                           FieldCase{"two_hop_four_kw", 2, 4, 0.2476006844729035}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SkyWaveTest, NegativePowerStopsTheHopField) {
    state.inputs.power_kw = -1;
    state.sky.hop_n = 1;
    try {
        hop_field(state);
        FAIL() << "expected run-time error 5";
    } catch (const RunTimeError& e) {
        EXPECT_EQ(e.number(), ErrorNumber::invalid_operation) << e.what();
    }
}

}  // namespace
}  // namespace lf
