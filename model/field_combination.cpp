#include "model/field_combination.h"

#include <cmath>

#include "model/constants.h"
#include "platform/checked_arithmetic.h"

namespace lf {
namespace {

// Phase of a phasor sum from the sine of its angle against the first phasor:
// the arcsine by way of the arctangent, turned into the second or third
// quadrant when the sum's in-phase part is negative. The sine is held just
// inside plus or minus 1, where rounding carries it beyond.
struct SumPhase {
    double sine;
    double cosine;
    double phase;
};

SumPhase sum_phase(double sine, double in_phase) {
    if (std::fabs(sine) > 1) sine = std::copysign(static_cast<double>(0.99999f), sine);
    const double cosine = std::sqrt(1 - std::pow(sine, 2));
    const double arctangent = cosine == 0 ? std::copysign(pi / 2, sine) : std::atan(sine / cosine);
    return {sine, cosine, in_phase < 0 ? pi - arctangent : arctangent};
}

}  // namespace

void ground_wave_field(ModelState& state) {
    state.combination.ground_wave_mvm =
        fp::power(10, state.lookups.ground_wave_db / 20, "ground-wave field") * 0.001f;
}

void field_combination(ModelState& state) {
    Combination& c = state.combination;
    SkyWave& s = state.sky;

    ground_wave_field(state);
    const double ground = c.ground_wave_mvm;
    s.sky_phase_hop1 = static_cast<float>(double{s.sky_phase_hop1} * rad_per_deg);
    s.sky_phase_hop2 = static_cast<float>(double{s.sky_phase_hop2} * rad_per_deg);
    const double hop1 = s.sky_field_hop1;
    const double hop2 = s.sky_field_hop2;
    const double phase1 = s.sky_phase_hop1;

    // Ground wave plus one-hop wave.
    c.partial_field = fp::square_root(fp::power(hop1, 2, "one-hop field") +
                                          fp::power(ground, 2, "ground-wave field") +
                                          2 * hop1 * ground * std::cos(phase1),
                                      "ground wave and one hop");
    const SumPhase partial = sum_phase(
        fp::divide(hop1 * std::sin(phase1), c.partial_field, "phase of ground wave and one hop"),
        ground + hop1 * std::cos(phase1));
    c.partial_sine = partial.sine;
    c.partial_cosine = partial.cosine;
    c.partial_phase = partial.phase;
    if (c.partial_phase < 0) c.partial_phase = c.partial_phase + 2 * pi;

    // Then the two-hop wave, at its angle against that partial sum.
    const double angle2 = (s.sky_phase_hop2 + s.ground_reflection_phase) - c.partial_phase;
    c.total_field_mvm = fp::square_root(fp::power(c.partial_field, 2, "partial field") +
                                            fp::power(hop2, 2, "two-hop field") +
                                            2 * c.partial_field * hop2 * std::cos(angle2),
                                        "total field");
    const SumPhase increment = sum_phase(
        fp::divide(hop2 * std::sin(angle2), c.total_field_mvm, "phase of the two-hop wave"),
        c.partial_field + hop2 * std::cos(angle2));
    c.increment_sine = increment.sine;
    c.increment_cosine = increment.cosine;
    c.phase_increment = static_cast<float>(increment.phase);
    if (c.phase_increment < 0) c.phase_increment = static_cast<float>(c.phase_increment + 2 * pi);

    c.total_field_db =
        (20 * fp::natural_log(c.total_field_mvm * 1000, "total field")) / std::log(10.0);

    c.total_phase = static_cast<float>(static_cast<double>(c.phase_increment) + c.partial_phase);
    if (c.total_phase > 2 * pi) {
        const double turns = std::floor(c.total_phase / 2.0 / pi);
        c.total_phase = static_cast<float>(c.total_phase - turns * 2 * pi);
    }
}

}  // namespace lf
