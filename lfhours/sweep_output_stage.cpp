/*
 * Closes the finished sweep file, reads it back record by record as a table or a graph, then
 * prints the window and asks whether to continue. The layout supplies the field list, template and
 * curves, so the same loops serve any record shape. File number 1 is used for writing and then for
 * reading, so each close has to come before the next open.
 */
#include "lfhours/sweep_output_stage.h"

#include <vector>

#include "lfhours/questions.h"
#include "lfhours/window_hardcopy.h"

namespace lf {
namespace {

constexpr int sweep_file_number = 1;

// One line per record through the table template, with no heading, after
// what the window already shows.
void sweep_table(Console& console, FileTable& files, const SweepOutputLayout& layout) {
    std::vector<TemplateValue> values(layout.record_fields.size());
    // The end is tested before each read, so a file without records shows nothing.
    while (!files.eof(sweep_file_number)) {
        const std::vector<double> record = files.input(sweep_file_number, layout.record_fields);
        for (std::size_t i = 0; i < record.size(); ++i) {
            values[i] = {record[i], layout.record_fields[i]};
        }
        console.print_line(format_using(layout.table_template, values));
    }
}

void sweep_graph(Console& console, FileTable& files, const SweepOutputLayout& layout) {
    draw_graph_frame(console, layout.frame);
    while (!files.eof(sweep_file_number)) {
        const std::vector<double> record = files.input(sweep_file_number, layout.record_fields);
        for (const GraphCurve& curve : layout.curves) {
            // Field 0 is x, and a curve's field is an index into the same record, so it has to be
            // below the number of record fields.
            draw_graph_dot(console, layout.frame, record[0],
                           record[static_cast<std::size_t>(curve.field)], curve.colour);
        }
    }
}

}  // namespace

ContinueAnswer sweep_output_stage(Console& console, FileTable& files,
                                  const SweepOutputLayout& layout) {
    files.close(sweep_file_number);
    const double output_choice =
        ask_number(console, layout.output_question, Precision::double_precision);
    files.open(layout.file_name, FileMode::sequential_input, sweep_file_number);
    // Only an answer of exactly 1 gives the table; 2, 0 or 1.5 all draw the graph.
    if (output_choice == 1) {
        sweep_table(console, files, layout);
    } else {
        sweep_graph(console, files, layout);
    }
    // Frees the file and its number, which a restarted sweep opens again.
    files.close(sweep_file_number);
    window_hardcopy(console);
    console.print_line();
    return continue_prompt(console);
}

}  // namespace lf
