// Runs the built lfhours with its answers on a pipe and compares standard
// output, a transcript of the window, with what a user would see: every prompt
// with "? " and the answer typed after it, and the lines the dialogue writes.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "dialogue_text.h"
#include "program_run.h"
#include "scratch_directory.h"
#include "spooler_environment.h"
#include "transcript.h"

namespace lf {
namespace {

namespace text = dialogue_text;
using hours_test::expect_run_time_error;
using hours_test::Transcript;

testing::ProgramRun run_lfhours(const std::string& input) {
    return testing::run_program(LFHOURS_PATH, input, {}, {}, 10);
}

// A dialogue that goes on past the meridian question, run to its end: a sweep
// of one step at 12 hours shown as a table, in a fresh working directory that
// receives the temporary file. No print spooler listens where the run looks
// for one, so the hard copy after the table stops the program with run-time
// error 27. The table line of the file's one record joins the transcript.
testing::ProgramRun run_through_one_step_table(Transcript& transcript) {
    transcript.answer(text::sweep_question, "12,5,0.5").answer(text::output_question, "1");
    const testing::ScratchDirectory directory;
    const testing::ProgramRun run =
        testing::run_program(LFHOURS_PATH, transcript.input(), testing::no_spooler_settings(),
                             directory.path().string(), 10);
    const std::string file = hours_test::sweep_file(directory.path()).value_or("");
    std::string record = file.substr(0, file.find('\n'));
    if (record.ends_with('\r')) record.pop_back();
    transcript.table({record});
    return run;
}

// A run whose input ended at a question: no report in the window, one line on
// standard error.
void expect_end_of_input(const testing::ProgramRun& run, const Transcript& transcript) {
    ASSERT_FALSE(run.timed_out);
    EXPECT_EQ(run.exit_status, 3);
    EXPECT_EQ(run.output, transcript.expected());
    ASSERT_FALSE(run.error_output.empty());
    EXPECT_EQ(run.error_output.find('\n'), run.error_output.size() - 1) << run.error_output;
}

// The whole dialogue for a 3527 km path goes on after the meridian question
// into the sweep and its table. The mid-point lies between the two ends, on
// the receiver's side of the transmitter. Months outside 1 to 12 are taken as
// typed.
class WholeDialogue : public ::testing::TestWithParam<std::string_view> {};

TEST_P(WholeDialogue, GoesOnIntoTheSweepAfterTheMeridianQuestion) {
    Transcript transcript;
    transcript.path("35", "139", "35", "100")
        .range("3526.89")
        .grounds(" 36.61  and  119.50")
        .conditions("1", GetParam());
    const testing::ProgramRun run = run_through_one_step_table(transcript);
    expect_run_time_error(run, transcript, 27);
    EXPECT_EQ(run.error_output, "");
}

INSTANTIATE_TEST_SUITE_P(Months, WholeDialogue, ::testing::Values("6", "12", "13", "2.5", "0"));

// One answer line to the power or the frequency question: refused lines bring
// the redo message and the same question again, read ones go on.
struct AnswerLineCase {
    const char* name;
    bool to_frequency;  // else to the power question
    std::string_view typed;
    bool refused;
};

void PrintTo(const AnswerLineCase& c, std::ostream* os) { *os << c.name; }

class AnswerLine : public ::testing::TestWithParam<AnswerLineCase> {};

TEST_P(AnswerLine, IsReadOrRefused) {
    const AnswerLineCase& c = GetParam();
    Transcript transcript;
    transcript.line();
    if (c.to_frequency) transcript.answer(text::power, "10");
    const std::string_view prompt = c.to_frequency ? text::frequency : text::power;
    if (c.refused) {
        transcript.refused(prompt, c.typed).answer(prompt, "100");
    } else {
        transcript.answer(prompt, c.typed);
    }
    transcript.waits_at(c.to_frequency ? text::tx_lat : text::frequency);
    expect_end_of_input(run_lfhours(transcript.input()), transcript);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AnswerLine,
    ::testing::Values(AnswerLineCase{"BlanksAroundTheNumber", false, " 100 ", false},
                      AnswerLineCase{"TwoFields", false, "100,200", true},
                      AnswerLineCase{"FieldEndedByAColon", false, "100:200", true},
                      AnswerLineCase{"EmptyLine", false, "", true},
                      AnswerLineCase{"BlankInsideTheNumber", false, "1 00", true},
                      AnswerLineCase{"NotANumber", false, "ten", true},
                      AnswerLineCase{"DoubleExponent", false, "1D2", false},
                      AnswerLineCase{"DoubleNearItsLimit", false, "1D308", false},
                      AnswerLineCase{"DoubleBeyondItsRange", false, "1D309", true},
                      AnswerLineCase{"SingleNearItsLimit", true, "3.4E38", false},
                      AnswerLineCase{"SingleBeyondItsRange", true, "1E39", true}),
    [](const ::testing::TestParamInfo<AnswerLineCase>& info) { return info.param.name; });

// The range line and the caution for ranges about the 4000 km of the tables.
// The caution looks at the range itself, not at the two decimals shown: both
// ranges either side of 4000 km show 4000.00. A range of five integer digits
// no longer fits "####.##" and is written as a percent sign, a blank and the
// range to 15 significant digits (12000.0807048940, its trailing zero
// dropped).
struct RangeCase {
    const char* name;
    std::string_view rx_lat, rx_lon;
    std::string_view shown;
    bool caution;
};

void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.name; }

class RangeLine : public ::testing::TestWithParam<RangeCase> {};

TEST_P(RangeLine, ShowsTheRangeAndWarnsAbove4000Km) {
    const RangeCase& c = GetParam();
    Transcript transcript;
    transcript.path("35", "139", c.rx_lat, c.rx_lon).range(c.shown);
    if (c.caution) {
        transcript.caution().waits_at(text::retry);
    } else {
        transcript.line().waits_at(text::tx_ground);
    }
    expect_end_of_input(run_lfhours(transcript.input()), transcript);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RangeLine,
    ::testing::Values(RangeCase{"JustBelow4000Km", "22.7869", "100", "4000.00", false},  // 3999.995
                      RangeCase{"JustAbove4000Km", "22.7868", "100", "4000.00", true},  // 4000.0003
                      RangeCase{"AcrossTheEquator", "-35", "100", "8768.03", true},
                      RangeCase{"TooLongForTheField", "29", "-76", "% 12000.080704894", true}),
    [](const ::testing::TestParamInfo<RangeCase>& info) { return info.param.name; });

// The dialogue of a path across the equator, 8768 km long, up to the caution
// and its empty line.
Transcript across_the_equator() {
    Transcript transcript;
    transcript.path("35", "139", "-35", "100").range("8768.03").caution();
    return transcript;
}

// After the caution only a lone lower-case y, blanks around it dropped, asks
// the whole dialogue again; the window keeps what it shows and the new
// dialogue follows it, through to the sweep of the new path.
class RetryAnswer : public ::testing::TestWithParam<std::string_view> {};

TEST_P(RetryAnswer, AsksEverythingAgainFromThePowerAndSweepsTheNewPath) {
    Transcript transcript = across_the_equator();
    transcript.answer(text::retry, GetParam())
        .path("35", "139", "35", "130")
        .range(" 818.98")
        .grounds(" 35.08  and  134.50")
        .conditions("2", "1");
    expect_run_time_error(run_through_one_step_table(transcript), transcript, 27);
}

INSTANTIATE_TEST_SUITE_P(Answers, RetryAnswer, ::testing::Values("y", " y ", "y   "));

// Any other answer goes on with the long path, which the ground-wave tables
// cannot take: the program stops after the mid-point ground question, before
// the solar epoch question.
class GoOnAnswer : public ::testing::TestWithParam<std::string_view> {};

TEST_P(GoOnAnswer, StopsAtTheGroundWaveLookUp) {
    Transcript transcript = across_the_equator();
    transcript.answer(text::retry, GetParam())
        .grounds("  0.00  and  119.50")
        .type_ahead({"1", "6", "135"});
    expect_run_time_error(run_lfhours(transcript.input()), transcript, 9);
}

INSTANTIATE_TEST_SUITE_P(Answers, GoOnAnswer, ::testing::Values("Y", " Y ", "yes", "n", ""));

TEST(RetryAnswerWithAComma, IsRefusedAndAskedAgain) {
    Transcript transcript = across_the_equator();
    transcript.refused(text::retry, "y,")
        .refused(text::retry, "y,y")
        .answer(text::retry, "y")
        .line()
        .waits_at(text::power);
    expect_end_of_input(run_lfhours(transcript.input()), transcript);
}

// Paths and answers the program cannot compute stop it with the platform's
// run-time error where the computation fails; the answers typed beyond that
// point are never asked for.
enum class StopsAfter { frequency, positions, mid_ground };

struct FailureCase {
    const char* name;
    std::string_view power, frequency, rx_lat, rx_lon;
    StopsAfter stops_after;
    std::string_view range, mid_point;  // as shown, when the dialogue gets there
    int error;
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class FailingPath : public ::testing::TestWithParam<FailureCase> {};

TEST_P(FailingPath, StopsWithARunTimeError) {
    const FailureCase& c = GetParam();
    Transcript transcript;
    transcript.line().answer(text::power, c.power).answer(text::frequency, c.frequency);
    if (c.stops_after != StopsAfter::frequency) {
        transcript.answer(text::tx_lat, "35")
            .answer(text::tx_lon, "139")
            .answer(text::rx_lat, c.rx_lat)
            .answer(text::rx_lon, c.rx_lon);
    } else {
        transcript.type_ahead({"35", "139", c.rx_lat, c.rx_lon});
    }
    if (c.stops_after == StopsAfter::mid_ground) {
        transcript.range(c.range).grounds(c.mid_point);
    } else {
        transcript.type_ahead({"2", "2", "2"});
    }
    transcript.type_ahead({"1", "6", "135"});
    expect_run_time_error(run_lfhours(transcript.input()), transcript, c.error);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FailingPath,
    ::testing::Values(
        // The wavelength divides by the frequency.
        FailureCase{"ZeroFrequency", "10", "0", "35", "100", StopsAfter::frequency, "", "", 11},
        // The bearing towards a receiver at the transmitter is 0 / 0.
        FailureCase{"ReceiverAtTheTransmitter", "10", "100", "35", "139", StopsAfter::positions, "",
                    "", 5},
        // The ground-wave tables begin at 50 km.
        FailureCase{"PathOf29Km", "10", "100", "35.2", "139.2", StopsAfter::mid_ground, "  28.72",
                    " 35.10  and  139.10", 9},
        // The ground wave takes the logarithm of the power.
        FailureCase{"ZeroPower", "0", "100", "35", "100", StopsAfter::mid_ground, "3526.89",
                    " 36.61  and  119.50", 11},
        FailureCase{"NegativePower", "-10", "100", "35", "100", StopsAfter::mid_ground, "3526.89",
                    " 36.61  and  119.50", 5}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

// Standard input that ends while a question waits ends the program with a
// message on standard error; the question is not asked again.
struct EndOfInputCase {
    const char* name;
    Transcript transcript;
};

void PrintTo(const EndOfInputCase& c, std::ostream* os) { *os << c.name; }

class EndOfInputAt : public ::testing::TestWithParam<EndOfInputCase> {};

TEST_P(EndOfInputAt, EndsTheProgramAtTheQuestion) {
    const Transcript& transcript = GetParam().transcript;
    expect_end_of_input(run_lfhours(transcript.input()), transcript);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EndOfInputAt,
    ::testing::Values(
        EndOfInputCase{"NoInputAtAll", Transcript().line().waits_at(text::power)},
        EndOfInputCase{"AfterTheFrequency", Transcript()
                                                .line()
                                                .answer(text::power, "10")
                                                .answer(text::frequency, "100")
                                                .waits_at(text::tx_lat)},
        EndOfInputCase{"AfterARefusedLine",
                       Transcript().line().refused(text::power, "ten").waits_at(text::power)},
        EndOfInputCase{"AtTheRetryQuestion", across_the_equator().waits_at(text::retry)},
        EndOfInputCase{"AtTheMeridianQuestion", Transcript()
                                                    .path("35", "139", "35", "100")
                                                    .range("3526.89")
                                                    .grounds(" 36.61  and  119.50")
                                                    .answer(text::epoch, "1")
                                                    .answer(text::month, "6")
                                                    .waits_at(text::meridian)}),
    [](const ::testing::TestParamInfo<EndOfInputCase>& info) { return info.param.name; });

TEST(EndOfInputMidLine, TakesTheLastLineWithoutALineEndAsAnAnswer) {
    Transcript transcript;
    transcript.line().answer(text::power, "10").answer(text::frequency, "100");
    const testing::ProgramRun run = run_lfhours(transcript.input() + "35");
    transcript.answer(text::tx_lat, "35").waits_at(text::tx_lon);
    expect_end_of_input(run, transcript);
}

}  // namespace
}  // namespace lf
