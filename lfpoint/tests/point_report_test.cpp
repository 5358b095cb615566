// Runs the built lfpoint through whole passes with its answers on a pipe and
// compares the window line for line: the report in its fields, the hard-copy
// and continue questions after it, the stop notice, and the passes that
// follow a restart. No print spooler is reachable in these runs: a pass that
// printed although the key declined it would stop with run-time error 27.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "point_transcript.h"

namespace lf::point_test {
namespace {

// Key N at the hard-copy question: the question stays on a line of its own,
// one empty line follows, then the continue question; its N brings the stop
// notice on a new line, whose wait takes one more key.
TEST(WholePass, ShowsTheReportAndStopsWithoutPrinting) {
    const Answers a;
    Transcript transcript;
    transcript.dialogue(a).report(a).hardcopy("N").stop("N");
    expect_stopped(run_lfpoint(transcript), transcript);
}

// Values too wide for their fields take the overflow form, a percent sign and
// the value in free format, and the line around it is written unchanged;
// single-precision values round from their stored value. Every report's other
// fields are as computed from the answers.
struct ReportCase {
    const char* name;
    Answers answers;
    std::string_view power = {};       // as shown; empty: as computed
    std::string_view local_time = {};  // likewise
    std::string_view tx_lat = {};      // likewise
    bool fields_overflow = false;      // the two mV/m figures
};

void PrintTo(const ReportCase& c, std::ostream* os) { *os << c.name; }

class ReportFields : public ::testing::TestWithParam<ReportCase> {};

TEST_P(ReportFields, ShowEachValueInItsFieldOrInTheOverflowForm) {
    const ReportCase& c = GetParam();
    Report head = expected_head(c.answers);
    if (!c.power.empty()) head.power = c.power;
    if (!c.local_time.empty()) head.local_time = c.local_time;
    if (!c.tx_lat.empty()) {
        EXPECT_EQ(head.tx_lat, c.tx_lat);
        head.tx_lat = c.tx_lat;
    }
    Transcript transcript;
    transcript.dialogue(c.answers).report(head).hardcopy("n").stop("n");
    const testing::ProgramRun run = run_lfpoint(transcript);
    expect_stopped(run, transcript);

    const std::vector<FieldFigures> figures = shown_figures(run.output);
    ASSERT_EQ(figures.size(), 1u);
    EXPECT_EQ(figures[0].ground_mvm.starts_with('%'), c.fields_overflow) << figures[0].ground_mvm;
    EXPECT_EQ(figures[0].total_mvm.starts_with('%'), c.fields_overflow) << figures[0].total_mvm;
}

// The sea path of 100 km, the shortest whose second hop the tables take.
const Answers sea_path_of_100_km{
    .rx_lat = "35.8999", .rx_lon = "139", .tx_ground = "1", .rx_ground = "1", .mid_ground = "1"};

Answers with_power(Answers a, std::string power) {
    a.power = std::move(power);
    return a;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReportFields,
    ::testing::Values(ReportCase{"Power1000Kw", {.power = "1000"}, "% 1000"},
                      ReportCase{"PowerJustBelowTheOverflow", {.power = "999.94"}, "999.9"},
                      ReportCase{"PowerRoundingTo1000Kw", {.power = "999.96"}, "% 999.96"},
                      ReportCase{"ShortestComputedPath", sea_path_of_100_km},
                      // 100 km at 1000 kW give some 84 mV/m; 200000 kW give above 1000.
                      ReportCase{"FieldsOf1000MvmOrMore",
                                 with_power(sea_path_of_100_km, "200000"),
                                 "% 200000",
                                 {},
                                 {},
                                 true},
                      ReportCase{"LocalTimeMinus10", {.local_time = "-10"}, {}, "%-10"},
                      ReportCase{"LocalTime100", {.local_time = "100"}, {}, "% 100"},
                      // Stored as 12.3500003814697265625.
                      ReportCase{"LocalTimeJustAboveAHalf", {.local_time = "12.35"}, {}, "12.4"},
                      ReportCase{"LocalTimeRoundingUp", {.local_time = "12.26"}, {}, "12.3"},
                      ReportCase{"LocalTimeMinusHalf", {.local_time = "-0.5"}, {}, "-0.5"},
                      ReportCase{"LocalTimeMinus3", {.local_time = "-3"}, {}, "-3.0"},
                      ReportCase{"LocalTime0", {.local_time = "0"}, {}, " 0.0"},
                      ReportCase{"LocalTime25", {.local_time = "25"}, {}, "25.0"},
                      // Stored in radians and shown back as -33.8699997.
                      ReportCase{"SouthernTransmitter",
                                 {.tx_lat = "-33.87",
                                  .tx_lon = "151.2",
                                  .rx_lat = "-37.8",
                                  .rx_lon = "144.9",
                                  .meridian = "150"},
                                 {},
                                 {},
                                 "-33.87"},
                      ReportCase{"WesternLongitudes",
                                 {.power = "50",
                                  .frequency = "77.5",
                                  .tx_lat = "40",
                                  .tx_lon = "-75",
                                  .rx_lat = "45",
                                  .rx_lon = "-65",
                                  .epoch = "3",
                                  .month = "12",
                                  .meridian = "-75"}}),
    [](const ::testing::TestParamInfo<ReportCase>& info) { return info.param.name; });

// Y or y at the continue question runs the whole dialogue again below the
// report, nothing cleared; the second pass's report is the one that its
// answers give in a run of their own: nothing of the first pass carries into
// it.
struct RestartCase {
    const char* name;
    std::string_view key;
    Answers first, second;
};

void PrintTo(const RestartCase& c, std::ostream* os) { *os << c.name; }

class Restart : public ::testing::TestWithParam<RestartCase> {};

TEST_P(Restart, GivesTheReportOfTheNewAnswers) {
    const RestartCase& c = GetParam();
    Transcript transcript;
    transcript.dialogue(c.first)
        .report(c.first)
        .hardcopy("N")
        .restart(c.key)
        .dialogue(c.second)
        .report(c.second)
        .hardcopy("N")
        .stop();
    const testing::ProgramRun run = run_lfpoint(transcript);
    expect_stopped(run, transcript);

    Transcript alone;
    alone.dialogue(c.second).report(c.second).hardcopy("N").stop();
    const testing::ProgramRun single = run_lfpoint(alone);
    expect_stopped(single, alone);

    const std::vector<FieldFigures> figures = shown_figures(run.output);
    const std::vector<FieldFigures> single_figures = shown_figures(single.output);
    ASSERT_EQ(figures.size(), 2u);
    ASSERT_EQ(single_figures.size(), 1u);
    EXPECT_EQ(figures[1], single_figures[0]);
}

const Answers other_path_and_season{.power = "20",
                                    .tx_lat = "52",
                                    .tx_lon = "5",
                                    .rx_lat = "48",
                                    .rx_lon = "2",
                                    .tx_ground = "1",
                                    .epoch = "3",
                                    .month = "12",
                                    .local_time = "20",
                                    .meridian = "15"};

INSTANTIATE_TEST_SUITE_P(
    Cases, Restart,
    ::testing::Values(RestartCase{"SameAnswers", "Y", {}, {}},
                      RestartCase{"SameAnswersLowerCaseKey", "y", {}, {}},
                      RestartCase{"OtherPathAndSeason", "Y", {}, other_path_and_season}),
    [](const ::testing::TestParamInfo<RestartCase>& info) { return info.param.name; });

// Standard input that ends while the hard-copy or the continue question waits
// for its key ends the program with status 3 and one line on standard error;
// one that ends while the stop notice waits ends it as a key would, with
// status 0.
TEST(KeyAtTheEndOfInput, AtTheHardcopyQuestionEndsWithStatus3) {
    Transcript transcript;
    transcript.dialogue({}).report(Answers{}).text(hardcopy_question);
    expect_end_of_input(run_lfpoint(transcript), transcript);
}

TEST(KeyAtTheEndOfInput, AtTheContinueQuestionEndsWithStatus3) {
    Transcript transcript;
    transcript.dialogue({}).report(Answers{}).hardcopy("N").text(continue_question);
    expect_end_of_input(run_lfpoint(transcript), transcript);
}

TEST(KeyAtTheEndOfInput, AtTheStopNoticeEndsWithStatus0) {
    Transcript transcript;
    transcript.dialogue({}).report(Answers{}).hardcopy("N").text(continue_question).key("N");
    transcript.line().text(stop_notice);
    const testing::ProgramRun run = run_lfpoint(transcript);
    expect_stopped(run, transcript);
}

}  // namespace
}  // namespace lf::point_test
