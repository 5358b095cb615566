#include "lfpoint/point_report.h"

#include <array>
#include <string>
#include <string_view>

#include "model/constants.h"
#include "platform/picture_template.h"

namespace lf {
namespace {

constexpr std::string_view screen_resultant_template =
    " Resultant field strength: ###.#### mV/m  ####.## dBuV/m at ##.# h";
constexpr std::string_view printed_resultant_template =
    " Resultant strength: ###.#### mV/m  ####.## dBuV/m at ##.# h";

// An angle the model holds in single-precision radians, in degrees.
double degrees(float radians) { return double{radians} * deg_per_rad; }

// The report's eleven lines, from its two empty lines on; the window and the
// printer differ only in the template of the resultant's line.
std::array<std::string, 11> report_lines(const PointProgram& program,
                                         std::string_view resultant_template) {
    constexpr Precision single = Precision::single;
    constexpr Precision double_precision = Precision::double_precision;
    const PathInputs& in = program.model.inputs;
    const Combination& fields = program.model.combination;
    return {
        "",
        "",
        format_using(" Transmitter power: ###.# kW   Frequency: ###.## kHz",
                     {{in.power_kw, double_precision}, {in.freq_khz, single}}),
        format_using(
            " Latitude and longitude of transmitter: ###.##   ####.##",
            {{degrees(in.tx_lat), double_precision}, {degrees(in.tx_lon), double_precision}}),
        format_using(
            " Latitude and longitude of receiver: ###.##   ####.##",
            {{degrees(in.rx_lat), double_precision}, {degrees(in.rx_lon), double_precision}}),
        format_using(" Ground range: ####.## km",
                     {{program.model.geometry.ground_range, double_precision}}),
        "",
        format_using(" Ground-wave field strength: ###.#### mV/m   ####.## dBuV/m",
                     {{fields.ground_wave_mvm, double_precision},
                      {program.model.lookups.ground_wave_db, double_precision}}),
        format_using(resultant_template, {{fields.total_field_mvm, double_precision},
                                          {fields.total_field_db, double_precision},
                                          {program.answers.rx_local_time, single}}),
        format_using(" Phase delay of resultant relative to ground-wave: ###.## degree",
                     {{degrees(fields.total_phase), double_precision}}),
        "",
    };
}

// "Do you need hardcopy? (Y/N)" and one key, not shown: N or n declines the
// copy, any other key prints it. The window is not written meanwhile, so its
// cursor stays behind the question.
void hardcopy_prompt(Console& console, PointProgram& program) {
    console.print("Do you need hardcopy? (Y/N)");
    const char key_answer = console.wait_for_key();
    if (key_answer == 'N' || key_answer == 'n') return;
    for (const std::string& line : report_lines(program, printed_resultant_template)) {
        program.printer.print_line(line);
    }
}

}  // namespace

ContinueAnswer point_report(Console& console, PointProgram& program) {
    for (const std::string& line : report_lines(program, screen_resultant_template)) {
        console.print_line(line);
    }
    hardcopy_prompt(console, program);
    console.print_line();
    console.print_line();
    return continue_prompt(console);
}

}  // namespace lf
