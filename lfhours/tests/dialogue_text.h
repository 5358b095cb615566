#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// The texts of the dialogue as the user sees them, written out here on their
// own so that the tests compare the program against them rather than against
// its own strings.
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

}  // namespace lf::dialogue_text
