#pragma once

#include "lfhours/common_dialogue.h"
#include "model/model_state.h"

// One prediction for the path of the dialogue at one local time at the
// receiver, with the settings that the time sweep and the point prediction
// share: the ground range as the path distance, the effective earth radius of
// 8489.333 km, the receiver's and the mid-point's ground codes, and a second
// hop at grazing elevation reflected whole. The results stay in the model:
// the ground wave, the resultant and its phase.
namespace lf {

void path_prediction(ModelState& model, const DialogueAnswers& answers, float local_time);

}  // namespace lf
