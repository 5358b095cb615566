/*
 * Runs the model's stages for one local time, with field_combination last because it sums what the
 * others left in the model. The path geometry must already be there, since the ground range is
 * read from it.
 */
#include "lfhours/path_prediction.h"

#include "model/constants.h"
#include "model/e_layer.h"
#include "model/field_combination.h"
#include "model/sky_wave_hops.h"
#include "model/table_lookups.h"

namespace lf {

void path_prediction(ModelState& model, const DialogueAnswers& answers, float local_time) {
    ionosphere_height(model, local_time, model.inputs.rx_lon);
    sky_wave_hops(model, {model.geometry.ground_range, point_path_earth_radius, answers.rx_ground,
                          answers.mid_ground, true});
    ground_wave_lookup(model, model.geometry.ground_range);
    field_combination(model);
}

}  // namespace lf
