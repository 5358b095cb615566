#pragma once

#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "dialogue_text.h"
#include "private_cups.h"
#include "program_run.h"
#include "spooler_environment.h"

// What the tests of lfpoint share: the answers of a pass, the transcript of
// the window that they should give, the report's fields as the window and
// the printer show them, and the runs of the built program with and without a
// print spooler of the tests' own.
namespace lf::point_test {

namespace text = dialogue_text;

inline constexpr std::string_view local_time_question = "input local time at receiver";
inline constexpr std::string_view hardcopy_question = "Do you need hardcopy? (Y/N)";
using text::continue_question;
inline const std::string stop_notice = text::stop_notice("lfpoint");

// The answers of one pass through the dialogue, as typed. By default a path
// of 819 km over land from 35 N 139 E to 35 N 130 E at noon in June.
struct Answers {
    std::string power = "10";
    std::string frequency = "100";
    std::string tx_lat = "35";
    std::string tx_lon = "139";
    std::string rx_lat = "35";
    std::string rx_lon = "130";
    std::string tx_ground = "2";
    std::string rx_ground = "2";
    std::string mid_ground = "2";
    std::string epoch = "1";
    std::string month = "6";
    std::string local_time = "12";
    std::string meridian = "135";
};

// The fields of the report that come out of the propagation model, as shown:
// the ground wave and the resultant in mV/m and dB(uV/m), and the phase of
// the resultant in degrees.
struct FieldFigures {
    std::string ground_mvm, ground_db, total_mvm, total_db, phase;
    bool operator==(const FieldFigures&) const = default;
};

void PrintTo(const FieldFigures& figures, std::ostream* os);

// Every field of one report as shown.
struct Report {
    std::string power, frequency, tx_lat, tx_lon, rx_lat, rx_lon, range;
    FieldFigures fields;
    std::string local_time;

    // The eleven lines in the window, from the two empty lines on.
    std::vector<std::string> screen_lines() const;
    // The same on paper, where the resultant's line has a shorter text.
    std::vector<std::string> printed_lines() const;
    // The printed copy as the printer receives it, each line ended by CR LF.
    std::string printed_copy() const;
};

// Computed here from the answers alone, without the program: the report's
// power, frequency and local time in their fields; the positions as the
// single-precision radians that the dialogue stores them in give them back in
// degrees; the ground range on the sphere of 6367 km. The figures of the
// model stay empty.
Report expected_head(const Answers& answers);
// The ground range in its field "####.##".
std::string shown_range(const Answers& answers);
// The great-circle mid-point of the path, the point halfway between the two
// ends, as the dialogue's line shows it: "###.##  and ####.##".
std::string shown_mid_point(const Answers& answers);

// The field figures of every report in a window transcript, in order.
std::vector<FieldFigures> shown_figures(const std::string& output);
// A report's figures in the forms of their fields, a mV/m field of 1000 or
// more in the overflow form; each dB(uV/m) figure is 20 log10 of its mV/m
// figure times 1000, to the decimals shown; the phase lies from 0 to 360.
void expect_consistent(const FieldFigures& figures);

// The answers typed and the transcript of the window they should give, built
// up together. The figures of the model in a report are taken from the run
// (see `expected`); everything else is written out here.
class Transcript {
  public:
    // A line the program writes.
    Transcript& line(std::string_view written = {});
    // Text the program writes without a line end.
    Transcript& text(std::string_view written);
    // A question and the answer typed to it, which the window shows.
    Transcript& answer(std::string_view prompt, std::string_view typed);
    // An answer line the program cannot read: it says so and asks again.
    Transcript& refused(std::string_view prompt, std::string_view typed);
    // Standard input ends while this question waits for its answer.
    Transcript& waits_at(std::string_view prompt);
    // A key: from a pipe the first character of a line. It is not shown.
    Transcript& key(std::string_view typed);
    // Answers typed beyond the point where the program should stop, so that a
    // program that goes on shows it.
    Transcript& type_ahead(std::initializer_list<std::string_view> typed);

    // The two empty lines that open a pass, then the power, the frequency
    // and the four positions.
    Transcript& path(const Answers& answers);
    // The ground range line after its empty line.
    Transcript& range(std::string_view shown);
    // The caution of a range beyond 4000 km and its empty line.
    Transcript& caution();
    // The ground questions around the mid-point line.
    Transcript& grounds(const Answers& answers, std::string_view mid_point);
    // The solar epoch, the month, the local time and the meridian.
    Transcript& conditions(const Answers& answers);
    // A whole dialogue for a path of no more than 4000 km, its range and
    // mid-point computed here.
    Transcript& dialogue(const Answers& answers);

    // A report: its fields from `head`, its figures from the run.
    Transcript& report(const Report& head);
    // The report of a whole pass with these answers.
    Transcript& report(const Answers& answers) { return report(expected_head(answers)); }
    // The hard-copy question and its key; the question's line ended, then one
    // empty line.
    Transcript& hardcopy(std::string_view key);
    // The continue question answered with a key other than Y or y: the stop
    // notice, and a key for its wait.
    Transcript& stop(std::string_view key = "N");
    // The continue question answered with Y or y: the next pass follows, its
    // first line end ending the question's line.
    Transcript& restart(std::string_view key = "Y");

    const std::string& input() const { return input_; }
    // The window's transcript, the figures of the n-th report from
    // `figures[n]`.
    std::string expected(const std::vector<FieldFigures>& figures = {}) const;

  private:
    std::string input_;
    std::vector<std::variant<std::string, Report>> expected_;
};

// Runs the built lfpoint with these answers and spooler settings, by
// default those under which no printer can be reached: a pass that tried to
// print would stop with run-time error 27.
testing::ProgramRun run_lfpoint(
    const Transcript& transcript,
    const std::vector<std::string>& environment = testing::no_spooler_settings(),
    const std::optional<testing::SignalOnOutput>& signal = std::nullopt);

// A run that ended through the stop notice: every report's figures in their
// forms, the whole window as the transcript says, status 0.
void expect_stopped(const testing::ProgramRun& run, const Transcript& transcript);
// A run that stopped with a run-time error: the transcript, then the one
// report line "lfpoint: run-time error N (meaning): cause", status 1.
void expect_run_time_error(const testing::ProgramRun& run, const Transcript& transcript,
                           int number);
// A run whose input ended at a question or a key: the transcript up to it,
// one line on standard error, status 3.
void expect_end_of_input(const testing::ProgramRun& run, const Transcript& transcript);

// The tests' own print spooler, started when a test first needs it and
// stopped when the test executable ends, with one default queue; nothing
// when the scheduler is not installed.
testing::PrivateCupsServer* shared_spooler();
inline constexpr const char* spooler_queue = "reports";
// The number of jobs the spooler has taken so far, finished or not.
std::size_t submitted_jobs(const testing::PrivateCupsServer& spooler);
// The data of a job file, byte for byte.
std::string job_data(const std::filesystem::path& job);

}  // namespace lf::point_test
