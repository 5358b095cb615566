/*
 * Finds the default CUPS printer and sends one job to it over a connection opened for that job.
 * The job is created first, then its document is started, sent in parts and finished, all with the
 * same connection, printer name and job id. A refused document step withdraws the job and throws
 * the printer error.
 */
#include "spooler_job.h"

#include <algorithm>
#include <span>
#include <utility>

#include "platform/run_time_error.h"

namespace lf {
namespace {

// How long connecting to the spooler may take before the printer fails.
constexpr int connect_timeout_ms = 30000;

[[noreturn]] void printer_error(std::string cause) {
    throw RunTimeError(ErrorNumber::printer_error, std::move(cause));
}

[[noreturn]] void spooler_unreachable() {
    printer_error(std::string("cannot reach the print spooler at ") + cupsServer());
}

// Why the spooler refused the request just made.
std::string refusal() {
    return std::string("the print spooler refused the job: ") + cupsLastErrorString();
}

}  // namespace

Destinations::Destinations() {
    count_ = cupsGetDests(&list_);
    // A count of 0 is ambiguous, so the last error tells an unreachable spooler from one that has
    // no printers.
    spooler_answered_ = count_ > 0 || cupsLastError() != IPP_STATUS_ERROR_SERVICE_UNAVAILABLE;
}

Destinations::~Destinations() { cupsFreeDests(count_, list_); }

// The result points into list_, so it must not be used after this object is destroyed.
const cups_dest_t& Destinations::default_printer() const {
    if (!spooler_answered_) spooler_unreachable();
    const std::span<const cups_dest_t> all(list_, static_cast<std::size_t>(count_));
    const auto found =
        std::ranges::find_if(all, [](const cups_dest_t& dest) { return dest.is_default != 0; });
    if (found == all.end()) printer_error("no default printer");
    return *found;
}

SpoolerJob::SpoolerJob(const cups_dest_t& printer, const std::string& title)
    : printer_(printer.name),
      connection_(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                               connect_timeout_ms, nullptr)) {
    if (connection_ == nullptr) spooler_unreachable();
    id_ = cupsCreateJob(connection_, printer_.c_str(), title.c_str(), printer.num_options,
                        printer.options);
    if (id_ == 0) {
        // A constructor that throws gets no destructor call, so the connection is closed here,
        // after the refusal text has been copied.
        const std::string cause = refusal();
        close_connection();
        printer_error(cause);
    }
}

SpoolerJob::~SpoolerJob() { close_connection(); }

void SpoolerJob::start_document(const std::string& title, const char* format) {
    if (cupsStartDocument(connection_, printer_.c_str(), id_, title.c_str(), format, 1) !=
        HTTP_STATUS_CONTINUE) {
        fail();
    }
}

void SpoolerJob::send(const void* data, std::size_t size) {
    if (cupsWriteRequestData(connection_, static_cast<const char*>(data), size) !=
        HTTP_STATUS_CONTINUE) {
        fail();
    }
}

void SpoolerJob::finish_document() {
    // IPP success codes run up to this one; anything greater is an error.
    if (cupsFinishDocument(connection_, printer_.c_str()) > IPP_STATUS_OK_EVENTS_COMPLETE) {
        fail();
    }
}

void SpoolerJob::withdraw() {
    // Dropping the half-sent request comes first; the cancellation then travels over the default
    // connection.
    close_connection();
    cupsCancelJob2(CUPS_HTTP_DEFAULT, printer_.c_str(), id_, 0);
}

void SpoolerJob::fail() {
    // The text is taken before withdraw(), whose own request can replace the last CUPS error.
    const std::string cause = refusal();
    withdraw();
    printer_error(cause);
}

void SpoolerJob::close_connection() {
    if (connection_ != nullptr) httpClose(connection_);
    // Null makes a second call do nothing, as when the destructor follows withdraw().
    connection_ = nullptr;
}

}  // namespace lf
