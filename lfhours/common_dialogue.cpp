/*
 * Fills the model's inputs from the user's answers, in an order where each computed value follows
 * the answers it needs. ask_path takes power, frequency and positions and runs the geometry;
 * common_dialogue repeats it until the user accepts the range, then asks for the ground codes and
 * conditions. Values the model has no place for go into the DialogueAnswers. Numbers are stored
 * without a range check of their own here, so an unusable one shows up only when a later
 * computation fails.
 */
#include "lfhours/common_dialogue.h"

#include <string>

#include "lfhours/questions.h"
#include "model/constants.h"
#include "model/e_layer.h"
#include "model/field_combination.h"
#include "model/path_geometry.h"
#include "model/table_lookups.h"
#include "platform/checked_arithmetic.h"

namespace lf {
namespace {

// A three-choice question: each choice with the blanks after it fills the
// window's 80 columns, so that every choice begins in the column of the first.
std::string choice_prompt(std::string_view first, int first_blanks, std::string_view second,
                          int second_blanks, std::string_view third) {
    return std::string(first) + std::string(first_blanks, ' ') + std::string(second) +
           std::string(second_blanks, ' ') + std::string(third);
}

std::string ground_prompt(std::string_view where) {
    // Each choice and its blanks add up to 80 columns: "1 for sea water or" is 18 characters plus
    // 62, "2 for land or" is 13 plus 67. A change of wording needs a new blank count.
    return choice_prompt("input ground condition at " + std::string(where) + ", 1 for sea water or",
                         62, "2 for land or", 67, "3 for dry ground");
}

// Same sum as above: 31 characters plus 49 blanks, then 30 plus 50.
const std::string epoch_prompt =
    choice_prompt("input solar activity epoch, 1 for minimum sunspot number or", 49,
                  "2 for medium sunspot number or", 50, "3 for maximum sunspot number");

// "+ for east," takes 11 columns, so 69 blanks bring "- for west" under it.
const std::string meridian_prompt =
    "input local standard time meridian longitude in degree, + for east," + std::string(69, ' ') +
    "- for west";

// Degrees as typed into radians, stored in single precision.
float to_radians(float degrees) { return static_cast<float>(double{degrees} * rad_per_deg); }

float ask_single(Console& console, std::string_view prompt) {
    // The answer was already read as single precision, so narrowing it again loses nothing; a
    // value such as 1E39 is refused at the question.
    return static_cast<float>(ask_number(console, prompt, Precision::single));
}

double ask_double(Console& console, std::string_view prompt) {
    return ask_number(console, prompt, Precision::double_precision);
}

// Power, frequency and positions, the ground range and its caution. Returns
// false when the user asks to retry after the caution.
bool ask_path(Console& console, ModelState& model, DialogueAnswers& answers) {
    PathInputs& in = model.inputs;
    in.power_kw = ask_double(console, "input radiation power in kW");
    in.freq_khz = ask_single(console, "input operating frequency in kHz");
    // A frequency of 0 stops the program here with run-time error 11, before any position is
    // asked.
    in.wavelength_km = fp::to_single(
        fp::divide(light_speed, in.freq_khz, "wavelength: operating frequency") / 1000,
        "wavelength");

    in.tx_lat = ask_single(
        console,
        "input latitude of transmitter in degree and its decimals with - for southern latitude");
    in.tx_lon = ask_single(
        console,
        "input longitude of transmitter in degree and its decimals with -for western longitude");
    in.rx_lat = ask_single(
        console,
        "input latitude of receiver in degree and its decimals with - for southern latitude");
    in.rx_lon = ask_single(
        console,
        "input longitude of receiver in degree and its decimals with -for western longitude");
    // The four fields hold degrees up to this point and radians from here on, which the geometry
    // needs. A retry overwrites them with fresh degrees, so they are never converted twice.
    in.tx_lat = to_radians(in.tx_lat);
    in.tx_lon = to_radians(in.tx_lon);
    in.rx_lat = to_radians(in.rx_lat);
    in.rx_lon = to_radians(in.rx_lon);

    // A receiver at the transmitter's own position has no bearing (0 / 0) and stops here with
    // run-time error 5.
    great_circle_path(model);
    console.print_line();
    print_using(console, "Ground range: ####.## km",
                {{model.geometry.ground_range, Precision::double_precision}});

    // The tables reach 4000 km; a longer path is computed only if the user
    // goes on with it.
    if (model.geometry.ground_range > 4000) {
        // The test uses the unrounded range, so 4000.0003 km brings the caution although the line
        // above shows 4000.00.
        console.print_line("Caution! Ground range exceeds the upper limit of 4000 km.");
        console.print_line();
        answers.retry_answer = ask_text(console, "input y to retry");
        // Only a lower-case y retries; "Y", "yes" or an empty answer goes on with the long path.
        if (answers.retry_answer == "y") return false;
    }
    return true;
}

}  // namespace

void common_dialogue(Console& console, ModelState& model, DialogueAnswers& answers,
                     const DialogueVariant& variant) {
    PathInputs& in = model.inputs;
    // The empty lines are inside the loop, so a retry prints them again before the power question.
    do {
        for (int i = 0; i < variant.empty_lines; ++i) console.print_line();
    } while (!ask_path(console, model, answers));

    console.print_line();
    in.tx_ground = ask_double(console, ground_prompt("transmitter"));
    answers.rx_ground = ask_double(console, ground_prompt("receiver"));
    console.print_line();
    print_using(
        console, "Latitude and longitude at path mid-point: ###.##  and ####.##",
        {{model.geometry.mid_lat, Precision::single}, {model.geometry.mid_lon, Precision::single}});
    answers.mid_ground = ask_double(console, ground_prompt("mid-point"));

    // A path the ground-wave tables cannot take stops here, before the
    // remaining questions.
    if (variant.ground_wave_check) {
        // The look-up stops with run-time error 9 for a path outside the tables, for example 28.72
        // km or 8768 km. The field takes the logarithm of the power, so a power of 0 stops with
        // error 11 and a negative one with error 5.
        ground_wave_lookup(model, model.geometry.ground_range);
        ground_wave_field(model);
    }

    in.solar_epoch = ask_double(console, epoch_prompt);
    in.month =
        ask_single(console, "input month, 1 for January, or 2 for February or to 12 for December");
    // Needs the month just read, which is taken as typed: 0, 2.5 and 13 go through too.
    month_to_declination(model);
    if (variant.asks_local_time) {
        answers.rx_local_time = ask_single(console, "input local time at receiver");
    }
    in.std_meridian = ask_single(console, meridian_prompt);
}

}  // namespace lf
