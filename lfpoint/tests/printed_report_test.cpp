// The printed copies of the report, received by a print spooler of the tests'
// own whose queue writes the data of each job to a file, byte for byte. The
// first printed line of a run opens one job, every later copy of the run goes
// into it, and the job ends when the program does. Every run here talks to
// that spooler or to a socket where no spooler listens, never to the user's
// printers.

#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "point_transcript.h"

namespace lf::point_test {
namespace {

using testing::PrivateCupsServer;
using testing::ProgramRun;

const Answers other_answers{.power = "20",
                            .tx_lat = "52",
                            .tx_lon = "5",
                            .rx_lat = "48",
                            .rx_lon = "2",
                            .local_time = "6.5",
                            .meridian = "15"};

// The report a pass printed: its fields from its answers, its figures as
// the window showed them.
std::string printed_copy(const Answers& answers, const FieldFigures& figures) {
    Report report = expected_head(answers);
    report.fields = figures;
    return report.printed_copy();
}

class WithPrinter : public ::testing::Test {
  protected:
    void SetUp() override {
        spooler_ = shared_spooler();
        if (spooler_ == nullptr) GTEST_SKIP() << PrivateCupsServer::scheduler_path << " missing";
        jobs_before_ = spooler_->job_files(submitted_jobs(*spooler_)).size();
    }

    // The queue is named as the destination, so that no default of the
    // user's own settings can stand in.
    ProgramRun run(const Transcript& transcript) const {
        return run_lfpoint(transcript,
                           testing::spooler_settings(spooler_->socket_path(), spooler_queue));
    }
    // The data of every job that the spooler took since the test began, once
    // its queue has written them all.
    std::vector<std::string> new_jobs() const {
        const std::size_t submitted = submitted_jobs(*spooler_);
        const std::vector<std::filesystem::path> files = spooler_->job_files(submitted);
        EXPECT_EQ(files.size(), submitted) << "a job taken but never written";
        std::vector<std::string> jobs;
        for (std::size_t i = jobs_before_; i < files.size(); ++i) {
            jobs.push_back(job_data(files[i]));
        }
        return jobs;
    }

    PrivateCupsServer* spooler_ = nullptr;

  private:
    std::size_t jobs_before_ = 0;
};

// Both copies go, one after the other, into the one job that the first
// printed line opened: two empty lines and the report's lines 3 to 11 each,
// the resultant's line with its shorter printed text, 22 lines in all, each
// ended by carriage return and line feed.
TEST_F(WithPrinter, TwoPassesThatPrintGiveOneJobWithBothCopies) {
    const Answers first;
    Transcript transcript;
    transcript.dialogue(first)
        .report(first)
        .hardcopy("Y")
        .restart("y")
        .dialogue(other_answers)
        .report(other_answers)
        .hardcopy("y")
        .stop();
    const ProgramRun result = run(transcript);
    expect_stopped(result, transcript);

    const std::vector<FieldFigures> figures = shown_figures(result.output);
    ASSERT_EQ(figures.size(), 2u);
    const std::vector<std::string> jobs = new_jobs();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0], printed_copy(first, figures[0]) + printed_copy(other_answers, figures[1]));
    EXPECT_EQ(std::ranges::count(jobs[0], '\n'), 22);
    std::size_t line_feeds = 0;
    for (std::size_t at = 0; (at = jobs[0].find("\r\n", at)) != std::string::npos; at += 2) {
        ++line_feeds;
    }
    EXPECT_EQ(line_feeds, 22u);
}

// Every key but N and n at the hard-copy question prints the report; the key
// never shows in the window. Each run has a second pass answered the other
// way, so that exactly one of the two passes prints: its copy alone is in the
// run's one job.
struct KeyCase {
    const char* name;
    std::string_view key;
    bool prints;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class HardcopyKey : public WithPrinter, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(HardcopyKey, PrintsTheReportUnlessItIsNOrLowerCaseN) {
    const KeyCase& c = GetParam();
    const Answers first;
    Transcript transcript;
    transcript.dialogue(first)
        .report(first)
        .hardcopy(c.key)
        .restart("Y")
        .dialogue(other_answers)
        .report(other_answers)
        .hardcopy(c.prints ? "N" : "Y")
        .stop();
    const ProgramRun result = run(transcript);
    expect_stopped(result, transcript);

    const std::vector<FieldFigures> figures = shown_figures(result.output);
    ASSERT_EQ(figures.size(), 2u);
    const std::vector<std::string> jobs = new_jobs();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0],
              c.prints ? printed_copy(first, figures[0]) : printed_copy(other_answers, figures[1]));
}

// From a pipe a key is the first character of a line; an empty line is the
// Enter key.
INSTANTIATE_TEST_SUITE_P(
    Keys, HardcopyKey,
    ::testing::Values(KeyCase{"UpperCaseY", "Y", true}, KeyCase{"LowerCaseY", "y", true},
                      KeyCase{"Enter", "", true}, KeyCase{"Blank", " ", true},
                      KeyCase{"Digit", "7", true}, KeyCase{"OtherLetter", "q", true},
                      KeyCase{"UpperCaseN", "N", false}, KeyCase{"LowerCaseN", "n", false}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

// A printer that cannot be used at the first printed line stops the program
// with run-time error 27 right after the hard-copy key: the report stays in
// the window, the error report begins on a new line, and the continue
// question is never asked although keys wait for it.
struct MissingPrinterCase {
    const char* name;
    bool private_spooler;  // else no spooler listens
};

void PrintTo(const MissingPrinterCase& c, std::ostream* os) { *os << c.name; }

class MissingPrinter : public ::testing::TestWithParam<MissingPrinterCase> {};

TEST_P(MissingPrinter, StopsWithError27AfterTheHardcopyKey) {
    std::vector<std::string> environment = testing::no_spooler_settings();
    if (GetParam().private_spooler) {
        const PrivateCupsServer* spooler = shared_spooler();
        if (spooler == nullptr) GTEST_SKIP() << PrivateCupsServer::scheduler_path << " missing";
        // The destination named as the default is no queue of the spooler.
        environment = testing::spooler_settings(spooler->socket_path(), "no-such-queue");
    }
    const Answers a;
    Transcript transcript;
    transcript.dialogue(a).report(a).text(hardcopy_question).key("Y").line();
    transcript.type_ahead({"Y", "N", "x"});
    const ProgramRun result = run_lfpoint(transcript, environment);
    expect_run_time_error(result, transcript, 27);
    EXPECT_EQ(result.output.find(continue_question), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Cases, MissingPrinter,
                         ::testing::Values(MissingPrinterCase{"NoSpooler", false},
                                           MissingPrinterCase{"NoSuchDefaultQueue", true}),
                         [](const ::testing::TestParamInfo<MissingPrinterCase>& info) {
                             return info.param.name;
                         });

// A run-time error in a later pass ends the program, and with it the job,
// which the spooler then prints whole: the copy of the first pass.
TEST_F(WithPrinter, CopyPrintedBeforeARunTimeErrorIsDelivered) {
    const Answers first;
    const Answers path_of_60_km{.rx_lat = "35.54", .rx_lon = "139"};
    Transcript transcript;
    transcript.dialogue(first)
        .report(first)
        .hardcopy("Y")
        .restart("Y")
        .dialogue(path_of_60_km)
        .type_ahead({"Y", "N", "x"});
    const ProgramRun result = run(transcript);
    expect_run_time_error(result, transcript, 9);

    const std::vector<FieldFigures> figures = shown_figures(result.output);
    ASSERT_EQ(figures.size(), 1u);
    const std::vector<std::string> jobs = new_jobs();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0], printed_copy(first, figures[0]));
}

// The terminal closed, or an interrupt, while the program waits at the
// continue question: the program ends in order, and the job with the copy
// already printed is finished and reaches the spooler whole.
struct EndingSignalCase {
    const char* name;
    int signal_number;
};

void PrintTo(const EndingSignalCase& c, std::ostream* os) { *os << c.name; }

class EndingSignal : public WithPrinter, public ::testing::WithParamInterface<EndingSignalCase> {};

TEST_P(EndingSignal, AtTheContinueQuestionDeliversThePrintedCopy) {
    const Answers a;
    Transcript transcript;
    transcript.dialogue(a).report(a).hardcopy("Y");
    const ProgramRun result = run_lfpoint(
        transcript, testing::spooler_settings(spooler_->socket_path(), spooler_queue),
        testing::SignalOnOutput{std::string(continue_question), GetParam().signal_number});
    ASSERT_FALSE(result.timed_out);
    EXPECT_EQ(result.exit_status, 128 + GetParam().signal_number);
    EXPECT_EQ(result.error_output, "lfpoint: ended by signal " +
                                       std::to_string(GetParam().signal_number) +
                                       "; the program stops.\n");

    const std::vector<FieldFigures> figures = shown_figures(result.output);
    ASSERT_EQ(figures.size(), 1u);
    const std::vector<std::string> jobs = new_jobs();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0], printed_copy(a, figures[0]));
}

INSTANTIATE_TEST_SUITE_P(Signals, EndingSignal,
                         ::testing::Values(EndingSignalCase{"HangUp", SIGHUP},
                                           EndingSignalCase{"Interrupt", SIGINT},
                                           EndingSignalCase{"Terminate", SIGTERM}),
                         [](const ::testing::TestParamInfo<EndingSignalCase>& info) {
                             return info.param.name;
                         });

}  // namespace
}  // namespace lf::point_test
