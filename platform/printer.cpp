#include "platform/printer.h"

#include <algorithm>
#include <cstddef>
#include <iostream>
#include <string>

#include "spooler_job.h"

namespace lf {
namespace {

// The picture goes to the spooler in parts this large, so that a cancel is
// seen between two of them.
constexpr std::size_t part_size = 4096;

}  // namespace

CopyOutcome print_picture(const std::vector<std::uint8_t>& png, std::string_view title,
                          const std::function<bool()>& cancel_requested) {
    const Destinations destinations;
    const cups_dest_t& printer = destinations.default_printer();
    std::cerr << "Sending the window to the print spooler...\n";

    const std::string job_title(title);
    SpoolerJob job(printer, job_title);
    job.start_document(job_title, "image/png");
    for (std::size_t sent = 0; sent < png.size(); sent += part_size) {
        if (cancel_requested()) {
            job.withdraw();
            return CopyOutcome::cancelled;
        }
        job.send(png.data() + sent, std::min(part_size, png.size() - sent));
    }
    job.finish_document();
    if (cancel_requested()) {
        job.withdraw();
        return CopyOutcome::cancelled;
    }
    return CopyOutcome::printed;
}

}  // namespace lf
