#pragma once

#include "model/model_tables.h"
#include "model/table_reader.h"

// Every program-wide value of the propagation model, in one object that a
// program owns for its whole run. Each operation reads and writes the values
// its group names; what is kept from one computation to the next
// (`sunspot_number`, `sun_declination`, the mid-point ground constants, the
// loaded tables) keeps it because nothing else writes it. Values are held in
// the precision they are stored in: `float` single, `double` double.
namespace lf {

// The dialogue's answers that the model reads. Positions are radians from the
// dialogue's conversion on; codes are the answers compared for equality.
struct PathInputs {
    double power_kw = 0;      // radiated power, kW
    float freq_khz = 0;       // operating frequency, kHz
    float wavelength_km = 0;  // light_speed / freq_khz / 1000
    float tx_lat = 0;         // transmitter, radians (south and west negative)
    float tx_lon = 0;
    float rx_lat = 0;  // receiver, radians
    float rx_lon = 0;
    double azimuth = 0;      // path direction at the transmitter, radians
    double tx_ground = 0;    // 1 sea water, 2 land, 3 dry ground
    double solar_epoch = 0;  // 1 minimum, 2 medium, 3 maximum sunspot number
    float month = 0;         // 1 to 12
    float std_meridian = 0;  // local standard time meridian, degrees east
};

struct PathGeometry {
    float lon_difference = 0;  // radians, 0..pi
    double central_angle_cos = 0;
    double central_angle_sin = 0;
    double central_angle = 0;  // radians, 0..pi
    double ground_range = 0;   // km
    double path_angle = 0;     // radians, distance / earth radius
    double mid_lat_sin = 0;
    double mid_lat_cos = 0;
    float mid_lat = 0;  // radians while computed, degrees when done
    double mid_lon_offset_cos = 0;
    double mid_lon_offset_sin = 0;
    float mid_lon = 0;  // radians while computed, degrees when done
};

struct ELayer {
    double sun_declination = 0;  // degrees; kept while the month answer is invalid
    double sunspot_number = 0;   // kept while the epoch code is invalid
    double solar_flux = 0;
    float night_min_freq = 0;  // kHz
    double solar_activity_factor = 0;
    float season_angle = 0;  // degrees
    float season_exponent = 0;
    double season_factor = 0;
    double latitude_base = 0;
    double latitude_slope = 0;
    double latitude_factor = 0;
    double zenith_exponent = 0;
    float noon_zenith_angle = 0;  // degrees
    float noon_zenith_factor = 0;
    float peak_critical_freq = 0;  // kHz
    float noon_critical_freq = 0;  // kHz
    float mid_local_time = 0;      // hours
    double solar_zenith_cos = 0;
    double solar_zenith_sin = 0;
    float solar_zenith_angle = 0;  // radians, then degrees
    float zenith_correction = 0;   // degrees
    float zenith_factor = 0;
    float e_layer_critical_freq = 0;  // kHz
    double noon_layer_depth = 0;      // km
    double layer_depth = 0;           // km
    double reflection_height = 0;     // km
};

struct LookupResults {
    float focus_factor = 0;
    double antenna_factor = 0;
    double reflection_coef = 0;
    double ground_wave_db = 0;  // dB(uV/m), power included
};

struct SkyWave {
    double hop_n = 0;
    double hop_distance = 0;         // km
    double slant_path = 0;           // km
    double elevation_angle = 0;      // radians (degrees during the antenna look-ups)
    float incidence_angle = 0;       // radians
    float equivalent_frequency = 0;  // kHz
    float path_phase = 0;            // degrees
    float sky_phase_hop1 = 0;        // degrees, radians after the combination
    float sky_phase_hop2 = 0;
    float tx_antenna_factor = 0;
    float rx_antenna_factor = 0;
    double mid_permittivity = 0;  // kept while the mid-point ground code is invalid
    double mid_conductivity = 0;  // S/m, likewise
    double mid_loss_term = 0;
    double mid_root_modulus = 0;
    double mid_root_angle = 0;
    double mid_loss_sine = 0;
    double ground_reflection_coef = 0;
    double ground_reflection_phase = 0;  // radians
    double unit_field = 0;               // mV/m
    double sky_field_hop1 = 0;           // mV/m
    double sky_field_hop2 = 0;           // mV/m
};

struct Combination {
    double ground_wave_mvm = 0;
    double partial_field = 0;
    double partial_sine = 0;
    double partial_cosine = 0;
    double partial_phase = 0;  // radians
    double total_field_mvm = 0;
    double increment_sine = 0;
    double increment_cosine = 0;
    float phase_increment = 0;  // radians
    double total_field_db = 0;  // dB(uV/m)
    float total_phase = 0;      // radians, relative to the ground wave
};

struct ModelState {
    PathInputs inputs;
    ModelTables tables;
    TableReader reader;
    PathGeometry geometry;
    ELayer e_layer;
    LookupResults lookups;
    SkyWave sky;
    Combination combination;
};

}  // namespace lf
