// Runs the built lfpoint with its answers on a pipe and compares its window,
// line for line, through the dialogue: what lfpoint asks in addition to the
// dialogue it shares with lfhours, where it goes back to after the range
// caution, the mid-point it shows and evaluates the E layer at, and the paths
// it stops on.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "point_transcript.h"

namespace lf::point_test {
namespace {

// The window opens with two empty lines and the power question; the local
// time is asked between the month and the meridian; an unreadable local time
// is refused and asked again. Standard input that ends while a question waits
// ends the program with one line on standard error.
struct EndOfInputCase {
    const char* name;
    Transcript transcript;
};

void PrintTo(const EndOfInputCase& c, std::ostream* os) { *os << c.name; }

class DialogueEndsWithTheInput : public ::testing::TestWithParam<EndOfInputCase> {};

TEST_P(DialogueEndsWithTheInput, AtTheQuestionThatWaits) {
    const Transcript& transcript = GetParam().transcript;
    expect_end_of_input(run_lfpoint(transcript), transcript);
}

Transcript up_to_the_month(const Answers& a = {}) {
    Transcript transcript;
    transcript.path(a)
        .range(shown_range(a))
        .grounds(a, shown_mid_point(a))
        .answer(text::epoch, a.epoch)
        .answer(text::month, a.month);
    return transcript;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DialogueEndsWithTheInput,
    ::testing::Values(
        EndOfInputCase{"NoInputAtAll", Transcript().line().line().waits_at(text::power)},
        EndOfInputCase{"AfterTheMonth", up_to_the_month().waits_at(local_time_question)},
        EndOfInputCase{
            "AfterTheLocalTime",
            up_to_the_month().answer(local_time_question, "12").waits_at(text::meridian)},
        EndOfInputCase{"AfterARefusedLocalTime", up_to_the_month()
                                                     .refused(local_time_question, "noon")
                                                     .refused(local_time_question, "12,13")
                                                     .refused(local_time_question, "")
                                                     .waits_at(local_time_question)}),
    [](const ::testing::TestParamInfo<EndOfInputCase>& info) { return info.param.name; });

// A lone y after the range caution goes back to the two empty lines and the
// power question, nothing cleared, and the new answers run through to their
// report.
TEST(RangeCautionRetry, AsksAgainFromTheTwoEmptyLines) {
    const Answers far{.rx_lat = "-35", .rx_lon = "100"};
    const Answers near;
    Transcript transcript;
    transcript.path(far)
        .range("8768.03")
        .caution()
        .answer(text::retry, "y")
        .dialogue(near)
        .report(near)
        .hardcopy("N")
        .stop();
    expect_stopped(run_lfpoint(transcript), transcript);
}

// Paths the model cannot compute stop the program with a run-time error
// where the computation fails, before any line of the report. lfpoint looks
// the ground wave up only after the meridian question, so a path outside the
// tables' distances runs the whole dialogue: below 100 km the second hop's
// 50 km and less lie below the focusing table, beyond 4000 km the first hop
// lies above it. A frequency of 0 stops the wavelength's division at once.
struct StopCase {
    const char* name;
    Answers answers;
    std::string_view caution_answer;  // empty: no caution
    int error;
    bool at_the_frequency = false;  // else after the meridian question
};

void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class PathThatStops : public ::testing::TestWithParam<StopCase> {};

TEST_P(PathThatStops, WithARunTimeErrorBeforeTheReport) {
    const StopCase& c = GetParam();
    const Answers& a = c.answers;
    Transcript transcript;
    if (c.at_the_frequency) {
        transcript.line()
            .line()
            .answer(text::power, a.power)
            .answer(text::frequency, a.frequency)
            .type_ahead({a.tx_lat, a.tx_lon, a.rx_lat, a.rx_lon, a.tx_ground, a.rx_ground,
                         a.mid_ground, a.epoch, a.month, a.local_time, a.meridian});
    } else {
        transcript.path(a).range(shown_range(a));
        if (!c.caution_answer.empty()) transcript.caution().answer(text::retry, c.caution_answer);
        transcript.grounds(a, shown_mid_point(a)).conditions(a);
    }
    transcript.type_ahead({"Y", "N", "x"});
    expect_run_time_error(run_lfpoint(transcript), transcript, c.error);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PathThatStops,
    ::testing::Values(StopCase{"PathOf60Km", {.rx_lat = "35.54", .rx_lon = "139"}, "", 9},
                      StopCase{"PathJustBelow100Km", {.rx_lat = "35.899", .rx_lon = "139"}, "", 9},
                      // Across the equator: the mid-point lies on it.
                      StopCase{
                          "PathBeyond4000KmTakenOn", {.rx_lat = "-35", .rx_lon = "100"}, "Y", 9},
                      StopCase{"ZeroFrequency", {.frequency = "0"}, "", 11, true}),
    [](const ::testing::TestParamInfo<StopCase>& info) { return info.param.name; });

// The mid-point lies halfway along the great circle, on the receiver's side of
// the transmitter, in the dialogue's line and so in the report that follows.
// A path along the equator has its mid-point on it and goes through.
struct MidPointCase {
    const char* name;
    Answers answers;
    std::string_view range, mid_point;
};

void PrintTo(const MidPointCase& c, std::ostream* os) { *os << c.name; }

class MidPoint : public ::testing::TestWithParam<MidPointCase> {};

TEST_P(MidPoint, IsShownHalfwayOnTheReceiversSide) {
    const MidPointCase& c = GetParam();
    EXPECT_EQ(shown_range(c.answers), c.range);
    Transcript transcript;
    transcript.path(c.answers)
        .range(c.range)
        .grounds(c.answers, c.mid_point)
        .conditions(c.answers)
        .report(c.answers)
        .hardcopy("N")
        .stop();
    expect_stopped(run_lfpoint(transcript), transcript);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MidPoint,
    ::testing::Values(
        MidPointCase{"ReceiverFarWest", {.rx_lon = "100"}, "3526.89", " 36.61  and  119.50"},
        MidPointCase{"ReceiverWest", {.rx_lon = "130"}, " 818.98", " 35.08  and  134.50"},
        MidPointCase{"ReceiverSouthWest",
                     {.tx_lat = "52", .tx_lon = "5", .rx_lat = "48", .rx_lon = "2"},
                     " 493.35",
                     " 50.01  and    3.44"},
        MidPointCase{"OverThePole",
                     {.tx_lat = "82", .tx_lon = "20", .rx_lat = "80", .rx_lon = "-170"},
                     "1992.67",
                     " 88.73  and  156.56"},
        MidPointCase{"AlongTheEquator",
                     {.tx_lat = "0", .tx_lon = "10", .rx_lat = "0", .rx_lon = "20"},
                     "1111.25",
                     "  0.00  and   15.00"}),
    [](const ::testing::TestParamInfo<MidPointCase>& info) { return info.param.name; });

// The path enters the E layer only through its mid-point: the sun's hour
// angle there follows from the zone time of the standard meridian and the
// mid-point's longitude. The path taken the other way round has the same
// mid-point, and over land at both ends the same fields, so at the same time
// it shows the same figures. A mid-point taken on a fixed side of the
// transmitter instead would lie elsewhere for each direction.
struct ReversedPathCase {
    const char* name;
    Answers there, back;
};

void PrintTo(const ReversedPathCase& c, std::ostream* os) { *os << c.name; }

class ReversedPath : public ::testing::TestWithParam<ReversedPathCase> {};

TEST_P(ReversedPath, ShowsTheSameFiguresAtTheSameTime) {
    const ReversedPathCase& c = GetParam();
    std::vector<FieldFigures> figures;
    for (const Answers& a : {c.there, c.back}) {
        Transcript transcript;
        transcript.dialogue(a).report(a).hardcopy("N").stop();
        const testing::ProgramRun run = run_lfpoint(transcript);
        expect_stopped(run, transcript);
        const std::vector<FieldFigures> shown = shown_figures(run.output);
        ASSERT_EQ(shown.size(), 1u);
        figures.push_back(shown[0]);
    }
    EXPECT_EQ(figures[0], figures[1]);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReversedPath,
    ::testing::Values(
        // The other side would lie 39 degrees away, 2.6 hours of the sun.
        ReversedPathCase{"EastWest",
                         {.rx_lon = "100", .local_time = "8"},
                         {.tx_lon = "100", .rx_lon = "139", .local_time = "8"}},
        // 3.1 degrees, some 12 minutes of the morning sun.
        ReversedPathCase{
            "NorthSouth",
            {.tx_lat = "52", .tx_lon = "5", .rx_lat = "48", .rx_lon = "2", .local_time = "7"},
            {.tx_lat = "48", .tx_lon = "2", .rx_lat = "52", .rx_lon = "5", .local_time = "7"}}),
    [](const ::testing::TestParamInfo<ReversedPathCase>& info) { return info.param.name; });

}  // namespace
}  // namespace lf::point_test
