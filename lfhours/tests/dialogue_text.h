#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// The texts of the dialogue, and of the questions after it, as the user sees
// them, written out here on their own so that the tests compare the programs
// against them rather than against their own strings.
namespace lf::dialogue_text {

inline constexpr std::string_view power = "input radiation power in kW";
inline constexpr std::string_view frequency = "input operating frequency in kHz";
inline constexpr std::string_view tx_lat =
    "input latitude of transmitter in degree and its decimals with - for southern latitude";
inline constexpr std::string_view tx_lon =
    "input longitude of transmitter in degree and its decimals with -for western longitude";
inline constexpr std::string_view rx_lat =
    "input latitude of receiver in degree and its decimals with - for southern latitude";
inline constexpr std::string_view rx_lon =
    "input longitude of receiver in degree and its decimals with -for western longitude";
inline constexpr std::string_view retry = "input y to retry";
inline constexpr std::string_view month =
    "input month, 1 for January, or 2 for February or to 12 for December";

inline constexpr std::string_view caution =
    "Caution! Ground range exceeds the upper limit of 4000 km.";
inline constexpr std::string_view redo = "もう一度入力してください";

// A question whose choices stand one under the other in the 80-column window:
// every choice but the last is padded with blanks to the full width of the
// window, so the next one wraps to the column where the first began.
inline std::string choices(std::string_view lead, std::initializer_list<std::string_view> items) {
    std::string text(lead);
    std::size_t left = items.size();
    for (std::string_view item : items) {
        text += item;
        if (--left > 0) text.append(80 - item.size(), ' ');
    }
    return text;
}

inline std::string ground(std::string_view where) {
    return choices("input ground condition at " + std::string(where) + ", ",
                   {"1 for sea water or", "2 for land or", "3 for dry ground"});
}

inline const std::string tx_ground = ground("transmitter");
inline const std::string rx_ground = ground("receiver");
inline const std::string mid_ground = ground("mid-point");
inline const std::string epoch =
    choices("input solar activity epoch, ",
            {"1 for minimum sunspot number or", "2 for medium sunspot number or",
             "3 for maximum sunspot number"});
inline const std::string meridian = choices(
    "input local standard time meridian longitude in degree, ", {"+ for east,", "- for west"});

// The lines the dialogue writes about the path: the ground range after the
// positions and the mid-point before its ground question, each field as shown.
inline std::string range_line(std::string_view shown) {
    return "Ground range: " + std::string(shown) + " km";
}
inline std::string mid_point_line(std::string_view shown) {
    return "Latitude and longitude at path mid-point: " + std::string(shown);
}

// What lfhours asks after the dialogue, and the hour marks under its graph at
// 0, 12 and 24 hours.
inline constexpr std::string_view sweep_question =
    "input start and end of local time at receiver and step of variation in hours as "
    "5,12,0.5(>=0.05)";
inline const std::string output_question =
    choices("input  ", {"1 for table output, or", "2 for graphic output"});
inline const std::string graph_hour_marks =
    "0" + std::string(36, ' ') + "12" + std::string(35, ' ') + "24H";

// The end of a pass in both programs: the continue question and, after any
// key but Y or y, the stop notice, whose wait takes one more key.
inline constexpr std::string_view continue_question = "Do you continue calculation? (Y/N)";
inline constexpr std::string_view stop_reason = "stopped at the continue question.";
inline constexpr std::string_view press_any_key = "Press any key to end the program.";

// The stop notice of `program` as it is written, each of its two lines ended
// by `line_end`.
inline std::string stop_notice(std::string_view program, std::string_view line_end = "\n") {
    std::string notice(program);
    notice.append(" ").append(stop_reason).append(line_end);
    return notice.append(press_any_key).append(line_end);
}

}  // namespace lf::dialogue_text
