#include "lfhours/window_hardcopy.h"

#include <stdexcept>
#include <string>

#include "platform/glyph_font.h"
#include "platform/printer.h"
#include "platform/program.h"
#include "platform/run_time_error.h"
#include "platform/window_image.h"

namespace lf {
namespace {

// Without its font, or when the picture cannot be encoded, the copy cannot
// be made: that is the printer's failure.
std::vector<std::uint8_t> window_picture(const Window& window) {
    try {
        return encode_png(render_window_image(window, GlyphFont::window_font()));
    } catch (const std::runtime_error& error) {
        throw RunTimeError(ErrorNumber::printer_error, error.what());
    }
}

}  // namespace

void window_hardcopy(Console& console) {
    const std::vector<std::uint8_t> png = window_picture(console.window());
    print_picture(png, std::string(program_identity()) + " window",
                  [&console] { return console.escape_requested(); });
}

}  // namespace lf
