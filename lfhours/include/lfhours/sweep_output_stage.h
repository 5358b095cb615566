#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "lfhours/continue_prompt.h"
#include "lfhours/sweep_graph.h"
#include "platform/console.h"
#include "platform/file_table.h"
#include "platform/picture_template.h"

// The last stage of a sweep program: the temporary file closed, the output
// question, the file read back from its first record to its end into a table
// or a graph, a printed copy of the window, and the continue question. What
// it shows is what the file holds.
namespace lf {

// A curve of the graph: the record field it plots and the colour of its dots.
struct GraphCurve {
    int field;
    std::uint8_t colour;
};

// What a sweep program's output differs in.
struct SweepOutputLayout {
    std::string_view file_name;  // the temporary file, open for output as file 1
    std::string_view output_question;
    std::span<const Precision> record_fields;  // the record's numbers; x first
    std::string_view table_template;
    GraphFrame frame;
    std::span<const GraphCurve> curves;  // in drawing order: a later dot covers an earlier one
};

ContinueAnswer sweep_output_stage(Console& console, FileTable& files,
                                  const SweepOutputLayout& layout);

}  // namespace lf
