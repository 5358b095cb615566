#include "model/field_combination.h"

#include <gtest/gtest.h>

#include <cmath>

#include "model/constants.h"
#include "platform/run_time_error.h"

namespace lf {
namespace {

// 60 dB(uV/m) as a field: 1 mV/m through the single-precision 0.001.
constexpr double one_mvm = 1.0000000474974513;

// Half a unit in the tenth significant digit of `value`.
double ten_digits(double value) {
    if (value == 0) return 0;
    return 5 * std::pow(10.0, std::floor(std::log10(std::fabs(value))) - 10);
}

struct Waves {
    double ground_wave_db;
    double hop1;        // mV/m
    float phase1;       // degrees
    double hop2;        // mV/m
    float phase2;       // degrees
    double reflection;  // ground reflection phase of the two-hop wave, rad
};

void combine(ModelState& state, const Waves& w) {
    state.lookups.ground_wave_db = w.ground_wave_db;
    state.sky.sky_field_hop1 = w.hop1;
    state.sky.sky_phase_hop1 = w.phase1;
    state.sky.sky_field_hop2 = w.hop2;
    state.sky.sky_phase_hop2 = w.phase2;
    state.sky.ground_reflection_phase = w.reflection;
    field_combination(state);
}

TEST(GroundWaveFieldTest, LevelToMillivoltsPerMetre) {
    ModelState state;
    state.lookups.ground_wave_db = 60;
    ground_wave_field(state);
    EXPECT_DOUBLE_EQ(state.combination.ground_wave_mvm, one_mvm);
    state.lookups.ground_wave_db = 0;
    ground_wave_field(state);
    EXPECT_DOUBLE_EQ(state.combination.ground_wave_mvm, 0.0010000000474974513);
}

// --- Phasor sums ------------------------------------------------------------

struct Sum {
    const char* name;
    Waves waves;
    double partial_field;
    double partial_phase;
    double total_field_mvm;
    double phase_increment;
    double total_field_db;
    double total_phase;
};

class PhasorSumTest : public ::testing::TestWithParam<Sum> {};

TEST_P(PhasorSumTest, FieldAndPhaseOfTheResultant) {
    const Sum& c = GetParam();
    ModelState state;
    combine(state, c.waves);
    const Combination& r = state.combination;
    EXPECT_NEAR(r.partial_field, c.partial_field, ten_digits(c.partial_field));
    EXPECT_NEAR(r.partial_phase, c.partial_phase, ten_digits(c.partial_phase));
    EXPECT_NEAR(r.total_field_mvm, c.total_field_mvm, ten_digits(c.total_field_mvm));
    EXPECT_NEAR(r.phase_increment, c.phase_increment, ten_digits(c.phase_increment));
    EXPECT_NEAR(r.total_field_db, c.total_field_db, ten_digits(c.total_field_db));
    EXPECT_NEAR(r.total_phase, c.total_phase, ten_digits(c.total_phase));
}

// Where a sky wave outweighs what it is added to from the back half-plane,
// the phase lies in the second or third quadrant: a one-hop wave of twice the
// ground wave in antiphase turns the resultant to pi, and a two-hop wave added
// in antiphase on top doubles it instead of cancelling it.
INSTANTIATE_TEST_SUITE_P(
    Combinations, PhasorSumTest,
    ::testing::Values(
        Sum{"ground_wave_alone", {60, 0, 0, 0, 0, 0}, one_mvm, 0, one_mvm, 0, 60.00000041256, 0},
        Sum{"one_hop_in_quadrature",
            {60, one_mvm, 90, 0, 0, 0},
            1.414213598636,
            0.7853981852531,
            1.414213598636,
            0,
            63.01030017936,
            0.7853981852531},
        Sum{"two_hop_carries_past_full_turn",
            {60, one_mvm, 90, 1, 0, 0},
            1.414213598636,
            0.7853981852531,
            2.236068002128,
            5.961434841156,
            66.98970013903,
            0.463647544384},
        Sum{"one_hop_outweighs_in_antiphase",
            {60, 2 * one_mvm, 180, 0, 0, 0},
            one_mvm,
            3.141592824846,
            one_mvm,
            0,
            60.00000041256,
            3.141592741013},
        Sum{"both_hops_in_antiphase",
            {60, 2 * one_mvm, 180, 1, 180, 0},
            one_mvm,
            3.141592824846,
            2.000000047497,
            6.283185482025,
            66.02060011956,
            3.141592741013},
        Sum{"one_hop_second_quadrant",
            {60, 2 * one_mvm, 135, 0, 0, 0},
            1.473625822479,
            1.855720456927,
            1.473625822479,
            0,
            63.36774446202,
            1.85572040081},
        Sum{"one_hop_third_quadrant",
            {60, 2 * one_mvm, 225, 0, 0, 0},
            1.473625761469,
            4.427464767374,
            1.473625761469,
            0,
            63.36774410242,
            4.427464962006},
        Sum{"two_hop_outweighs_in_antiphase",
            {60, 0, 0, 2, 180, 0},
            one_mvm,
            0,
            0.9999999525026,
            3.141592741013,
            59.99999958744,
            3.141592741013},
        Sum{"two_hop_second_quadrant",
            {60, 0, 0, 2, 135, 0},
            one_mvm,
            0,
            1.473625739135,
            1.85572040081,
            63.36774397077,
            1.85572040081},
        Sum{"two_hop_third_quadrant",
            {60, 0, 0, 2, 225, 0},
            one_mvm,
            0,
            1.473625678125,
            4.427464962006,
            63.36774361117,
            4.427464962006},
        // The two-hop wave's ground reflection turns it behind a partial sum
        // in the fourth quadrant.
        Sum{"reflected_two_hop_behind_partial",
            {54, 0.3, 250, 1.2, 30, 1.9},
            0.4881997619035,
            5.667591364115,
            0.7160985812864,
            2.969447135925,
            57.09945626631,
            2.353852987289},
        // Partial and increment phases adding up to 6.5 rad, reduced by one turn.
        Sum{"sum_of_six_and_a_half",
            {60, 0.5, 100, 0.3, 200, 1.114987},
            1.037473807083,
            0.4945301295886,
            0.9023396272723,
            6.005469799042,
            59.10740060646,
            0.2168146967888}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FieldCombinationTest, PhasesAreLeftInRadians) {
    ModelState state;
    combine(state, {60, one_mvm, 90, 1, 180, 0});
    EXPECT_EQ(state.sky.sky_phase_hop1, 1.5707963705062866f);
    EXPECT_EQ(state.sky.sky_phase_hop2, 3.1415927410125732f);
}

// --- Sines carried beyond 1 by rounding -------------------------------------

// A wave of nearly the other's strength, 0.0005 degrees off antiphase: the
// sine of the sum's phase comes out beyond 1 in magnitude. It is held at
// 0.99999 with its sign, and the in-phase part, 1e-9 mV/m either side of
// zero, picks the quadrant.
struct Clamp {
    const char* name;
    int hop;              // the wave that nearly cancels: 1 or 2
    double field_factor;  // its field over the ground wave's
    float phase;          // degrees
    double sine;
    double phase_of_sum;  // partial_phase or phase_increment
    double total_phase;
};

class SineClampTest : public ::testing::TestWithParam<Clamp> {};

TEST_P(SineClampTest, HeldInsideOneWithItsSign) {
    const Clamp& c = GetParam();
    ModelState state;
    const double field = one_mvm * c.field_factor;
    if (c.hop == 1) {
        combine(state, {60, field, c.phase, 0, 0, 0});
        EXPECT_EQ(state.combination.partial_sine, c.sine);
        EXPECT_NEAR(state.combination.partial_phase, c.phase_of_sum, ten_digits(c.phase_of_sum));
    } else {
        combine(state, {60, 0, 0, field, c.phase, 0});
        EXPECT_EQ(state.combination.increment_sine, c.sine);
        EXPECT_NEAR(state.combination.phase_increment, c.phase_of_sum, ten_digits(c.phase_of_sum));
    }
    EXPECT_NEAR(state.combination.total_phase, c.total_phase, ten_digits(c.total_phase));
}

constexpr double held = 0.9999899864196777;  // 0.99999 in single precision
constexpr float off_antiphase = 179.99949645996094f;

INSTANTIATE_TEST_SUITE_P(
    Clamps, SineClampTest,
    ::testing::Values(Clamp{"one_hop_above_one", 1, 1 - 1e-9, off_antiphase, held, 1.566321151483,
                            1.566321134567},
                      Clamp{"one_hop_below_minus_one", 1, 1 - 1e-9, -off_antiphase, -held,
                            4.716864148517, 4.716864109039},
                      Clamp{"one_hop_above_one_behind", 1, 1 + 1e-9, off_antiphase, held,
                            1.575271498517, 1.575271487236},
                      Clamp{"one_hop_below_minus_one_behind", 1, 1 + 1e-9, -off_antiphase, -held,
                            4.707913801483, 4.70791387558},
                      Clamp{"two_hop_above_one", 2, 1 - 1e-9, off_antiphase, held, 1.566321134567,
                            1.566321134567},
                      Clamp{"two_hop_below_minus_one", 2, 1 - 1e-9, -off_antiphase, -held,
                            4.716864109039, 4.716864109039},
                      Clamp{"two_hop_above_one_behind", 2, 1 + 1e-9, off_antiphase, held,
                            1.575271487236, 1.575271487236},
                      Clamp{"two_hop_below_minus_one_behind", 2, 1 + 1e-9, -off_antiphase, -held,
                            4.70791387558, 4.70791387558}),
    [](const auto& info) { return std::string(info.param.name); });

// A two-hop wave a quarter turn from a ground wave 1e-9 of its strength: the
// sine is exactly 1 or -1, its cosine 0, and the phase a quarter turn without
// a division.
TEST(FieldCombinationTest, SineOfExactlyOneGivesQuarterTurn) {
    struct QuarterTurn {
        double reflection;
        double sine;
        float phase_increment;
    };
    for (const QuarterTurn& q : {QuarterTurn{pi / 2, 1, 1.5707963705062866f},
                                 QuarterTurn{-pi / 2, -1, 4.71238899230957f}}) {
        ModelState state;
        ASSERT_NO_THROW(combine(state, {-120, 0, 0, 1, 0, q.reflection}));
        EXPECT_EQ(state.combination.increment_sine, q.sine);
        EXPECT_EQ(state.combination.increment_cosine, 0);
        EXPECT_EQ(state.combination.phase_increment, q.phase_increment);
        EXPECT_EQ(state.combination.total_phase, q.phase_increment);
    }
}

// --- Complete cancellation --------------------------------------------------

struct Cancellation {
    const char* name;
    Waves waves;
    ErrorNumber error;
};

class CancellationTest : public ::testing::TestWithParam<Cancellation> {};

TEST_P(CancellationTest, NoFieldLeftStops) {
    const Cancellation& c = GetParam();
    ModelState state;
    try {
        combine(state, c.waves);
        FAIL() << "expected run-time error " << static_cast<int>(c.error);
    } catch (const RunTimeError& e) {
        EXPECT_EQ(e.number(), c.error) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fields, CancellationTest,
    ::testing::Values(
        // A two-hop wave of the ground wave's strength, reflected half a turn.
        Cancellation{"two_hop_cancels_ground_wave",
                     {60, 0, 0, one_mvm, 0, pi},
                     ErrorNumber::division_by_zero},
        // Nothing at the receiver: 0 / 0.
        Cancellation{"no_field_at_all", {-7000, 0, 0, 0, 0, 0}, ErrorNumber::invalid_operation}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lf
