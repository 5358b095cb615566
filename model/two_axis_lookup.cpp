/*
 * Turns a value that falls outside a table's axis into a subscript_out_of_range run-time error
 * whose text gives the value and both axis ends.
 */
#include "model/two_axis_lookup.h"

#include <string>

#include "platform/run_time_error.h"

namespace lf {

void fail_outside_axis(const char* what, const char* unit, double x, double first, double last) {
    throw RunTimeError(ErrorNumber::subscript_out_of_range,
                       std::string(what) + " " + cause_number(x) + " " + unit +
                           " outside the table (" + cause_number(first) + " to " +
                           cause_number(last) + " " + unit + ")");
}

}  // namespace lf
