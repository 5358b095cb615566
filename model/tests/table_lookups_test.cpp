#include "model/table_lookups.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "model/load_model_table.h"
#include "model/model_state.h"
#include "platform/run_time_error.h"

namespace lf {
namespace {

// The focusing, antenna and reflection look-ups read the tables as loaded; the
// fixture loads their axes, the tests load the sets they need.
class LoadedTables : public ::testing::Test {
  protected:
    LoadedTables() {
        load_model_table(state, TableLoad::focusing_axes);
        load_model_table(state, TableLoad::focusing_table);
        load_model_table(state, TableLoad::antenna_axis);
        load_model_table(state, TableLoad::reflection_cosine_axis);
        load_model_table(state, TableLoad::reflection_freq_axis);
    }
    ModelState state;
};

template <typename Call>
void expect_run_time_error(Call call, ErrorNumber expected) {
    try {
        call();
        ADD_FAILURE() << "no run-time error";
    } catch (const RunTimeError& error) {
        EXPECT_EQ(error.number(), expected) << error.cause();
    }
}

// ---------------------------------------------------------------------------
// Focusing factor: single-precision column values and result.

struct FocusCase {
    std::string name;
    double hop_distance;
    float freq_khz;
    float expected;
};

class FocusFactor : public LoadedTables, public ::testing::WithParamInterface<FocusCase> {};

TEST_P(FocusFactor, InterpolatesDistanceThenFrequency) {
    const FocusCase& c = GetParam();
    state.inputs.freq_khz = c.freq_khz;
    focus_factor_lookup(state, c.hop_distance);
    EXPECT_EQ(state.lookups.focus_factor, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    TableLookups, FocusFactor,
    ::testing::Values(
        // 150 kHz: 1.41 between 1.32 and 1.50; 200 kHz: 1.415 between 1.32 and 1.51.
        FocusCase{"BothBetweenGridPoints", 1100, 175, 1.4125f},
        FocusCase{"BothOnGridPoints", 1000, 150, 1.32f},
        // A double distance of exactly 400 km equals the single axis entry.
        FocusCase{"DistanceOnSingleAxisEntry", 400, 100, 1.06f},
        FocusCase{"DistanceBetweenFrequencyOnGrid", 1300, 200, 1.625f},
        FocusCase{"DistanceOnGridFrequencyBetween", 1500, 175, 1.865f},
        // The 20 and 50 kHz columns are 1.2045 and 1.205, each rounded to single
        // before the frequency step; from unrounded columns the result would be
        // one single-precision step lower (1.20469999).
        FocusCase{"ColumnValuesRoundedToSingle", 810, 32, 1.20470011f},
        FocusCase{"ShortestHop", 50, 20, 1.0f}, FocusCase{"LongestHop", 4000, 300, 2.89f},
        // Frequencies off the axis take the nearer end column.
        FocusCase{"TenKilohertzReadsTwentyKilohertzColumn", 1500, 10, 1.58f},
        FocusCase{"JustBelowTwentyKilohertzReadsTwentyKilohertzColumn", 1500, 19.9f, 1.58f},
        FocusCase{"SixHundredKilohertzReadsFiveHundredKilohertzColumn", 1500, 600, 1.90f}),
    [](const auto& info) { return info.param.name; });

class FocusFactorOutsideDistances : public LoadedTables,
                                    public ::testing::WithParamInterface<double> {};

TEST_P(FocusFactorOutsideDistances, StopsWithSubscriptOutOfRange) {
    state.inputs.freq_khz = 100;
    expect_run_time_error([&] { focus_factor_lookup(state, GetParam()); },
                          ErrorNumber::subscript_out_of_range);
}

// 40 km: the second hop of an 80 km path.
INSTANTIATE_TEST_SUITE_P(TableLookups, FocusFactorOutsideDistances,
                         ::testing::Values(40.0, 49.999, 4000.001, 4500.0));

// ---------------------------------------------------------------------------
// Antenna factor over the descending elevation axis, from the set the caller
// loaded.

struct AntennaCase {
    std::string name;
    double ground_code;
    double elevation_deg;
    float freq_khz;
    double expected;
};

class AntennaFactor : public LoadedTables, public ::testing::WithParamInterface<AntennaCase> {};

TEST_P(AntennaFactor, InterpolatesElevationThenFrequency) {
    const AntennaCase& c = GetParam();
    load_model_table(state, TableLoad::antenna_set, c.ground_code);
    state.sky.elevation_angle = c.elevation_deg;
    state.inputs.freq_khz = c.freq_khz;
    antenna_factor_lookup(state);
    EXPECT_NEAR(state.lookups.antenna_factor, c.expected, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    TableLookups, AntennaFactor,
    ::testing::Values(
        // Between 15 (0.95) and 10 degrees (0.92): the 10 degree row weighs 0.6.
        AntennaCase{"BetweenFifteenAndTenDegrees", 2, 12, 20, 0.932},
        // 50 kHz gives 0.89, 100 kHz 0.798.
        AntennaCase{"ElevationAndFrequencyBetween", 2, 12, 75, 0.844},
        AntennaCase{"HalfWayBelowTheHorizon", 2, -6.25, 20, 0.25},
        AntennaCase{"HighestElevationIsFirstRow", 2, 80, 100, 0.81},
        AntennaCase{"LowestElevationIsLastRow", 2, -7.5, 500, 0.00004},
        AntennaCase{"HorizonOnGrid", 2, 0, 300, 0.16}, AntennaCase{"SeaWaterSet", 1, 0, 300, 0.636},
        AntennaCase{"DryGroundSet", 3, 0, 300, 0.09},
        AntennaCase{"TenKilohertzReadsTwentyKilohertzColumn", 2, 5, 10, 0.83},
        AntennaCase{"JustBelowTwentyKilohertzReadsTwentyKilohertzColumn", 2, 5, 19.9f, 0.83},
        AntennaCase{"SixHundredKilohertzReadsFiveHundredKilohertzColumn", 2, 5, 600, 0.5}),
    [](const auto& info) { return info.param.name; });

class AntennaFactorOutsideElevations : public LoadedTables,
                                       public ::testing::WithParamInterface<double> {};

TEST_P(AntennaFactorOutsideElevations, StopsWithSubscriptOutOfRange) {
    load_model_table(state, TableLoad::antenna_set, 1);
    state.sky.elevation_angle = GetParam();
    state.inputs.freq_khz = 100;
    expect_run_time_error([&] { antenna_factor_lookup(state); },
                          ErrorNumber::subscript_out_of_range);
}

INSTANTIATE_TEST_SUITE_P(TableLookups, AntennaFactorOutsideElevations,
                         ::testing::Values(80.5, 90.0, -8.0));

// ---------------------------------------------------------------------------
// Reflection coefficient: the table holds log10 of it, so between grid points
// it is interpolated geometrically.

struct ReflectionCase {
    std::string name;
    double solar_epoch;
    float equivalent_frequency;
    double solar_zenith_cos;
    double expected;
    double tolerance;
};

class ReflectionCoefficient : public LoadedTables,
                              public ::testing::WithParamInterface<ReflectionCase> {};

TEST_P(ReflectionCoefficient, RaisesTenToTheInterpolatedLog) {
    const ReflectionCase& c = GetParam();
    load_model_table(state, TableLoad::reflection_set, c.solar_epoch);
    state.sky.equivalent_frequency = c.equivalent_frequency;
    state.e_layer.solar_zenith_cos = c.solar_zenith_cos;
    reflection_coef_lookup(state);
    EXPECT_NEAR(state.lookups.reflection_coef, c.expected, c.tolerance);
}

INSTANTIATE_TEST_SUITE_P(
    TableLookups, ReflectionCoefficient,
    ::testing::Values(
        // -2 at 20 kHz and -2.9 at 30 kHz give 10^-2.45, not the mean 0.00563 of
        // the two coefficients.
        ReflectionCase{"GeometricBetweenFrequencies", 1, 25, 1, 0.0035481, 5e-8},
        ReflectionCase{"BothOnGridPoints", 1, 5, -1, 0.46774, 5e-6},
        ReflectionCase{"CosineOnInnerGridPoint", 1, 100, 0.707, 0.00501187, 5e-9},
        // Cosine 0: -0.675, cosine 0.2: -0.835, so -0.755 at 0.1.
        ReflectionCase{"BothBetweenGridPoints", 1, 25, 0.1, 0.17579236, 5e-9},
        ReflectionCase{"MediumSet", 2, 5, -1, 0.50118723, 5e-9},
        ReflectionCase{"MaximumSetHighestFrequencyOverheadSun", 3, 500, 1, 0.00022908677, 5e-12}),
    [](const auto& info) { return info.param.name; });

class ReflectionOutsideFrequencies : public LoadedTables,
                                     public ::testing::WithParamInterface<float> {};

TEST_P(ReflectionOutsideFrequencies, StopsWithSubscriptOutOfRange) {
    load_model_table(state, TableLoad::reflection_set, 1);
    state.sky.equivalent_frequency = GetParam();
    state.e_layer.solar_zenith_cos = 0.5;
    expect_run_time_error([&] { reflection_coef_lookup(state); },
                          ErrorNumber::subscript_out_of_range);
}

INSTANTIATE_TEST_SUITE_P(TableLookups, ReflectionOutsideFrequencies,
                         ::testing::Values(4.9f, 500.5f, 600.0f));

// ---------------------------------------------------------------------------
// Ground wave: the look-up loads its own axes and the set of tx_ground, then
// adds 10 log10 of the power in kW to the level for 1 kW.

struct GroundWaveCase {
    std::string name;
    double tx_ground;
    double power_kw;
    double distance;
    float freq_khz;
    double expected;
};

class GroundWave : public ::testing::TestWithParam<GroundWaveCase> {};

TEST_P(GroundWave, InterpolatesTheSetOfTheTransmitterGround) {
    const GroundWaveCase& c = GetParam();
    ModelState state;
    // Another set is in the table beforehand: the look-up must load its own.
    load_model_table(state, TableLoad::ground_wave_set, c.tx_ground == 1 ? 2 : 1);
    state.inputs.tx_ground = c.tx_ground;
    state.inputs.power_kw = c.power_kw;
    state.inputs.freq_khz = c.freq_khz;
    ground_wave_lookup(state, c.distance);
    EXPECT_NEAR(state.lookups.ground_wave_db, c.expected, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    TableLookups, GroundWave,
    ::testing::Values(
        // Between 27.5 at 2000 km and 13 at 3000 km.
        GroundWaveCase{"SeaWaterBetweenDistances", 1, 1, 2500, 20, 20.25},
        GroundWaveCase{"TenKilowatts", 1, 10, 2500, 20, 30.25},
        GroundWaveCase{"HalfAKilowatt", 1, 0.5, 2500, 20, 17.2397000434},
        GroundWaveCase{"LongestDistanceOnGrid", 1, 1, 4000, 20, -1},
        GroundWaveCase{"ShortestDistanceOnGrid", 2, 1, 50, 500, 65},
        // 1000 km: 42 between 20 and 40 kHz; 1200 km: 39.4.
        GroundWaveCase{"LandBothBetween", 2, 1, 1100, 30, 40.7},
        GroundWaveCase{"DryGround", 3, 1, 1000, 500, -63},
        GroundWaveCase{"UnansweredGroundCodeReadsDryGround", 0, 1, 1000, 500, -63},
        // Below the frequency axis the 20 kHz column, above it the 500 kHz column.
        GroundWaveCase{"JustBelowTwentyKilohertzReadsTwentyKilohertzColumn", 2, 10, 1000, 19.9f,
                       53.5},
        GroundWaveCase{"TenKilohertzReadsTwentyKilohertzColumn", 2, 1, 1000, 10, 43.5},
        GroundWaveCase{"SixHundredKilohertzReadsFiveHundredKilohertzColumn", 2, 1, 1000, 600, -28}),
    [](const auto& info) { return info.param.name; });

struct GroundWaveFailure {
    std::string name;
    double power_kw;
    double distance;
    ErrorNumber expected;
};

class GroundWaveFailures : public ::testing::TestWithParam<GroundWaveFailure> {};

TEST_P(GroundWaveFailures, StopTheProgram) {
    const GroundWaveFailure& c = GetParam();
    ModelState state;
    state.inputs.tx_ground = 1;
    state.inputs.power_kw = c.power_kw;
    state.inputs.freq_khz = 100;
    expect_run_time_error([&] { ground_wave_lookup(state, c.distance); }, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    TableLookups, GroundWaveFailures,
    ::testing::Values(
        GroundWaveFailure{"BelowShortestDistance", 1, 49, ErrorNumber::subscript_out_of_range},
        GroundWaveFailure{"BeyondLongestDistance", 1, 4000.5, ErrorNumber::subscript_out_of_range},
        GroundWaveFailure{"ZeroPower", 0, 1000, ErrorNumber::division_by_zero},
        GroundWaveFailure{"NegativePower", -1, 1000, ErrorNumber::invalid_operation}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace lf
