#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dialogue_text.h"
#include "program_run.h"
#include "scratch_directory.h"

// What the runs of the built lfhours with its answers on a pipe are compared
// with: the answers typed and the transcript of the window they should give,
// built up together, and the temporary file the program leaves.
namespace lf::hours_test {

// The temporary file "c:\lftempv.dat" as the program left it in its working
// directory `directory`, or nothing when it is missing.
inline std::optional<std::string> sweep_file(const std::filesystem::path& directory) {
    return testing::file_contents(directory / "lftempv.dat");
}

// The table line of a record: the record read back and written through the
// table template, which is the record's text and one blank. A field written
// as "-0.00" reads back as zero, which is shown without its sign.
inline std::string table_line(std::string record) {
    for (std::size_t at; (at = record.find("-0.00")) != std::string::npos;) record[at] = ' ';
    return record + " ";
}

// The answers typed and the transcript they should give, built up together.
class Transcript {
  public:
    // A line the program writes.
    Transcript& line(std::string_view written = {}) {
        expected_.append(written).append("\n");
        return *this;
    }
    // Text the program writes without a line end.
    Transcript& text(std::string_view written) {
        expected_.append(written);
        return *this;
    }
    // A question and the answer typed to it.
    Transcript& answer(std::string_view prompt, std::string_view typed) {
        expected_.append(prompt).append("? ").append(typed).append("\n");
        input_.append(typed).append("\n");
        return *this;
    }
    // An answer line the program cannot read: it says so and asks again.
    Transcript& refused(std::string_view prompt, std::string_view typed) {
        return answer(prompt, typed).line(dialogue_text::redo);
    }
    // Standard input ends while this question waits for its answer.
    Transcript& waits_at(std::string_view prompt) {
        expected_.append(prompt).append("? ");
        return *this;
    }
    // A key pressed: from a pipe the first character of a line; not echoed.
    Transcript& key(std::string_view typed) {
        input_.append(typed).append("\n");
        return *this;
    }
    // Answers typed beyond the point where the program should stop, so that a
    // program that goes on shows it.
    Transcript& type_ahead(std::initializer_list<std::string_view> answers) {
        for (std::string_view typed : answers) input_.append(typed).append("\n");
        return *this;
    }

    // Power, frequency and the four positions, from the empty line that opens
    // the dialogue.
    Transcript& path(std::string_view tx_lat, std::string_view tx_lon, std::string_view rx_lat,
                     std::string_view rx_lon, std::string_view power = "10",
                     std::string_view frequency = "100") {
        return line()
            .answer(dialogue_text::power, power)
            .answer(dialogue_text::frequency, frequency)
            .answer(dialogue_text::tx_lat, tx_lat)
            .answer(dialogue_text::tx_lon, tx_lon)
            .answer(dialogue_text::rx_lat, rx_lat)
            .answer(dialogue_text::rx_lon, rx_lon);
    }
    // The ground range as its field shows it, e.g. "3526.89".
    Transcript& range(std::string_view shown) {
        return line().line(dialogue_text::range_line(shown));
    }
    // The caution of a range beyond 4000 km and its empty line.
    Transcript& caution() { return line(dialogue_text::caution).line(); }
    // The ground questions and the mid-point, its two fields as shown.
    Transcript& grounds(std::string_view mid_point, std::string_view tx = "2",
                        std::string_view rx = "2", std::string_view mid = "2") {
        return line()
            .answer(dialogue_text::tx_ground, tx)
            .answer(dialogue_text::rx_ground, rx)
            .line()
            .line(dialogue_text::mid_point_line(mid_point))
            .answer(dialogue_text::mid_ground, mid);
    }
    // The solar epoch, the month and the meridian.
    Transcript& conditions(std::string_view epoch, std::string_view month,
                           std::string_view meridian = "135") {
        return answer(dialogue_text::epoch, epoch)
            .answer(dialogue_text::month, month)
            .answer(dialogue_text::meridian, meridian);
    }
    // The whole dialogue for a 3527 km path over land from 35 N 139 E to 35 N
    // 100 E, from its opening empty line to the meridian question.
    Transcript& dialogue(std::string_view power = "10", std::string_view epoch = "1",
                         std::string_view month = "6") {
        return path("35", "139", "35", "100", power)
            .range("3526.89")
            .grounds(" 36.61  and  119.50")
            .conditions(epoch, month);
    }
    // The table of these records of the temporary file, one line each.
    Transcript& table(const std::vector<std::string>& records) {
        for (const std::string& record : records) line(table_line(record));
        return *this;
    }

    const std::string& input() const { return input_; }
    const std::string& expected() const { return expected_; }

  private:
    std::string input_;
    std::string expected_;
};

// A run that stopped with a run-time error: the transcript up to the question
// answered last, then the one report line in the window.
inline void expect_run_time_error(const testing::ProgramRun& run, const Transcript& transcript,
                                  int number) {
    ASSERT_FALSE(run.timed_out);
    EXPECT_EQ(run.exit_status, 1);
    const std::string& expected = transcript.expected();
    ASSERT_GE(run.output.size(), expected.size()) << run.output;
    EXPECT_EQ(run.output.substr(0, expected.size()), expected);
    const std::string report = run.output.substr(expected.size());
    EXPECT_TRUE(report.starts_with("lfhours: run-time error " + std::to_string(number) + " ("))
        << report;
    EXPECT_EQ(report.find('\n'), report.size() - 1) << report;
}

}  // namespace lf::hours_test
