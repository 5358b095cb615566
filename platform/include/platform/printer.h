#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

// The default printer, through the system's print spooler. No default
// printer, no spooler, or a job the spooler refuses: run-time error 27.
namespace lf {

enum class CopyOutcome { printed, cancelled };

// Submits a PNG picture as one job to the default printer. While the job is
// sent, standard error tells that the window is being sent to the print
// spooler; when `cancel_requested` answers true the job is withdrawn and the
// copy counts as cancelled, which is no error.
CopyOutcome print_picture(const std::vector<std::uint8_t>& png, std::string_view title,
                          const std::function<bool()>& cancel_requested);

}  // namespace lf
