// Runs the built lfhours through the local-time sweep and its output stage
// with the answers on a pipe, each run in a fresh working directory where the
// program keeps its temporary file "c:\lftempv.dat" as lftempv.dat. The tests
// compare the transcript as a user would see it and the file byte for byte.
//
// Every run that reaches the window hard copy talks either to a print spooler
// of the tests' own or to a socket where no spooler listens (then the copy
// fails with run-time error 27), never to the user's printers.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "dialogue_text.h"
#include "private_cups.h"
#include "program_run.h"
#include "scratch_directory.h"
#include "spooler_environment.h"
#include "transcript.h"

namespace lf {
namespace {

namespace fs = std::filesystem;
namespace text = dialogue_text;
using hours_test::expect_run_time_error;
using hours_test::Transcript;
using testing::PrivateCupsServer;
using testing::ProgramRun;
using testing::ScratchDirectory;
using text::continue_question;
using text::output_question;
using text::sweep_question;

const std::string stop_notice = text::stop_notice("lfhours");
// The scale labels of the graph as they are printed, one a line; the last one
// marks 0, 12 and 24 hours under the graph.
const std::string graph_labels = "dB\n100\n50\n360\n0\n" + text::graph_hour_marks + "\n";

constexpr char end_of_file_byte = '\x1a';

constexpr const char* test_queue = "window";

// One spooler for the whole executable, started when a test first needs it
// and stopped when the executable ends; nothing when the scheduler is not
// installed.
PrivateCupsServer* shared_spooler() {
    static const std::unique_ptr<PrivateCupsServer> server =
        []() -> std::unique_ptr<PrivateCupsServer> {
        if (!PrivateCupsServer::available()) return nullptr;
        auto started = std::make_unique<PrivateCupsServer>();
        started->add_default_queue(test_queue);
        return started;
    }();
    return server.get();
}

// A run in `directory`, by default where no spooler listens.
ProgramRun run_lfhours(
    const std::string& input, const ScratchDirectory& directory,
    const std::vector<std::string>& environment = testing::no_spooler_settings()) {
    return testing::run_program(LFHOURS_PATH, input, environment, directory.path().string(), 10);
}

// The records of the closed temporary file in `directory`: lines, each ended
// by carriage return and line feed, then the end-of-file byte and nothing
// after it.
std::vector<std::string> closed_file_records(const fs::path& directory) {
    const std::optional<std::string> file = hours_test::sweep_file(directory);
    std::vector<std::string> records;
    if (!file) {
        ADD_FAILURE() << "lftempv.dat is missing";
        return records;
    }
    std::string_view body = *file;
    if (body.ends_with(end_of_file_byte)) {
        body.remove_suffix(1);
    } else {
        ADD_FAILURE() << "lftempv.dat does not end with the end-of-file byte 26";
    }
    while (!body.empty()) {
        const std::size_t end = body.find("\r\n");
        if (end == std::string_view::npos) {
            ADD_FAILURE() << "record without its line end: \"" << body << '"';
            break;
        }
        const std::string_view record = body.substr(0, end);
        EXPECT_EQ(record.find_first_of("\r\n\x1a"), std::string_view::npos)
            << "stray control byte in \"" << record << '"';
        records.emplace_back(record);
        body.remove_prefix(end + 2);
    }
    return records;
}

// The hour of a step, given in hundredths, as the record's field "##.##"
// shows it. From 100 hours on it no longer fits: the field is replaced by a
// percent sign and the hour in free format, here as wide as the field.
std::string hour_field(int hundredths) {
    if (hundredths >= 10000) return "% " + std::to_string(hundredths / 100);
    char field[16];
    std::snprintf(field, sizeof field, "%2d.%02d", hundredths / 100, hundredths % 100);
    return field;
}

// A level or phase field "###.##" holding a number.
bool is_number_field(std::string_view field) {
    const auto digits = [](std::string_view text) {
        return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
    };
    if (field.size() != 6) return false;
    field.remove_prefix(std::min(field.find_first_not_of(' '), field.size()));
    if (field.starts_with('-')) field.remove_prefix(1);
    const std::size_t point = field.find('.');
    return point != std::string_view::npos && point <= 3 && digits(field.substr(0, point)) &&
           field.size() - point == 3 && digits(field.substr(point + 1));
}

// One record: two blanks, the hour, three blanks, the total level in
// dB(uV/m), three blanks and the phase in tens of degrees, 0 to 36.
void expect_record(const std::string& record, int hundredths) {
    ASSERT_EQ(record.size(), 25u) << '"' << record << '"';
    EXPECT_EQ(record.substr(0, 2), "  ") << record;
    EXPECT_EQ(record.substr(2, 5), hour_field(hundredths)) << record;
    EXPECT_EQ(record.substr(7, 3), "   ") << record;
    EXPECT_TRUE(is_number_field(record.substr(10, 6))) << record;
    EXPECT_EQ(record.substr(16, 3), "   ") << record;
    const std::string phase = record.substr(19, 6);
    ASSERT_TRUE(is_number_field(phase)) << record;
    EXPECT_GE(std::stod(phase), 0.0) << record;
    EXPECT_LE(std::stod(phase), 36.0) << record;
    EXPECT_EQ(phase.find("-0.00"), std::string::npos) << "negative zero phase: " << record;
}

// The sweep over the typed local times, shown as a table. The hours of the
// records are the start and then each earlier hour plus the step, summed in
// single precision; the last is the last sum not beyond the end. Beyond the
// 2000 steps of the step arrays the sweep stops with run-time error 9 before
// anything of the 2001st step is written, and the output question is never
// asked; otherwise the table shows every record and the hard copy, without a
// printer, stops the program with run-time error 27.
struct SweepCase {
    const char* name;
    std::string_view times;
    int first_hour, step_hour;  // in hundredths of an hour
    int records;
    bool beyond_the_step_arrays;
};

void PrintTo(const SweepCase& c, std::ostream* os) { *os << c.name; }

class LocalTimeSweep : public ::testing::TestWithParam<SweepCase> {};

TEST_P(LocalTimeSweep, WritesOneRecordPerStepAndShowsThemAll) {
    const SweepCase& c = GetParam();
    const ScratchDirectory directory;
    Transcript transcript;
    transcript.dialogue().answer(sweep_question, c.times);
    if (!c.beyond_the_step_arrays) transcript.answer(output_question, "1");
    transcript.type_ahead({"1", "N"});
    const ProgramRun run = run_lfhours(transcript.input(), directory);

    const std::vector<std::string> records = closed_file_records(directory.path());
    ASSERT_EQ(records.size(), static_cast<std::size_t>(c.records));
    for (int i = 0; i < c.records; ++i) {
        SCOPED_TRACE("record " + std::to_string(i + 1));
        expect_record(records[i], c.first_hour + i * c.step_hour);
        // The same hour gives the same prediction.
        if (c.step_hour == 0) {
            EXPECT_EQ(records[i], records[0]);
        }
    }
    if (c.beyond_the_step_arrays) {
        expect_run_time_error(run, transcript, 9);
    } else {
        transcript.table(records);
        expect_run_time_error(run, transcript, 27);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LocalTimeSweep,
    ::testing::Values(SweepCase{"HalfHours", "5,12,0.5", 500, 50, 15, false},
                      SweepCase{"WholeDay", "0,24,1", 0, 100, 25, false},
                      // The first step runs before any test against the end.
                      SweepCase{"EndBeforeStart", "12,5,0.5", 1200, 50, 1, false},
                      SweepCase{"Downwards", "12,5,-0.5", 1200, -50, 15, false},
                      // The sums of 0.1 run slightly high: the eleventh,
                      // 1.0000001, passes the end, so 1 hour is not computed.
                      SweepCase{"TenthsDriftPastTheEnd", "0,1,0.1", 0, 10, 10, false},
                      // The sums drift by less than half a hundredth within the
                      // 2000 steps, so each record still shows its step's
                      // hundredths.
                      SweepCase{"MoreStepsThanTheArraysHold", "0,24,0.01", 0, 1, 2000, true},
                      // A step of zero never passes the end.
                      SweepCase{"ZeroStepNeverEnds", "0,24,0", 0, 0, 2000, true},
                      // From 100 hours on the hour overflows its field in the
                      // file and again in the table.
                      SweepCase{"HoursBeyondTheField", "0,150,10", 0, 1000, 16, false}),
    [](const ::testing::TestParamInfo<SweepCase>& info) { return info.param.name; });

// The second hop of a path from 50 to below 100 km falls below the 50 km of
// the focusing table: the first step stops with run-time error 9 after the
// sweep question, and the file, closed on the way out, holds no record. From
// 100 km on the step goes through.
struct ShortPathCase {
    const char* name;
    std::string_view rx_lat;  // at the transmitter's longitude
    std::string_view range, mid_point;
    bool computed;
};

void PrintTo(const ShortPathCase& c, std::ostream* os) { *os << c.name; }

class ShortPath : public ::testing::TestWithParam<ShortPathCase> {};

TEST_P(ShortPath, StopsInTheFirstStepBelow100Km) {
    const ShortPathCase& c = GetParam();
    const ScratchDirectory directory;
    Transcript transcript;
    transcript.path("35", "139", c.rx_lat, "139")
        .range(c.range)
        .grounds(c.mid_point)
        .conditions("1", "6")
        .answer(sweep_question, "12,5,0.5");
    if (c.computed) transcript.answer(output_question, "1");
    transcript.type_ahead({"1", "N"});
    const ProgramRun run = run_lfhours(transcript.input(), directory);

    const std::vector<std::string> records = closed_file_records(directory.path());
    if (c.computed) {
        ASSERT_EQ(records.size(), 1u);
        expect_record(records[0], 1200);
        transcript.table(records);
        expect_run_time_error(run, transcript, 27);
    } else {
        EXPECT_TRUE(records.empty());
        expect_run_time_error(run, transcript, 9);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShortPath,
    ::testing::Values(ShortPathCase{"Of50Km", "35.45", "  50.01", " 35.22  and  139.00", false},
                      ShortPathCase{"JustBelow100Km", "35.899", "  99.90", " 35.45  and  139.00",
                                    false},
                      ShortPathCase{"Of100Km", "35.8999", " 100.00", " 35.45  and  139.00", true}),
    [](const ::testing::TestParamInfo<ShortPathCase>& info) { return info.param.name; });

// Only an answer of exactly 1 to the output question selects the table; every
// other number draws the graph, whose labels are printed at their cells.
struct OutputChoiceCase {
    const char* name;
    std::string_view typed;
    bool table;
};

void PrintTo(const OutputChoiceCase& c, std::ostream* os) { *os << c.name; }

class OutputChoice : public ::testing::TestWithParam<OutputChoiceCase> {};

TEST_P(OutputChoice, ShowsTheTableOnlyForExactlyOne) {
    const OutputChoiceCase& c = GetParam();
    const ScratchDirectory directory;
    Transcript transcript;
    transcript.dialogue().answer(sweep_question, "12,5,0.5").answer(output_question, c.typed);
    const ProgramRun run = run_lfhours(transcript.input(), directory);

    const std::vector<std::string> records = closed_file_records(directory.path());
    ASSERT_EQ(records.size(), 1u);
    if (c.table) {
        transcript.table(records);
    } else {
        transcript.text(graph_labels);
    }
    expect_run_time_error(run, transcript, 27);
}

INSTANTIATE_TEST_SUITE_P(Cases, OutputChoice,
                         ::testing::Values(OutputChoiceCase{"One", "1", true},
                                           OutputChoiceCase{"OneWithADecimal", "1.0", true},
                                           OutputChoiceCase{"OneWithALeadingZero", "01", true},
                                           OutputChoiceCase{"Two", "2", false},
                                           OutputChoiceCase{"Zero", "0", false},
                                           OutputChoiceCase{"MinusOne", "-1", false},
                                           OutputChoiceCase{"OneAndAHalf", "1.5", false},
                                           OutputChoiceCase{"Three", "3", false}),
                         [](const ::testing::TestParamInfo<OutputChoiceCase>& info) {
                             return info.param.name;
                         });

// Without a printer the hard copy after the table stops the program with
// run-time error 27: the continue question is never asked, although keys
// wait for it, and the temporary file was closed before.
TEST(MissingPrinter, StopsBeforeTheContinueQuestion) {
    const ScratchDirectory directory;
    Transcript transcript;
    transcript.dialogue().answer(sweep_question, "5,12,0.5").answer(output_question, "1");
    transcript.type_ahead({"Y", "N", "N"});
    const ProgramRun run = run_lfhours(transcript.input(), directory);

    const std::vector<std::string> records = closed_file_records(directory.path());
    ASSERT_EQ(records.size(), 15u);
    transcript.table(records);
    expect_run_time_error(run, transcript, 27);
    EXPECT_EQ(run.output.find(continue_question), std::string::npos);
}

// The runs below print to the tests' own spooler and so reach the continue
// question.
class WithPrinter : public ::testing::Test {
  protected:
    void SetUp() override {
        spooler_ = shared_spooler();
        if (spooler_ == nullptr) GTEST_SKIP() << PrivateCupsServer::scheduler_path << " missing";
        jobs_before_ = spooler_->job_files().size();
    }

    // The queue is named as the destination, so that no default of the
    // user's own settings can stand in for the spooler's.
    ProgramRun run(const Transcript& transcript) const {
        return run_lfhours(transcript.input(), directory_,
                           testing::spooler_settings(spooler_->socket_path(), test_queue));
    }
    // The jobs that arrived since the test began, waiting for `count` of them.
    std::vector<fs::path> new_jobs(std::size_t count) const {
        std::vector<fs::path> jobs = spooler_->job_files(jobs_before_ + count);
        jobs.erase(jobs.begin(), jobs.begin() + static_cast<std::ptrdiff_t>(jobs_before_));
        return jobs;
    }

    ScratchDirectory directory_;

  private:
    PrivateCupsServer* spooler_ = nullptr;
    std::size_t jobs_before_ = 0;
};

// A printed job holds the window as a PNG picture of 640 by 432 pixels: the
// signature, then the IHDR chunk with width and height.
void expect_window_picture(const fs::path& job) {
    std::ifstream file(job, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file),
                                          std::istreambuf_iterator<char>()};
    ASSERT_GE(bytes.size(), 24u) << job;
    const std::vector<std::uint8_t> signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 8), signature);
    EXPECT_EQ(std::string(bytes.begin() + 12, bytes.begin() + 16), "IHDR");
    const auto big_endian = [&bytes](std::size_t at) {
        return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 |
               std::uint32_t{bytes[at + 2]} << 8 | std::uint32_t{bytes[at + 3]};
    };
    EXPECT_EQ(big_endian(16), 640u);
    EXPECT_EQ(big_endian(20), 432u);
}

// Any key but Y or y at the continue question: the stop notice, whose wait
// takes the next key, and the end of the program with status 0.
class StopKey : public WithPrinter, public ::testing::WithParamInterface<std::string_view> {};

TEST_P(StopKey, EndsTheProgramAfterThePrintedWindow) {
    Transcript transcript;
    transcript.dialogue().answer(sweep_question, "5,12,0.5").answer(output_question, "1");
    transcript.key(GetParam()).key("x").type_ahead({"10"});
    const ProgramRun result = run(transcript);

    const std::vector<std::string> records = closed_file_records(directory_.path());
    ASSERT_EQ(records.size(), 15u);
    transcript.table(records).line().text(continue_question).line().text(stop_notice);
    ASSERT_FALSE(result.timed_out);
    EXPECT_EQ(result.output, transcript.expected());
    EXPECT_EQ(result.exit_status, 0);
    const std::vector<fs::path> jobs = new_jobs(1);
    ASSERT_EQ(jobs.size(), 1u);
    expect_window_picture(jobs[0]);
}

// From a pipe a key is the first character of a line; an empty line is the
// Enter key.
INSTANTIATE_TEST_SUITE_P(Keys, StopKey, ::testing::Values("N", "n", "q", " ", ""));

// Y or y at the continue question asks the whole dialogue again below what
// the window shows, nothing cleared: the line end that opens the dialogue
// ends the question's line, and the power question follows. The second pass
// writes a new file, so the fifteen records of the first pass are gone, and
// its record is the one that the same answers give in a run of their own.
class RestartKey : public WithPrinter, public ::testing::WithParamInterface<std::string_view> {};

TEST_P(RestartKey, SweepsTheNewAnswersIntoANewFile) {
    Transcript transcript;
    transcript.dialogue()
        .answer(sweep_question, "5,12,0.5")
        .answer(output_question, "2")
        .text(graph_labels)
        .line()
        .text(continue_question)
        .key(GetParam())
        .dialogue("20", "3", "12")
        .answer(sweep_question, "12,5,0.5")
        .answer(output_question, "1")
        .key("N")
        .key("x");
    const ProgramRun result = run(transcript);

    const std::vector<std::string> records = closed_file_records(directory_.path());
    ASSERT_EQ(records.size(), 1u);
    expect_record(records[0], 1200);
    transcript.table(records).line().text(continue_question).line().text(stop_notice);

    const ScratchDirectory alone;
    Transcript single_pass;
    single_pass.dialogue("20", "3", "12")
        .answer(sweep_question, "12,5,0.5")
        .answer(output_question, "1");
    run_lfhours(single_pass.input(), alone);
    EXPECT_EQ(closed_file_records(alone.path()), records);

    ASSERT_FALSE(result.timed_out);
    EXPECT_EQ(result.output, transcript.expected());
    EXPECT_EQ(result.exit_status, 0);
    const std::vector<fs::path> jobs = new_jobs(2);
    ASSERT_EQ(jobs.size(), 2u);
    for (const fs::path& job : jobs) expect_window_picture(job);
}

INSTANTIATE_TEST_SUITE_P(Keys, RestartKey, ::testing::Values("Y", "y"));

// Standard input that ends while the continue question waits for its key
// ends the program with status 3 and one line on standard error; one that
// ends while the stop notice waits ends it as a key would, with status 0.
class EndOfInput : public WithPrinter {
  protected:
    Transcript up_to_the_continue_question() const {
        Transcript transcript;
        transcript.dialogue().answer(sweep_question, "12,5,0.5").answer(output_question, "2");
        return transcript.text(graph_labels).line().text(continue_question);
    }
};

std::string last_line(const std::string& text) {
    if (!text.ends_with('\n')) return text;
    const std::size_t start = text.rfind('\n', text.size() - 2);
    return text.substr(start == std::string::npos ? 0 : start + 1);
}

TEST_F(EndOfInput, AtTheContinueQuestionEndsWithStatus3) {
    const Transcript transcript = up_to_the_continue_question();
    const ProgramRun result = run(transcript);
    ASSERT_FALSE(result.timed_out);
    EXPECT_EQ(result.output, transcript.expected());
    EXPECT_EQ(result.exit_status, 3);
    EXPECT_TRUE(result.error_output.ends_with('\n')) << result.error_output;
    EXPECT_TRUE(last_line(result.error_output).starts_with("lfhours: ")) << result.error_output;
    EXPECT_EQ(new_jobs(1).size(), 1u);
}

TEST_F(EndOfInput, AtTheStopNoticeEndsWithStatus0) {
    Transcript transcript = up_to_the_continue_question();
    transcript.key("N").line().text(stop_notice);
    const ProgramRun result = run(transcript);
    ASSERT_FALSE(result.timed_out);
    EXPECT_EQ(result.output, transcript.expected());
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(result.error_output.find("lfhours: "), std::string::npos) << result.error_output;
}

}  // namespace
}  // namespace lf
