#include "platform/text_printer.h"

#include <string>

#include "platform/program.h"
#include "spooler_job.h"

namespace lf {

TextPrinter::TextPrinter() = default;

// Ending the job hands it to the spooler to print; a spooler that fails now
// can no longer be reported, the program is ending.
TextPrinter::~TextPrinter() {
    if (!job_) return;
    try {
        job_->finish_document();
    } catch (...) {
    }
}

void TextPrinter::print_line(std::string_view text) {
    if (!job_) {
        const Destinations destinations;
        const std::string title = std::string(program_identity()) + " report";
        auto job = std::make_unique<SpoolerJob>(destinations.default_printer(), title);
        job->start_document(title, CUPS_FORMAT_TEXT);
        job_ = std::move(job);
    }
    std::string line(text);
    line += "\r\n";
    job_->send(line.data(), line.size());
}

}  // namespace lf
