/*
 * Checks print_picture() against a real CUPS scheduler run privately for the tests. Each fixture
 * suite starts one server, adds a queue and points the printing code at its socket through
 * use_spooler(); the tests then compare the outcome with the job files the queue's backend wrote
 * and the jobs the spooler lists. As the tests of a suite share one server, those that print or
 * withdraw a job first note what is already there. The last test needs no scheduler.
 */
#include "platform/printer.h"

#include <cups/cups.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/run_time_error.h"
#include "private_cups.h"
#include "spooler_environment.h"

namespace lf {
namespace {

namespace fs = std::filesystem;
using lf::testing::PrivateCupsServer;
using lf::testing::use_spooler;

constexpr const char* default_queue = "hardcopy";

// A picture must reach the printer untouched, and the spooler passes any
// data through: the PNG signature, then bytes of every value (line ends and
// NULs among them) in no repeating pattern, so that a part sent twice or out
// of place shows. Long enough to go to the spooler in several parts.
const std::vector<std::uint8_t>& picture() {
    static const std::vector<std::uint8_t> bytes = [] {
        std::vector<std::uint8_t> made = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
        std::uint32_t state = 12345;
        while (made.size() < 100000) {
            // Unsigned arithmetic wraps at 32 bits, and the top byte is taken because the low bits
            // of such a generator repeat soon: the lowest byte comes round after 256 steps.
            state = state * 1664525u + 1013904223u;
            made.push_back(static_cast<std::uint8_t>(state >> 24));
        }
        return made;
    }();
    return bytes;
}

std::vector<std::uint8_t> file_bytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The run-time error that a copy of the picture fails with, if it fails.
std::optional<RunTimeError> copy_error() {
    try {
        print_picture(picture(), "failing copy", [] { return false; });
    } catch (const RunTimeError& error) {
        return error;
    }
    return std::nullopt;
}

// What the spooler tells of a job of a queue, finished ones included.
struct SpooledJob {
    int id;
    ipp_jstate_t state;
    int kilobytes;
    std::string title;
    std::string format;
};

std::vector<SpooledJob> jobs_of(const char* queue) {
    cups_job_t* jobs = nullptr;
    // The 0 asks for the jobs of all users. On failure the count is negative, so the loop adds
    // nothing and the result is empty, as for a queue without jobs.
    const int count = cupsGetJobs(&jobs, queue, 0, CUPS_WHICHJOBS_ALL);
    std::vector<SpooledJob> found;
    for (int i = 0; i < count; ++i) {
        found.push_back({jobs[i].id, jobs[i].state, jobs[i].size,
                         jobs[i].title ? jobs[i].title : "", jobs[i].format ? jobs[i].format : ""});
    }
    cupsFreeJobs(count, jobs);
    // Sorted by id so that back() is the newest job, which the callers rely on.
    std::sort(found.begin(), found.end(),
              [](const SpooledJob& a, const SpooledJob& b) { return a.id < b.id; });
    return found;
}

int newest_job_id(const char* queue) {
    const std::vector<SpooledJob> jobs = jobs_of(queue);
    // Job ids start at 1, so 0 makes any later job count as new.
    return jobs.empty() ? 0 : jobs.back().id;
}

// A private spooler, started once for the tests of a suite.
class PrivateSpooler : public ::testing::Test {
  protected:
    // A failure is kept as text and the server dropped, so that SetUp() can fail each test with
    // the reason. Without an installed scheduler nothing starts, and SetUp() skips instead.
    static void start(void (*add_queues)(PrivateCupsServer&)) {
        if (!PrivateCupsServer::available()) return;
        try {
            server_ = std::make_unique<PrivateCupsServer>();
            add_queues(*server_);
            use_spooler(server_->socket_path());
        } catch (const std::exception& error) {
            start_failure_ = error.what();
            server_.reset();
        }
    }
    static void stop() {
        server_.reset();
        start_failure_.clear();
    }

    void SetUp() override {
        if (!PrivateCupsServer::available()) {
            GTEST_SKIP() << PrivateCupsServer::scheduler_path << " is not installed";
        }
        ASSERT_TRUE(server_) << "no private spooler: " << start_failure_;
    }

    // Both derived suites use these same statics, so stop() must clear them or one suite's server
    // or message would carry over to the next.
    static inline std::unique_ptr<PrivateCupsServer> server_;
    static inline std::string start_failure_;
};

class SpoolerWithDefaultQueue : public PrivateSpooler {
  protected:
    static void SetUpTestSuite() {
        start([](PrivateCupsServer& server) { server.add_default_queue(default_queue); });
    }
    static void TearDownTestSuite() { stop(); }
};

class SpoolerWithoutDefaultQueue : public PrivateSpooler {
  protected:
    static void SetUpTestSuite() {
        start([](PrivateCupsServer& server) { server.add_queue("other"); });
    }
    static void TearDownTestSuite() { stop(); }
};

TEST_F(SpoolerWithDefaultQueue, PictureArrivesByteForByteAsOnePngJob) {
    const std::size_t earlier_files = server_->job_files().size();

    ::testing::internal::CaptureStderr();
    const CopyOutcome outcome = print_picture(picture(), "lfhours window", [] { return false; });
    const std::string told = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(outcome, CopyOutcome::printed);
    EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
    EXPECT_TRUE(told.ends_with('\n')) << told;
    EXPECT_NE(told.find("print spooler"), std::string::npos) << told;

    // The backend may still be writing, so this waits, up to a limit, for one file more than
    // before. The list is ordered by job id, which makes back() the newest job's file.
    const std::vector<fs::path> files = server_->job_files(earlier_files + 1);
    ASSERT_EQ(files.size(), earlier_files + 1);
    const std::vector<std::uint8_t> printed = file_bytes(files.back());
    // The three-iterator std::mismatch() below reads as many bytes from the picture as were
    // printed, so the sizes must agree first.
    ASSERT_EQ(printed.size(), picture().size());
    const auto difference = std::mismatch(printed.begin(), printed.end(), picture().begin());
    EXPECT_TRUE(difference.first == printed.end())
        << "first difference at byte " << difference.first - printed.begin();

    const std::vector<SpooledJob> jobs = jobs_of(default_queue);
    ASSERT_FALSE(jobs.empty());
    EXPECT_EQ(jobs.back().title, "lfhours window");
    EXPECT_EQ(jobs.back().format, "image/png");
}

// A withdrawn copy leaves nothing to print: any job it made is cancelled in
// the spooler with none of the picture spooled, and no data reaches the
// printer.
TEST_F(SpoolerWithDefaultQueue, CancelWithdrawsTheJobBeforeAnythingIsPrinted) {
    struct Case {
        const char* when;
        int cancel_at_poll;
    };
    const Case cases[] = {
        {"before any of the picture is sent", 1},
        {"with the picture half sent", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        const int earlier_job = newest_job_id(default_queue);
        const std::size_t earlier_files = server_->job_files().size();
        int polls = 0;

        // With cancel_at_poll 2 the first poll tests 1 >= 2, false, and the second 2 >= 2, true;
        // >= keeps the answer true for any later poll.
        const CopyOutcome outcome =
            print_picture(picture(), "cancelled copy", [&] { return ++polls >= c.cancel_at_poll; });

        EXPECT_EQ(outcome, CopyOutcome::cancelled);
        for (const SpooledJob& job : jobs_of(default_queue)) {
            // Skips the jobs of earlier tests and cases. A copy withdrawn before it made a job
            // leaves nothing to check here and passes too.
            if (job.id <= earlier_job) continue;
            EXPECT_EQ(job.state, IPP_JSTATE_CANCELED) << "job " << job.id;
            EXPECT_EQ(job.kilobytes, 0) << "job " << job.id;
        }
        EXPECT_EQ(server_->job_files().size(), earlier_files);
    }
}

TEST_F(SpoolerWithDefaultQueue, DefaultQueueRefusingJobsIsPrinterError) {
    server_->set_accepting(default_queue, false);
    const std::optional<RunTimeError> error = copy_error();
    // Restored before the assertions, since a failed ASSERT leaves the test at once and the
    // suite's other tests share this queue.
    server_->set_accepting(default_queue, true);

    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->number(), ErrorNumber::printer_error);
    EXPECT_TRUE(error->cause().starts_with("the print spooler refused the job: "))
        << error->cause();
}

// A queue that is not the default is not taken in its place.
TEST_F(SpoolerWithoutDefaultQueue, NoDefaultPrinterIsPrinterError) {
    const std::optional<RunTimeError> error = copy_error();

    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->number(), ErrorNumber::printer_error);
    EXPECT_EQ(error->cause(), "no default printer");
    EXPECT_TRUE(server_->job_files().empty());
}

TEST(PrinterWithoutSpooler, FailsAtOnceWithPrinterError) {
    // The process id keeps the name apart from other runs, and the test never creates the
    // directory: process 4711 gets lf-no-spooler-4711/cups.sock under the temporary directory.
    const std::string missing =
        (fs::temp_directory_path() / ("lf-no-spooler-" + std::to_string(getpid())) / "cups.sock")
            .string();
    use_spooler(missing);

    const auto start = std::chrono::steady_clock::now();
    const std::optional<RunTimeError> error = copy_error();
    const auto took = std::chrono::steady_clock::now() - start;

    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->number(), ErrorNumber::printer_error);
    EXPECT_EQ(error->cause(), "cannot reach the print spooler at " + missing);
    EXPECT_LT(took, std::chrono::seconds(1));
}

}  // namespace
}  // namespace lf
