#pragma once

#include <string>

#include "model/model_state.h"
#include "platform/console.h"

// The question dialogue that collects a path and its conditions: power,
// frequency, the two positions, the ground at the transmitter, the receiver
// and the mid-point, the solar epoch, the month and the standard time
// meridian. On the way it shows the ground range and the path mid-point and
// warns of a range beyond the 4000 km of the tables. The time sweep and the
// point prediction ask it alike, but for the points of `DialogueVariant`.
namespace lf {

// The answers the model does not hold itself.
struct DialogueAnswers {
    double rx_ground = 0;   // ground at the receiver: 1 sea water, 2 land, 3 dry ground
    double mid_ground = 0;  // ground at the path mid-point
    std::string retry_answer;
    float rx_local_time = 0;  // hours, the point prediction's one local time
};

// Where the time sweep and the point prediction ask differently.
struct DialogueVariant {
    int empty_lines;         // before the first question; a retry returns to them
    bool ground_wave_check;  // the ground-wave look-up after the mid-point ground question
    bool asks_local_time;    // "input local time at receiver" before the meridian question
};

inline constexpr DialogueVariant time_sweep_dialogue{1, true, false};
inline constexpr DialogueVariant point_dialogue{2, false, true};

// Asks every question again; every value keeps what the last run left in it
// until its question sets it. Runs the path geometry and the declination of
// the month into `model`.
void common_dialogue(Console& console, ModelState& model, DialogueAnswers& answers,
                     const DialogueVariant& variant);

}  // namespace lf
