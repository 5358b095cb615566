// Runs the built lfhours in a pseudo-terminal as a user at a terminal would:
// each answer typed when its question shows, ended with the carriage return
// of the Enter key, and the single keys of the continue question and the stop
// notice typed without Enter. The print spooler is one of the test's own.

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "dialogue_text.h"
#include "private_cups.h"
#include "scratch_directory.h"
#include "spooler_environment.h"
#include "transcript.h"

namespace lf {
namespace {

namespace fs = std::filesystem;
namespace text = dialogue_text;
using lf::testing::PrivateCupsServer;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// The whole run, both dialogues and both copies, takes well under a second;
// past this the program is taken as hung and killed.
constexpr auto run_limit = 10s;

// At a terminal every line ends with carriage return and line feed.
const std::string stop_notice = text::stop_notice("lfhours", "\r\n");

// A 3527 km path, one step at 5 hours, shown as a table.
const std::vector<std::pair<std::string_view, std::string_view>> dialogue = {
    {text::power, "10"},
    {text::frequency, "100"},
    {text::tx_lat, "35"},
    {text::tx_lon, "139"},
    {text::rx_lat, "35"},
    {text::rx_lon, "100"},
    {text::tx_ground, "2"},
    {text::rx_ground, "2"},
    {text::mid_ground, "2"},
    {text::epoch, "1"},
    {text::month, "6"},
    {text::meridian, "135"},
    {text::sweep_question, "5,5,1"},
    {text::output_question, "1"},
};

std::size_t occurrences(std::string_view haystack, std::string_view needle) {
    std::size_t found = 0;
    for (std::size_t at = haystack.find(needle); at != std::string_view::npos;
         at = haystack.find(needle, at + needle.size())) {
        ++found;
    }
    return found;
}

// A program on the slave side of a pseudo-terminal. What it writes is read
// from the master side whenever the test waits, so the program never blocks
// on a full terminal; every wait ends at the run's deadline, and a program
// still running then is killed.
class TerminalSession {
  public:
    TerminalSession(const std::string& path, const fs::path& directory)
        : deadline_(Clock::now() + run_limit) {
        const std::string where = directory.string();
        child_ = forkpty(&master_, nullptr, nullptr, nullptr);
        if (child_ < 0) throw std::runtime_error("no pseudo-terminal");
        if (child_ == 0) {
            if (chdir(where.c_str()) != 0) _exit(126);
            execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    ~TerminalSession() {
        if (child_ > 0) {
            kill(child_, SIGKILL);
            waitpid(child_, nullptr, 0);
        }
        if (master_ >= 0) close(master_);
    }
    TerminalSession(const TerminalSession&) = delete;
    TerminalSession& operator=(const TerminalSession&) = delete;

    // Reads until `condition` holds; false at the deadline.
    bool wait_until(const std::function<bool()>& condition) {
        while (!condition()) {
            if (Clock::now() >= deadline_) return false;
            read_some();
        }
        return true;
    }

    // Reads until `shown` appears after what the last wait found; the next
    // wait looks after it.
    bool wait_for(std::string_view shown) {
        std::size_t at = std::string::npos;
        const bool found = wait_until([&] {
            at = output_.find(shown, seen_);
            return at != std::string::npos;
        });
        if (found) seen_ = at + shown.size();
        return found;
    }

    void type(std::string_view keys) {
        while (!keys.empty()) {
            const ssize_t put = write(master_, keys.data(), keys.size());
            if (put < 0 && errno == EINTR) continue;
            if (put <= 0) throw std::runtime_error("cannot type at the terminal");
            keys.remove_prefix(static_cast<std::size_t>(put));
        }
    }

    // The terminal's mode as the program sees it on the slave side; it lasts
    // while the master side is open, after the program has ended too.
    termios mode() const {
        termios now{};
        if (tcgetattr(master_, &now) != 0) throw std::runtime_error("no terminal mode");
        return now;
    }
    bool line_mode() const { return (mode().c_lflag & ICANON) != 0; }

    // The exit status once the program has ended and all it wrote is read;
    // nothing when it is still running at the deadline.
    std::optional<int> wait_exit() {
        int status = 0;
        if (!wait_until([&] { return waitpid(child_, &status, WNOHANG) == child_; })) {
            return std::nullopt;
        }
        child_ = -1;
        while (!closed_ && Clock::now() < deadline_) read_some();
        return status;
    }

    const std::string& output() const { return output_; }
    std::size_t seen() const { return seen_; }

  private:
    void read_some() {
        if (closed_) {
            std::this_thread::sleep_for(5ms);
            return;
        }
        pollfd waiting{master_, POLLIN, 0};
        if (poll(&waiting, 1, 10) <= 0) return;
        char buffer[4096];
        const ssize_t got = read(master_, buffer, sizeof buffer);
        if (got > 0) {
            output_.append(buffer, static_cast<std::size_t>(got));
        } else if (got == 0 || errno != EINTR) {
            closed_ = true;  // EIO once no program holds the slave side any more
        }
    }

    Clock::time_point deadline_;
    pid_t child_ = -1;
    int master_ = -1;
    std::string output_;
    std::size_t seen_ = 0;
    bool closed_ = false;
};

// Two whole runs: the dialogue, a one-step table and Y, which restarts the
// dialogue; then the dialogue again, its table and N, the stop notice and one
// more key. The continue question reads its key unechoed in the terminal's
// key mode, and the program leaves the terminal in line mode with echo, as it
// found it.
TEST(TerminalRun, RestartsOnYAndStopsAfterTheNotice) {
    if (!PrivateCupsServer::available()) {
        GTEST_SKIP() << PrivateCupsServer::scheduler_path << " is not installed";
    }
    PrivateCupsServer server;
    server.add_default_queue("terminal-copies");
    testing::use_spooler(server.socket_path());
    const testing::ScratchDirectory directory;
    const auto started = Clock::now();

    TerminalSession session(LFHOURS_PATH, directory.path());
    const termios before = session.mode();
    ASSERT_NE(before.c_lflag & ICANON, 0u);
    ASSERT_NE(before.c_lflag & ECHO, 0u);

    std::vector<std::size_t> after_question;
    for (const std::string_view key : {"Y", "N"}) {
        SCOPED_TRACE("run ended with " + std::string(key));
        for (const auto& [prompt, typed] : dialogue) {
            ASSERT_TRUE(session.wait_for(std::string(prompt) + "? ")) << session.output();
            ASSERT_TRUE(session.wait_until([&] { return session.line_mode(); }));
            session.type(std::string(typed) + "\r");
        }
        ASSERT_TRUE(session.wait_for(text::continue_question)) << session.output();
        after_question.push_back(session.seen());
        ASSERT_TRUE(session.wait_until([&] { return !session.line_mode(); }))
            << "the key would wait for Enter";
        EXPECT_EQ(session.mode().c_lflag & ECHO, 0u) << "the key would be shown";
        session.type(key);
    }
    ASSERT_TRUE(session.wait_for(std::string(text::press_any_key) + "\r\n")) << session.output();
    session.type(" ");
    const std::optional<int> status = session.wait_exit();

    ASSERT_TRUE(status.has_value()) << "still running after " << run_limit.count() << " s:\n"
                                    << session.output();
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "status " << *status;
    EXPECT_LT(Clock::now() - started, run_limit);

    const std::string& shown = session.output();
    EXPECT_EQ(occurrences(shown, text::power), 2u);
    EXPECT_EQ(occurrences(shown, text::sweep_question), 2u);
    EXPECT_EQ(occurrences(shown, text::output_question), 2u);
    // Neither key shows: Y is followed at once by the line end that opens the
    // new dialogue, N by the stop notice on a line of its own, and the last
    // key by nothing.
    ASSERT_EQ(after_question.size(), 2u);
    EXPECT_EQ(shown.substr(after_question[0], 2 + text::power.size()),
              "\r\n" + std::string(text::power));
    EXPECT_EQ(shown.substr(after_question[1]), "\r\n" + stop_notice);

    // Each table line is the text of the sweep's record and one blank.
    const std::string records = hours_test::sweep_file(directory.path()).value_or("");
    const std::size_t record_end = records.find("\r\n");
    ASSERT_NE(record_end, std::string::npos) << records;
    EXPECT_EQ(occurrences(shown, records.substr(0, record_end) + " \r\n"), 2u) << shown;

    EXPECT_EQ(server.job_files(2).size(), 2u);

    const termios after = session.mode();
    EXPECT_NE(after.c_lflag & ICANON, 0u);
    EXPECT_NE(after.c_lflag & ECHO, 0u);
    EXPECT_EQ(after.c_lflag, before.c_lflag);
    EXPECT_EQ(after.c_cc[VMIN], before.c_cc[VMIN]);
    EXPECT_EQ(after.c_cc[VTIME], before.c_cc[VTIME]);
}

}  // namespace
}  // namespace lf
