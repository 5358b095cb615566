// One full computation of the model (E layer, both hops with all their table
// loads, ground wave, phasor sum), and a 5000-step sweep over distance.
#include <benchmark/benchmark.h>

#include "model/constants.h"
#include "model/e_layer.h"
#include "model/field_combination.h"
#include "model/path_geometry.h"
#include "model/sky_wave_hops.h"
#include "model/table_lookups.h"

namespace {

// Fills the inputs directly, with angles in radians as the dialogue leaves them. The path follows
// latitude 35 from longitude 139 to 130. No geometry is computed yet, so each benchmark has to run
// its own geometry call.
lf::ModelState path_state() {
    lf::ModelState state;
    lf::PathInputs& in = state.inputs;
    in.power_kw = 10;
    in.freq_khz = 100;
    in.wavelength_km = static_cast<float>(lf::light_speed / in.freq_khz / 1000);
    in.tx_lat = 35 * lf::rad_per_deg;
    in.tx_lon = 139 * lf::rad_per_deg;
    in.rx_lat = 35 * lf::rad_per_deg;
    in.rx_lon = 130 * lf::rad_per_deg;
    in.azimuth = 270.0 * lf::rad_per_deg;
    in.tx_ground = 2;
    in.solar_epoch = 2;
    in.month = 6;
    in.std_meridian = 135;
    // Works from the month, so it has to come after the month is set.
    lf::month_to_declination(state);
    return state;
}

void one_computation(benchmark::State& bench) {
    lf::ModelState state = path_state();
    // The settings below read the ground range, so the geometry is computed first, once and
    // outside the timed loop.
    lf::great_circle_path(state);
    const lf::SkyWaveSettings settings{state.geometry.ground_range, lf::point_path_earth_radius, 1,
                                       2, true};
    for (auto _ : bench) {
        lf::ionosphere_height(state, 12, state.inputs.rx_lon);
        lf::sky_wave_hops(state, settings);
        lf::ground_wave_lookup(state, state.geometry.ground_range);
        lf::field_combination(state);
        // Makes the total level count as used, so the optimizer cannot drop the work that leads to
        // it.
        benchmark::DoNotOptimize(state.combination.total_field_db);
    }
}
BENCHMARK(one_computation);

void distance_sweep_5000_steps(benchmark::State& bench) {
    lf::ModelState state = path_state();
    for (auto _ : bench) {
        for (int step = 0; step < 5000; ++step) {
            // Runs from 100 km to 100 + 4999 * 0.78 = 3999.22 km, so the last step stays just
            // inside the 4000 km of the tables.
            const float distance = 100 + step * 0.78f;
            lf::mid_point_by_azimuth(state, distance);
            lf::ionosphere_height(state, 12, state.inputs.tx_lon);
            lf::sky_wave_hops(state, {distance, lf::range_sweep_earth_radius, 2, 2, false});
            lf::ground_wave_lookup(state, distance);
            lf::field_combination(state);
            benchmark::DoNotOptimize(state.combination.total_field_db);
        }
    }
}
// One timed iteration is a whole sweep, so the time of a single step is the reported figure
// divided by 5000.
BENCHMARK(distance_sweep_5000_steps)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
