#pragma once

#include <cups/cups.h>

#include <cstddef>
#include <string>

// The print spooler as the platform's printers use it: the default printer,
// and one job on it whose document is sent part by part. A printer that
// cannot be used is run-time error 27.
namespace lf {

// The printers the spooler and the user's settings know, looked up once.
class Destinations {
  public:
    Destinations();
    ~Destinations();
    Destinations(const Destinations&) = delete;
    Destinations& operator=(const Destinations&) = delete;

    // The entry marked as the default; the spooler's own default query
    // answers with the user's settings unchecked, even without a spooler.
    const cups_dest_t& default_printer() const;

  private:
    cups_dest_t* list_ = nullptr;
    int count_ = 0;
    bool spooler_answered_ = false;
};

// One job on a printer. Its document goes over a connection of the job's
// own: a job withdrawn half sent is closed off there, and the spooler then
// holds an incomplete job that it never prints and that is cancelled at once.
class SpoolerJob {
  public:
    SpoolerJob(const cups_dest_t& printer, const std::string& title);
    ~SpoolerJob();
    SpoolerJob(const SpoolerJob&) = delete;
    SpoolerJob& operator=(const SpoolerJob&) = delete;

    // The job's one document, in a MIME format, sent part by part.
    void start_document(const std::string& title, const char* format);
    void send(const void* data, std::size_t size);
    // After this the job is the spooler's to print.
    void finish_document();

    // A job already printed cannot be withdrawn any more; the spooler then
    // refuses, which changes nothing for the caller.
    void withdraw();

  private:
    [[noreturn]] void fail();
    void close_connection();

    std::string printer_;
    http_t* connection_;
    int id_ = 0;
};

}  // namespace lf
