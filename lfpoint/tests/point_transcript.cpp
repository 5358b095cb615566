/*
 * Builds the window text that a run of lfpoint should show, together with the input that drives
 * it, and compares real runs with both. Transcript steps append to two buffers in the order they
 * are chained, so that order must be the one in which the program asks. The four field strengths
 * and the phase are not computed here: they are read from the run's own output, checked for form
 * and mutual agreement, and put into the expected reports before the comparison. Positions, range
 * and mid-point are recomputed with the programs' own rounding. The expect functions cover the
 * ways a run ends, and the last ones look at what reached a print spooler.
 */
#include "point_transcript.h"

#include <cups/cups.h>
#include <gtest/gtest.h>
#include <sys/socket.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <optional>

#include "scratch_directory.h"

namespace lf::point_test {
namespace {

// The programs' own value of pi and their single-precision degree-to-radian
// factor.
constexpr double program_pi = 3.14159265;
const float rad_per_deg = static_cast<float>(program_pi / 180);
// With this radius one degree of arc is about 111.13 km; shown ranges have two decimals, so even a
// small change to it alters the expected lines.
constexpr double earth_radius_km = 6367;

// A value that fits its field, written the way the field writes it.
std::string fixed(double value, int width, int decimals) {
    char written[64];
    // The width is only a minimum: 1000 with width 5 and one decimal comes out as the six
    // characters "1000.0", not in the percent-sign form. A case that overflows its field must
    // therefore set the text itself.
    std::snprintf(written, sizeof written, "%*.*f", width, decimals, value);
    return written;
}

// A position typed in degrees as the dialogue stores it.
float radians(const std::string& typed) {
    // The product is formed in double and rounded to single precision once, at the end. That
    // stored rounding is what makes some typed positions come back slightly changed.
    return static_cast<float>(double{std::stof(typed)} * double{rad_per_deg});
}

// Uses the same shortened pi as the factor above, so the constant cancels and only the
// single-precision rounding of the stored angle remains.
double degrees(double angle) { return angle * (180 / program_pi); }

// Spherical law of cosines on the stored angles, not on the typed degrees, so the range carries
// the same rounding as the positions.
double ground_range_km(const Answers& a) {
    const double tx_lat = radians(a.tx_lat), rx_lat = radians(a.rx_lat);
    // Widening one operand makes the subtraction run in double; in single precision, close
    // longitudes would lose further digits.
    const double lon_difference = radians(a.tx_lon) - double{radians(a.rx_lon)};
    const double cos_angle = std::sin(tx_lat) * std::sin(rx_lat) +
                             std::cos(tx_lat) * std::cos(rx_lat) * std::cos(lon_difference);
    // For ends that coincide or lie opposite each other, rounding can push the cosine just past 1
    // or -1, where acos gives NaN. The clamp turns these into 0 km or half the circumference.
    return std::acos(std::clamp(cos_angle, -1.0, 1.0)) * earth_radius_km;
}

// Empty text counts as no digits, so the callers refuse a figure with nothing before or after its
// point, such as ".50".
bool all_digits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A figure in its fixed form: blanks, an optional minus sign and digits, the
// decimal point and exactly `decimals` digits, `width` characters in all.
std::optional<double> fixed_form(const std::string& shown, std::size_t width, int decimals) {
    if (shown.size() != width) return std::nullopt;
    std::string_view number(shown);
    // A field of blanks alone makes the search return npos; the minimum limits the cut to the
    // text's length, and the missing point then refuses the field.
    number.remove_prefix(std::min(number.find_first_not_of(' '), number.size()));
    if (!number.empty() && number.front() == '-') number.remove_prefix(1);
    const std::size_t point = number.find('.');
    // For "  1.2345" with width 8 and 4 decimals, the number is "1.2345" with its point at 1, and
    // 6 - 1 - 1 = 4 decimals, so it passes. The npos test has to come first, as the later ones use
    // the position.
    if (point == std::string_view::npos || !all_digits(number.substr(0, point)) ||
        !all_digits(number.substr(point + 1)) ||
        number.size() - point - 1 != static_cast<std::size_t>(decimals)) {
        return std::nullopt;
    }
    return std::stod(shown);
}

// A "###.####" mV/m figure, or its overflow form: a percent sign, a blank
// and the value to 15 significant digits, for a value that rounds to 1000 or
// more.
std::optional<double> field_mvm(const std::string& shown) {
    if (shown.starts_with("% ")) {
        const std::string_view digits = std::string_view(shown).substr(2);
        const std::size_t point = digits.find('.');
        // Digits with at most one point are taken; a sign or an exponent is refused before the
        // conversion.
        const bool plain =
            point == std::string_view::npos
                ? all_digits(digits)
                : all_digits(digits.substr(0, point)) && all_digits(digits.substr(point + 1));
        if (!plain) return std::nullopt;
        const double value = std::stod(std::string(digits));
        // 999.99995 is where four decimals round up to 1000.0000, nine characters for an
        // eight-character field. A smaller value should have used the fixed form, so the percent
        // sign is refused for it.
        if (value < 999.99995) return std::nullopt;
        return value;
    }
    const std::optional<double> value = fixed_form(shown, 8, 4);
    // A field strength is a magnitude, so a minus sign is refused even where the fixed form allows
    // one, "-0.0000" included.
    if (!value || shown.find('-') != std::string::npos) return std::nullopt;
    return value;
}

// Checks one field strength given in both units. The two texts are rounded separately, so they are
// compared as intervals and not as equal numbers.
void expect_field_pair(std::string_view what, const std::string& mvm, const std::string& db) {
    SCOPED_TRACE(std::string(what) + ": \"" + mvm + "\" mV/m, \"" + db + "\" dBuV/m");
    const std::optional<double> field = field_mvm(mvm);
    const std::optional<double> level = fixed_form(db, 7, 2);
    EXPECT_TRUE(field) << "mV/m figure out of its form";
    EXPECT_TRUE(level) << "dB(uV/m) figure out of its form";
    if (!field || !level) return;
    // The fields the two figures stand for, each within half its last
    // decimal, overlap.
    const auto mvm_at = [](double db_level) { return std::pow(10.0, db_level / 20) / 1000; };
    EXPECT_GE(mvm_at(*level + 0.005), *field - 0.00005) << "dB(uV/m) figure too low";
    EXPECT_LE(mvm_at(*level - 0.005), *field + 0.00005) << "dB(uV/m) figure too high";
}

// Joins text to the last piece if that is text too and opens a new piece after a report, so
// reports stay separate items that can be filled in later.
void append(std::vector<std::variant<std::string, Report>>& pieces, std::string_view written) {
    if (pieces.empty() || !std::holds_alternative<std::string>(pieces.back())) {
        pieces.emplace_back(std::string());
    }
    std::get<std::string>(pieces.back()).append(written);
}

}  // namespace

void PrintTo(const FieldFigures& f, std::ostream* os) {
    *os << '"' << f.ground_mvm << "\" mV/m \"" << f.ground_db << "\" dBuV/m, \"" << f.total_mvm
        << "\" mV/m \"" << f.total_db << "\" dBuV/m, \"" << f.phase << "\" degree";
}

// The literal texts, down to the three blanks after the ground wave's mV/m and the two after the
// resultant's, are the ones shown_figures searches for; change both together.
std::vector<std::string> Report::screen_lines() const {
    return {
        "",
        "",
        " Transmitter power: " + power + " kW   Frequency: " + frequency + " kHz",
        " Latitude and longitude of transmitter: " + tx_lat + "   " + tx_lon,
        " Latitude and longitude of receiver: " + rx_lat + "   " + rx_lon,
        " Ground range: " + range + " km",
        "",
        " Ground-wave field strength: " + fields.ground_mvm + " mV/m   " + fields.ground_db +
            " dBuV/m",
        " Resultant field strength: " + fields.total_mvm + " mV/m  " + fields.total_db +
            " dBuV/m at " + local_time + " h",
        " Phase delay of resultant relative to ground-wave: " + fields.phase + " degree",
        "",
    };
}

std::vector<std::string> Report::printed_lines() const {
    std::vector<std::string> lines = screen_lines();
    // Index 8 is the resultant line, counting the two empty lines at the top as 0 and 1. Adding or
    // removing a line above it in screen_lines means changing this index.
    lines[8] = " Resultant strength: " + fields.total_mvm + " mV/m  " + fields.total_db +
               " dBuV/m at " + local_time + " h";
    return lines;
}

std::string Report::printed_copy() const {
    std::string copy;
    for (const std::string& line : printed_lines()) copy.append(line).append("\r\n");
    return copy;
}

// Leaves the field figures unset, as they come from the run. Power is converted in double but
// frequency and local time in single precision, which decides roundings: 12.35 is stored slightly
// above the half and shows as 12.4.
Report expected_head(const Answers& a) {
    Report report;
    report.power = fixed(std::stod(a.power), 5, 1);
    report.frequency = fixed(std::stof(a.frequency), 6, 2);
    report.tx_lat = fixed(degrees(radians(a.tx_lat)), 6, 2);
    report.tx_lon = fixed(degrees(radians(a.tx_lon)), 7, 2);
    report.rx_lat = fixed(degrees(radians(a.rx_lat)), 6, 2);
    report.rx_lon = fixed(degrees(radians(a.rx_lon)), 7, 2);
    report.range = shown_range(a);
    report.local_time = fixed(std::stof(a.local_time), 4, 1);
    return report;
}

std::string shown_range(const Answers& a) { return fixed(ground_range_km(a), 7, 2); }

// Adding unit vectors keeps the result right across the 180 degree meridian: for ends on the
// equator at 170 and -150 it gives -170, where the mean of the longitudes would give 10.
std::string shown_mid_point(const Answers& a) {
    const double tx_lat = radians(a.tx_lat), tx_lon = radians(a.tx_lon);
    const double rx_lat = radians(a.rx_lat), rx_lon = radians(a.rx_lon);
    // Halfway along the great circle: the direction of the sum of the two
    // ends' unit vectors.
    const double x = std::cos(tx_lat) * std::cos(tx_lon) + std::cos(rx_lat) * std::cos(rx_lon);
    const double y = std::cos(tx_lat) * std::sin(tx_lon) + std::cos(rx_lat) * std::sin(rx_lon);
    const double z = std::sin(tx_lat) + std::sin(rx_lat);
    return fixed(degrees(std::atan2(z, std::hypot(x, y))), 6, 2) + "  and " +
           fixed(degrees(std::atan2(y, x)), 7, 2);
}

// The texts of a line's fields between its literal parts, when the line is
// made of them: `parts` are the literal texts before, between and after the
// fields, each field at least one character.
std::optional<std::vector<std::string>> fields_between(
    std::string_view line, std::initializer_list<std::string_view> parts) {
    // At least one literal part is required, since the first is read without a check.
    const auto* part = parts.begin();
    if (!line.starts_with(*part)) return std::nullopt;
    line.remove_prefix(part->size());
    std::vector<std::string> fields;
    for (++part; part != parts.end(); ++part) {
        const bool last = part + 1 == parts.end();
        // Inner parts are searched from position 1, so a field takes at least one character and
        // ends at the first match. The last part is searched from the end and must close the line,
        // so trailing text makes the whole line fail.
        const std::size_t at = last ? line.rfind(*part) : line.find(*part, 1);
        if (at == std::string_view::npos || at == 0 || (last && at + part->size() != line.size())) {
            return std::nullopt;
        }
        fields.emplace_back(line.substr(0, at));
        line.remove_prefix(at + part->size());
    }
    return fields;
}

// Collects one entry per report, in output order. The ground-wave line starts an entry and the
// phase line completes it, so a report cut off before its phase yields none. A last line without a
// newline is not looked at.
std::vector<FieldFigures> shown_figures(const std::string& output) {
    std::vector<FieldFigures> found;
    FieldFigures figures;
    std::size_t start = 0;
    for (std::size_t end; (end = output.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string_view line = std::string_view(output).substr(start, end - start);
        if (const auto ground =
                fields_between(line, {" Ground-wave field strength: ", " mV/m   ", " dBuV/m"})) {
            figures = {};
            figures.ground_mvm = (*ground)[0];
            figures.ground_db = (*ground)[1];
        } else if (const auto total = fields_between(
                       line, {" Resultant field strength: ", " mV/m  ", " dBuV/m at ", " h"})) {
            figures.total_mvm = (*total)[0];
            figures.total_db = (*total)[1];
        } else if (const auto phase = fields_between(
                       line, {" Phase delay of resultant relative to ground-wave: ", " degree"})) {
            figures.phase = (*phase)[0];
            found.push_back(figures);
        }
    }
    return found;
}

void expect_consistent(const FieldFigures& figures) {
    expect_field_pair("ground wave", figures.ground_mvm, figures.ground_db);
    expect_field_pair("resultant", figures.total_mvm, figures.total_db);
    const std::optional<double> phase = fixed_form(figures.phase, 6, 2);
    ASSERT_TRUE(phase) << "phase \"" << figures.phase << "\" out of its form";
    EXPECT_EQ(figures.phase.find('-'), std::string::npos) << figures.phase;
    // 360 itself is allowed because a phase such as 359.996 rounds to 360.00.
    EXPECT_LE(*phase, 360.0) << figures.phase;
}

Transcript& Transcript::line(std::string_view written) {
    append(expected_, written);
    append(expected_, "\n");
    return *this;
}

Transcript& Transcript::text(std::string_view written) {
    append(expected_, written);
    return *this;
}

// The typed text goes into the expected window as well as the input, since the window shows
// answers as they are entered.
Transcript& Transcript::answer(std::string_view prompt, std::string_view typed) {
    text(prompt).text("? ").line(typed);
    input_.append(typed).append("\n");
    return *this;
}

Transcript& Transcript::refused(std::string_view prompt, std::string_view typed) {
    return answer(prompt, typed).line(text::redo);
}

Transcript& Transcript::waits_at(std::string_view prompt) { return text(prompt).text("? "); }

// Unlike an answer, a key adds nothing to the expected window; the callers add the line breaks
// that follow it.
Transcript& Transcript::key(std::string_view typed) {
    input_.append(typed).append("\n");
    return *this;
}

// Extends the input only; what the window shows for these answers has to be added by other steps.
Transcript& Transcript::type_ahead(std::initializer_list<std::string_view> typed) {
    for (std::string_view answer : typed) input_.append(answer).append("\n");
    return *this;
}

Transcript& Transcript::path(const Answers& a) {
    return line()
        .line()
        .answer(text::power, a.power)
        .answer(text::frequency, a.frequency)
        .answer(text::tx_lat, a.tx_lat)
        .answer(text::tx_lon, a.tx_lon)
        .answer(text::rx_lat, a.rx_lat)
        .answer(text::rx_lon, a.rx_lon);
}

Transcript& Transcript::range(std::string_view shown) {
    return line().line(text::range_line(shown));
}

Transcript& Transcript::caution() { return line(text::caution).line(); }

Transcript& Transcript::grounds(const Answers& a, std::string_view mid_point) {
    return line()
        .answer(text::tx_ground, a.tx_ground)
        .answer(text::rx_ground, a.rx_ground)
        .line()
        .line(text::mid_point_line(mid_point))
        .answer(text::mid_ground, a.mid_ground);
}

Transcript& Transcript::conditions(const Answers& a) {
    return answer(text::epoch, a.epoch)
        .answer(text::month, a.month)
        .answer(local_time_question, a.local_time)
        .answer(text::meridian, a.meridian);
}

// The caution is not part of this sequence; a transcript that expects it has to chain the steps
// itself.
Transcript& Transcript::dialogue(const Answers& a) {
    return path(a).range(shown_range(a)).grounds(a, shown_mid_point(a)).conditions(a);
}

Transcript& Transcript::report(const Report& head) {
    // The report is stored as a whole and not as text, because its field figures are known only
    // after the run.
    expected_.emplace_back(head);
    return *this;
}

Transcript& Transcript::hardcopy(std::string_view typed) {
    return text(hardcopy_question).key(typed).line().line();
}

Transcript& Transcript::stop(std::string_view typed) {
    // The final "x" is the key that the stop notice waits for.
    return text(continue_question).key(typed).line().text(stop_notice).key("x");
}

Transcript& Transcript::restart(std::string_view typed) {
    // No line break is added here: the first of the two that open the next dialogue ends the
    // question's line.
    return text(continue_question).key(typed);
}

std::string Transcript::expected(const std::vector<FieldFigures>& figures) const {
    std::string written;
    std::size_t reports = 0;
    for (const auto& piece : expected_) {
        if (const std::string* text = std::get_if<std::string>(&piece)) {
            written += *text;
            continue;
        }
        Report report = std::get<Report>(piece);
        // Figures are matched to reports by position. A report without a counterpart keeps the
        // fields it was given, so a report missing from the output shows up as a difference in the
        // comparison.
        if (reports < figures.size()) report.fields = figures[reports];
        ++reports;
        for (const std::string& line : report.screen_lines()) written.append(line).append("\n");
    }
    return written;
}

testing::ProgramRun run_lfpoint(const Transcript& transcript,
                                const std::vector<std::string>& environment,
                                const std::optional<testing::SignalOnOutput>& signal) {
    return testing::run_program(LFPOINT_PATH, transcript.input(), environment, {}, 10, signal);
}

// The expected text borrows its figures from the output under test, so the comparison alone says
// nothing about them; the consistency check before it does. A failed ASSERT leaves only this
// function, and the calling test goes on.
void expect_stopped(const testing::ProgramRun& run, const Transcript& transcript) {
    ASSERT_FALSE(run.timed_out);
    const std::vector<FieldFigures> figures = shown_figures(run.output);
    for (const FieldFigures& each : figures) expect_consistent(each);
    EXPECT_EQ(run.output, transcript.expected(figures));
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.error_output, "");
}

void expect_run_time_error(const testing::ProgramRun& run, const Transcript& transcript,
                           int number) {
    ASSERT_FALSE(run.timed_out);
    EXPECT_EQ(run.exit_status, 1);
    const std::vector<FieldFigures> figures = shown_figures(run.output);
    for (const FieldFigures& each : figures) expect_consistent(each);
    const std::string expected = transcript.expected(figures);
    // Without this check an output shorter than expected would make the later substr throw instead
    // of failing with a message.
    ASSERT_GE(run.output.size(), expected.size()) << run.output;
    EXPECT_EQ(run.output.substr(0, expected.size()), expected);
    const std::string report = run.output.substr(expected.size());
    EXPECT_TRUE(report.starts_with("lfpoint: run-time error " + std::to_string(number) + " ("))
        << report;
    EXPECT_NE(report.find("): "), std::string::npos) << report;
    // The first newline has to be the last character, so the error is exactly one line and nothing
    // follows it.
    EXPECT_EQ(report.find('\n'), report.size() - 1) << report;
}

void expect_end_of_input(const testing::ProgramRun& run, const Transcript& transcript) {
    ASSERT_FALSE(run.timed_out);
    EXPECT_EQ(run.exit_status, 3);
    const std::vector<FieldFigures> figures = shown_figures(run.output);
    EXPECT_EQ(run.output, transcript.expected(figures));
    // Has to stop here on empty text: size() - 1 would wrap around to npos, which is also what
    // find returns, and the one-line check below would pass.
    ASSERT_FALSE(run.error_output.empty());
    EXPECT_TRUE(run.error_output.starts_with("lfpoint: ")) << run.error_output;
    EXPECT_EQ(run.error_output.find('\n'), run.error_output.size() - 1) << run.error_output;
}

// The server is started on the first call and shared by later ones until the process exits.
// Callers get a borrowed pointer, null where no private server is available, and have to test it.
testing::PrivateCupsServer* shared_spooler() {
    static const std::unique_ptr<testing::PrivateCupsServer> server =
        []() -> std::unique_ptr<testing::PrivateCupsServer> {
        if (!testing::PrivateCupsServer::available()) return nullptr;
        auto started = std::make_unique<testing::PrivateCupsServer>();
        started->add_default_queue(spooler_queue);
        return started;
    }();
    return server.get();
}

std::size_t submitted_jobs(const testing::PrivateCupsServer& spooler) {
    // CUPS takes a host name that begins with a slash as the path of a local socket. The
    // connection is blocking and gives up after 5000 ms.
    http_t* connection = httpConnect2(spooler.socket_path().c_str(), ippPort(), nullptr, AF_UNSPEC,
                                      HTTP_ENCRYPTION_NEVER, 1, 5000, nullptr);
    if (connection == nullptr) {
        ADD_FAILURE() << "cannot reach the spooler at " << spooler.socket_path();
        return 0;
    }
    cups_job_t* jobs = nullptr;
    // Asks for jobs of all queues, users and states, so one that has already finished still
    // counts.
    const int count = cupsGetJobs2(connection, &jobs, nullptr, 0, CUPS_WHICHJOBS_ALL);
    cupsFreeJobs(count, jobs);
    httpClose(connection);
    // A negative count becomes 0 instead of wrapping to a huge unsigned number.
    return count > 0 ? static_cast<std::size_t>(count) : 0;
}

std::string job_data(const std::filesystem::path& job) {
    // A file that cannot be read gives the same empty text as an empty job.
    return testing::file_contents(job).value_or("");
}

}  // namespace lf::point_test
