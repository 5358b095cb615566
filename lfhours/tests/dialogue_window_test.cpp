// Runs lfhours's question dialogue in-process with the answers on a pipe
// and reads what they leave in the window model and in the program's values.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "dialogue_text.h"
#include "lfhours/common_dialogue.h"
#include "lfhours/time_sweep_program.h"
#include "piped_console.h"
#include "platform/console.h"

namespace lf {
namespace {

namespace text = dialogue_text;

std::string answers(std::initializer_list<std::string_view> lines) {
    std::string typed;
    for (std::string_view line : lines) typed.append(line).append("\n");
    return typed;
}

// The answers of a whole dialogue for a 3527 km path.
const std::string whole_dialogue =
    answers({"10", "100", "35", "139", "35", "100", "2", "2", "2", "1", "6", "135"});

// A program whose console reads the answers from a pipe and writes to
// /dev/null; the answers are all in the pipe, its write end closed, before
// the program starts, so a question beyond them ends the input.
class DialogueWindow : public ::testing::Test {
  protected:
    void SetUp() override { program_ = std::make_unique<TimeSweepProgram>(); }

    // The answers of the test, typed once before the dialogue runs.
    void type(const std::string& typed) {
        ASSERT_FALSE(piped_) << "the answers are typed once";
        piped_ = std::make_unique<testing::PipedConsole>(typed);
    }

    // The dialogue on its own, as the program's set-up enters it with an
    // empty window.
    void run_dialogue() {
        ASSERT_TRUE(piped_) << "no answers typed";
        common_dialogue(*piped_->console, program_->model, program_->answers, time_sweep_dialogue);
    }

    const Window& window() const { return piped_->console->window(); }

    // The last row of the window whose text begins with `words`, or -1.
    int row_beginning_with(std::string_view words) const {
        for (int row = Window::rows - 1; row >= 0; --row) {
            if (window().line_text(row).starts_with(words)) return row;
        }
        return -1;
    }

    // Rows from `first` on begin with these texts; an empty text is a blank row.
    void expect_rows(int first, std::initializer_list<std::string_view> texts) const {
        ASSERT_LE(first + static_cast<int>(texts.size()), Window::rows);
        int row = first;
        for (std::string_view text : texts) {
            const std::string line = window().line_text(row);
            if (text.empty()) {
                EXPECT_EQ(line, std::string(Window::columns, ' ')) << "row " << row;
            } else {
                EXPECT_TRUE(line.starts_with(text)) << "row " << row << ": " << line;
            }
            ++row;
        }
    }

    std::unique_ptr<testing::PipedConsole> piped_;
    std::unique_ptr<TimeSweepProgram> program_;
};

// In the 80-column window every choice of a long question stands under the
// first one, the rows below it blank up to that column.
struct ChoiceLayout {
    const char* name;
    std::string_view first_words;
    int column;  // counted from 1
    std::vector<std::string_view> choices;
};

void PrintTo(const ChoiceLayout& c, std::ostream* os) { *os << c.name; }

class ChoiceColumns : public DialogueWindow, public ::testing::WithParamInterface<ChoiceLayout> {};

TEST_P(ChoiceColumns, LineUpUnderTheFirstChoice) {
    const ChoiceLayout& c = GetParam();
    type(whole_dialogue);
    run_dialogue();

    const int row = row_beginning_with(c.first_words);
    ASSERT_GE(row, 0) << "no row begins with \"" << c.first_words << "\"";
    ASSERT_LE(row + static_cast<int>(c.choices.size()), Window::rows);
    const auto start = static_cast<std::size_t>(c.column - 1);
    for (std::size_t k = 0; k < c.choices.size(); ++k) {
        const std::string line = window().line_text(row + static_cast<int>(k));
        EXPECT_EQ(line.substr(start, c.choices[k].size()), c.choices[k]) << "row " << row + k;
        if (k > 0) {
            EXPECT_EQ(line.substr(0, start), std::string(start, ' ')) << "row " << row + k;
        }
    }
    // The answer follows the last choice on its row.
    const std::string last = window().line_text(row + static_cast<int>(c.choices.size()) - 1);
    EXPECT_EQ(last.substr(start + c.choices.back().size(), 2), "? ");
}

const std::vector<std::string_view> ground_choices = {"1 for sea water or", "2 for land or",
                                                      "3 for dry ground"};

INSTANTIATE_TEST_SUITE_P(
    Questions, ChoiceColumns,
    ::testing::Values(
        ChoiceLayout{"TransmitterGround", "input ground condition at transmitter", 40,
                     ground_choices},
        ChoiceLayout{"ReceiverGround", "input ground condition at receiver", 37, ground_choices},
        ChoiceLayout{"MidPointGround", "input ground condition at mid-point", 38, ground_choices},
        ChoiceLayout{"SolarEpoch",
                     "input solar activity epoch",
                     29,
                     {"1 for minimum sunspot number or", "2 for medium sunspot number or",
                      "3 for maximum sunspot number"}},
        ChoiceLayout{
            "Meridian", "input local standard time meridian", 57, {"+ for east,", "- for west"}}),
    [](const ::testing::TestParamInfo<ChoiceLayout>& info) { return info.param.name; });

// A retry after the caution writes the new dialogue below the old one;
// nothing is cleared.
TEST_F(DialogueWindow, RetryKeepsWhatTheWindowShows) {
    type(answers({"10", "100", "35", "139", "-35", "100", "y", "10", "100"}));
    EXPECT_THROW(run_dialogue(), EndOfInput);

    // The first dialogue is still at the top.
    expect_rows(0,
                {"", "input radiation power in kW? 10", "input operating frequency in kHz? 100"});
    const int caution = row_beginning_with(text::caution);
    ASSERT_GE(caution, 0);
    expect_rows(caution,
                {text::caution, "", "input y to retry? y", "", "input radiation power in kW? 10",
                 "input operating frequency in kHz? 100", "input latitude of transmitter"});
}

// Each answer reaches the value its question names. The ground codes differ so
// that a mix-up shows; the power is read without the blanks around it.
TEST_F(DialogueWindow, AnswersReachTheirValues) {
    type(answers({" 100 ", "100", "35", "139", "35", "100", "1", "3", "2", "3", "6", "-7.5"}));
    run_dialogue();

    const PathInputs& in = program_->model.inputs;
    EXPECT_EQ(in.power_kw, 100.0);
    EXPECT_EQ(in.freq_khz, 100.0f);
    // 299792.458 km/s over 100 kHz, rounded once to single precision.
    EXPECT_EQ(in.wavelength_km, 2.99792458f);
    EXPECT_EQ(in.tx_ground, 1.0);
    EXPECT_EQ(program_->answers.rx_ground, 3.0);
    EXPECT_EQ(program_->answers.mid_ground, 2.0);
    EXPECT_EQ(in.solar_epoch, 3.0);
    EXPECT_EQ(in.month, 6.0f);
    EXPECT_EQ(in.std_meridian, -7.5f);
    EXPECT_EQ(program_->model.e_layer.sun_declination, 23.0);  // June
}

// A restart asks every question again; a month outside 1 to 12 is taken and
// leaves the declination of the last valid month.
TEST_F(DialogueWindow, MonthOutsideTheYearKeepsTheLastDeclination) {
    type(whole_dialogue +
         answers({"10", "100", "35", "139", "35", "100", "2", "2", "2", "1", "13", "135"}));
    run_dialogue();
    ASSERT_EQ(program_->model.e_layer.sun_declination, 23.0);  // June
    run_dialogue();
    EXPECT_EQ(program_->model.inputs.month, 13.0f);
    EXPECT_EQ(program_->model.e_layer.sun_declination, 23.0);
}

}  // namespace
}  // namespace lf
