#include "private_cups.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <thread>
#include <utility>

namespace lf::testing {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// The scheduler is ready within tens of milliseconds and stops within about
// two seconds; the limits leave room for a loaded machine.
constexpr auto start_limit = 5s;
constexpr auto stop_limit = 5s;
constexpr auto client_limit = 10s;
constexpr auto job_file_limit = 5s;

// Local clients only, nothing announced, and every operation allowed to
// them, with job details visible.
constexpr const char* scheduler_settings = R"(Browsing No
WebInterface No
LogLevel warn
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  JobPrivateAccess all
  JobPrivateValues none
  SubscriptionPrivateAccess all
  SubscriptionPrivateValues none
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
)";

constexpr const char* system_server_bin = "/usr/lib/cups";
constexpr const char* lpstat = "/usr/bin/lpstat";
constexpr const char* lpadmin = "/usr/sbin/lpadmin";
constexpr const char* cupsaccept = "/usr/sbin/cupsaccept";
constexpr const char* cupsreject = "/usr/sbin/cupsreject";

// The device scheme of the queues, and the backend that serves it. Asked
// with no arguments, the scheduler wants to know which devices it offers;
// for a job it gets the job id first and the data in file $6, or on standard
// input without a sixth argument. The data goes to a partial file first, so
// that a job file appears whole.
constexpr const char* capture_scheme = "capture";
constexpr const char* capture_backend = R"(#!/bin/sh
if [ $# -eq 0 ]; then
    echo 'direct capture "Unknown" "Job data written to files"'
    exit 0
fi
directory=${DEVICE_URI#capture:}
partial="$directory/job-$1.part"
if [ $# -ge 6 ]; then cat -- "$6"; else cat; fi >"$partial" || exit 1
mv -- "$partial" "$directory/job-$1.prn"
)";

std::string read_file(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void write_file(const fs::path& path, std::string_view text) {
    std::ofstream file(path, std::ios::binary);
    file << text;
    if (!file.flush()) throw std::runtime_error("cannot write " + path.string());
}

// The environment of this process with CUPS_SERVER naming `server`.
std::vector<std::string> environment_with_server(const std::string& server) {
    constexpr std::string_view name = "CUPS_SERVER=";
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        if (!std::string_view(*entry).starts_with(name)) environment.emplace_back(*entry);
    }
    environment.push_back(std::string(name) + server);
    return environment;
}

std::vector<char*> c_strings(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& text : strings) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Starts `arguments[0]` (a full path) with its standard output and error
// going to the file `output`.
pid_t spawn(std::vector<std::string> arguments, std::vector<std::string> environment,
            const fs::path& output) {
    const std::vector<char*> argv = c_strings(arguments);
    const std::vector<char*> envp = c_strings(environment);
    const std::string output_path = output.string();
    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("cannot start " + arguments[0]);
    if (child == 0) {
        const int input = open("/dev/null", O_RDONLY);
        const int written = open(output_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (input < 0 || written < 0) _exit(126);
        dup2(input, STDIN_FILENO);
        dup2(written, STDOUT_FILENO);
        dup2(written, STDERR_FILENO);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    return child;
}

// The wait status of `child` once it has ended, or nothing when it is still
// running after `limit`.
std::optional<int> wait_for_exit(pid_t child, Clock::duration limit) {
    const auto deadline = Clock::now() + limit;
    for (;;) {
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) return status;
        if (Clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(1ms);
    }
}

// The job id in a job file's name "job-ID.prn", or nothing for another file.
std::optional<long> job_id(const fs::path& path) {
    const std::string stem = path.stem().string();
    if (path.extension() != ".prn" || !stem.starts_with("job-")) return std::nullopt;
    return std::stol(stem.substr(4));
}

}  // namespace

bool PrivateCupsServer::available() { return access(scheduler_path, X_OK) == 0; }

PrivateCupsServer::PrivateCupsServer() {
    std::string name = (fs::absolute(fs::temp_directory_path()) / "lf-cups-XXXXXX").string();
    if (mkdtemp(name.data()) == nullptr) throw std::runtime_error("cannot make " + name);
    directory_ = name;
    jobs_directory_ = directory_ / "jobs";
    socket_path_ = (directory_ / "cups.sock").string();
    try {
        if (socket_path_.size() >= sizeof(sockaddr_un{}.sun_path)) {
            throw std::runtime_error("socket path too long for the scheduler: " + socket_path_);
        }
        // The scheduler's own processes run as another user and must reach
        // the directory.
        fs::permissions(directory_, fs::perms::owner_all | fs::perms::group_read |
                                        fs::perms::group_exec | fs::perms::others_read |
                                        fs::perms::others_exec);
        for (const char* part : {"spool", "tmp", "cache", "state", "log", "jobs"}) {
            fs::create_directory(directory_ / part);
        }
        write_configuration();
        make_server_bin();
        start_scheduler();
    } catch (...) {
        stop_scheduler();
        std::error_code ignored;
        fs::remove_all(directory_, ignored);
        throw;
    }
}

PrivateCupsServer::~PrivateCupsServer() {
    stop_scheduler();
    std::error_code ignored;
    fs::remove_all(directory_, ignored);
}

void PrivateCupsServer::write_configuration() const {
    write_file(directory_ / "cupsd.conf", "Listen " + socket_path_ + "\n" + scheduler_settings);
    const std::string dir = directory_.string();
    std::ostringstream files;
    files << "ServerRoot " << dir << "\n"
          << "RequestRoot " << dir << "/spool\n"
          << "TempDir " << dir << "/tmp\n"
          << "CacheDir " << dir << "/cache\n"
          << "StateDir " << dir << "/state\n"
          << "ServerBin " << dir << "/bin\n"
          << "AccessLog " << dir << "/log/access_log\n"
          << "ErrorLog " << dir << "/log/error_log\n"
          << "PageLog " << dir << "/log/page_log\n"
          << "Printcap " << dir << "/printcap\n";
    write_file(directory_ / "cups-files.conf", files.str());
}

// The system's helper programs, with the capture backend added to its
// backends.
void PrivateCupsServer::make_server_bin() const {
    const fs::path bin = directory_ / "bin";
    const fs::path backends = bin / "backend";
    fs::create_directories(backends);
    for (const fs::directory_entry& entry : fs::directory_iterator(system_server_bin)) {
        if (entry.path().filename() != "backend") {
            fs::create_symlink(entry.path(), bin / entry.path().filename());
        }
    }
    for (const fs::directory_entry& entry :
         fs::directory_iterator(fs::path(system_server_bin) / "backend")) {
        fs::create_symlink(entry.path(), backends / entry.path().filename());
    }
    // Mode 0700: the scheduler runs such a backend as root, which may write
    // into the private directory.
    const fs::path backend = backends / capture_scheme;
    write_file(backend, capture_backend);
    fs::permissions(backend, fs::perms::owner_all);
}

void PrivateCupsServer::start_scheduler() {
    scheduler_ = spawn({scheduler_path, "-f", "-c", (directory_ / "cupsd.conf").string(), "-s",
                        (directory_ / "cups-files.conf").string()},
                       environment_with_server(socket_path_), directory_ / "log" / "cupsd.out");
    const auto deadline = Clock::now() + start_limit;
    std::string failure;
    while (failure.empty()) {
        if (scheduler_answers()) return;
        if (wait_for_exit(scheduler_, 0s)) {
            scheduler_ = -1;
            failure = "the scheduler ended at its start";
        } else if (Clock::now() >= deadline) {
            failure = "the scheduler did not answer within " +
                      std::to_string(std::chrono::seconds(start_limit).count()) + " s";
        } else {
            std::this_thread::sleep_for(10ms);
        }
    }
    throw std::runtime_error(failure + "; its output:\n" +
                             read_file(directory_ / "log" / "cupsd.out") + "its log:\n" +
                             read_file(directory_ / "log" / "error_log"));
}

// lpstat exits with 0 also when the scheduler is down; only its text tells.
bool PrivateCupsServer::scheduler_answers() const {
    const fs::path output = directory_ / "log" / "lpstat.out";
    const pid_t child = spawn({lpstat, "-r"}, environment_with_server(socket_path_), output);
    if (!wait_for_exit(child, client_limit)) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        return false;
    }
    return read_file(output).find("scheduler is running") != std::string::npos;
}

void PrivateCupsServer::stop_scheduler() {
    if (scheduler_ <= 0) return;
    kill(scheduler_, SIGTERM);
    if (!wait_for_exit(scheduler_, stop_limit)) {
        kill(scheduler_, SIGKILL);
        waitpid(scheduler_, nullptr, 0);
    }
    scheduler_ = -1;
}

void PrivateCupsServer::run_client(const std::vector<std::string>& arguments) const {
    const fs::path output = directory_ / "log" / "client.out";
    const pid_t child = spawn(arguments, environment_with_server(socket_path_), output);
    const std::optional<int> status = wait_for_exit(child, client_limit);
    if (!status) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    if (!status || !WIFEXITED(*status) || WEXITSTATUS(*status) != 0) {
        std::ostringstream command;
        for (const std::string& argument : arguments) command << ' ' << argument;
        throw std::runtime_error("failed:" + command.str() + "\n" + read_file(output));
    }
}

void PrivateCupsServer::add_queue(const std::string& name) {
    run_client({lpadmin, "-p", name, "-E", "-v",
                std::string(capture_scheme) + ":" + jobs_directory_.string()});
}

void PrivateCupsServer::add_default_queue(const std::string& name) {
    add_queue(name);
    run_client({lpadmin, "-d", name});
}

void PrivateCupsServer::set_accepting(const std::string& name, bool accepting) {
    run_client({accepting ? cupsaccept : cupsreject, name});
}

std::vector<fs::path> PrivateCupsServer::job_files(std::size_t at_least) const {
    const auto deadline = Clock::now() + job_file_limit;
    for (;;) {
        std::vector<std::pair<long, fs::path>> found;
        for (const fs::directory_entry& entry : fs::directory_iterator(jobs_directory_)) {
            if (const std::optional<long> id = job_id(entry.path())) {
                found.emplace_back(*id, entry.path());
            }
        }
        if (found.size() >= at_least || Clock::now() >= deadline) {
            std::sort(found.begin(), found.end());
            std::vector<fs::path> files;
            for (auto& [id, path] : found) files.push_back(std::move(path));
            return files;
        }
        std::this_thread::sleep_for(10ms);
    }
}

}  // namespace lf::testing
