#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

// A print spooler of the tests' own: a scheduler whose configuration, spool
// and logs live in a private directory and which listens only on a socket
// there, so that a test never reaches the user's printers. Its queues write
// the data of each job to a file of that directory, byte for byte.
namespace lf::testing {

class PrivateCupsServer {
  public:
    // Starts the scheduler and waits until it answers; throws
    // std::runtime_error, with the scheduler's log, when it does not.
    PrivateCupsServer();
    // Stops the scheduler and removes the directory.
    ~PrivateCupsServer();
    PrivateCupsServer(const PrivateCupsServer&) = delete;
    PrivateCupsServer& operator=(const PrivateCupsServer&) = delete;

    // Whether the scheduler is installed; tests that need one skip without it.
    static bool available();
    static constexpr const char* scheduler_path = "/usr/sbin/cupsd";

    // A queue that accepts jobs and writes their data to job files.
    void add_queue(const std::string& name);
    // Such a queue, made the spooler's default.
    void add_default_queue(const std::string& name);
    // Whether a queue takes new jobs (it refuses them otherwise).
    void set_accepting(const std::string& name, bool accepting);

    // Where clients reach the spooler: the value for CUPS_SERVER.
    const std::string& socket_path() const { return socket_path_; }

    // The data of every job the queues have written so far, one file a job,
    // in job order. Waits, up to a few seconds, until there are at least
    // `at_least` of them.
    std::vector<std::filesystem::path> job_files(std::size_t at_least = 0) const;

  private:
    void write_configuration() const;
    void make_server_bin() const;
    void start_scheduler();
    bool scheduler_answers() const;
    void stop_scheduler();
    // Runs a client tool of the spooler against this server; throws when it
    // fails.
    void run_client(const std::vector<std::string>& arguments) const;

    std::filesystem::path directory_;
    std::filesystem::path jobs_directory_;
    std::string socket_path_;
    pid_t scheduler_ = -1;
};

}  // namespace lf::testing
