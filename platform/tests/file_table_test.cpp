/*
 * Checks the numbered files of the program against real files on disk: where names lead, what
 * bytes are written, how numbers are read back, and which error each failure gives. The fixture
 * moves every file test into a fresh directory, so a name on drive C: lands there and the bytes
 * can be compared directly. Failing operations go through one helper that turns the thrown error
 * into a value. Cases that give up privileges, lower limits or end the process run in a forked
 * child, which reports through its exit status or signal while the parent examines the file left
 * behind.
 */
#include "platform/file_table.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "platform/exit_cleanup.h"
#include "platform/picture_template.h"
#include "platform/run_time_error.h"

namespace lf {
namespace {

constexpr Precision sgl = Precision::single;
constexpr Precision dbl = Precision::double_precision;
// The three numbers of one record, such as "   5.50    45.68    12.34", are read in a single call.
constexpr std::array<Precision, 3> record_fields{sgl, sgl, sgl};
constexpr std::array<Precision, 1> one_single{sgl};
constexpr std::array<Precision, 1> one_double{dbl};
// The program's name for the file. On the host it is lftempv.dat in the working directory, which
// is the name the byte checks use.
constexpr const char* temp_file = "c:\\lftempv.dat";
constexpr int file_number = 1;

template <typename Case>
std::string case_name(const testing::TestParamInfo<Case>& info) {
    // GoogleTest appends this to the test's name, so the names within a table must differ and hold
    // only letters, digits and underscores.
    return info.param.name;
}

// The cases of the tables below show as their names.
template <typename Case>
requires requires(const Case& c) { c.name; }
// The constraint limits this overload to types with a name member; other types keep GoogleTest's
// own printing.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

std::string file_bytes(const std::string& path) {
    // A missing file reads as an empty string just like an empty one, so a test that cares about
    // the difference must also ask whether the file exists.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void put_file(const std::string& path, const std::string& bytes) {
    // Replaces any earlier content. The temporary stream is destroyed at the end of the statement,
    // so the bytes are written out before the caller goes on.
    std::ofstream(path, std::ios::binary) << bytes;
}

// The error number and cause that `operation` stops with; number 0 when it
// does not stop.
RunTimeError error_of(const std::function<void()>& operation) {
    // Other exception types pass through and fail the test, since they are not the program's own
    // errors.
    try {
        operation();
    } catch (const RunTimeError& error) {
        return error;
    }
    // Returning a value instead of failing here lets the caller's comparison report what was
    // expected; 0 is none of the numbers the tests expect.
    return RunTimeError(static_cast<ErrorNumber>(0), "no error");
}

// Every test runs in a fresh directory, the drive C: of its files.
class FileTableTest : public testing::Test {
  protected:
    void SetUp() override {
        // Kept so that TearDown can leave the directory before deleting it.
        ASSERT_NE(getcwd(saved_cwd_, sizeof saved_cwd_), nullptr);
        // mkdtemp replaces the X characters in place, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/lf-files-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        ASSERT_EQ(chmod(dir_.c_str(), 0755), 0);  // open to an unprivileged child
        ASSERT_EQ(chdir(dir_.c_str()), 0);
    }
    void TearDown() override {
        ASSERT_EQ(chdir(saved_cwd_), 0);
        // A test may have taken write permission from a directory, and without it an ordinary user
        // could not delete the files inside. The permissions are therefore given back before the
        // removal.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir_)) {
            if (entry.is_directory()) chmod(entry.path().c_str(), 0755);
        }
        std::filesystem::remove_all(dir_);
    }

    // A file written by sequential output, one record per text.
    void write_records(const std::vector<std::string>& records) {
        // Uses a table of its own, closed before returning, so the caller can open the file under
        // the same number in another table.
        FileTable files;
        files.open(temp_file, FileMode::sequential_output, file_number);
        for (const std::string& record : records) files.write_line(file_number, record);
        files.close(file_number);
    }

    char saved_cwd_[PATH_MAX]{};
    std::string dir_;
};

// How a child process ended: its exit status, or the signal that ended it
// plus 1000.
int wait_for(pid_t child) {
    // Exit statuses lie between 0 and 255, so adding 1000 keeps signals apart: an exit with status
    // 2 gives 2, an end by signal 2 gives 1002. The value -1 means that the child could not be
    // waited for or ended in neither way.
    int status = 0;
    if (waitpid(child, &status, 0) != child) return -1;
    if (WIFSIGNALED(status)) return 1000 + WTERMSIG(status);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// ---------------------------------------------------------------------------
// Where the program's names lead.

struct HostPathCase {
    std::string name;
    std::string program_name;
    std::string path;
};

class HostPath : public testing::TestWithParam<HostPathCase> {};

// Only the translation of the name is checked; no file is touched, so the fixture with its
// directory is not needed.
TEST_P(HostPath, DriveCIsTheWorkingDirectory) {
    EXPECT_EQ(host_path(GetParam().program_name), GetParam().path);
}

// The drive and a leading separator fall away, with or without each other, and the remaining
// backslashes become slashes: "c:\\runs\\lftempv.dat" leads to "runs/lftempv.dat". The letter case
// of the file name is kept.
INSTANTIATE_TEST_SUITE_P(
    Names, HostPath,
    testing::Values(HostPathCase{"root_of_drive_c", "c:\\lftempv.dat", "lftempv.dat"},
                    HostPathCase{"upper_case_drive", "C:\\LFDATA.DAT", "LFDATA.DAT"},
                    HostPathCase{"forward_slash", "c:/lftempv.dat", "lftempv.dat"},
                    HostPathCase{"drive_without_root", "c:lftempv.dat", "lftempv.dat"},
                    HostPathCase{"no_drive", "lftempv.dat", "lftempv.dat"},
                    HostPathCase{"root_without_drive", "\\lftempv.dat", "lftempv.dat"},
                    HostPathCase{"sub_directory", "c:\\runs\\lftempv.dat", "runs/lftempv.dat"}),
    case_name<HostPathCase>);

// ---------------------------------------------------------------------------
// Opening, deleting, writing.

TEST_F(FileTableTest, RandomAccessCreatesAMissingFileAndLeavesAnExistingOneAlone) {
    FileTable files;
    files.open(temp_file, FileMode::random_access, file_number);
    files.close(file_number);
    // Existence is asked separately because file_bytes gives "" for a missing file too.
    EXPECT_TRUE(std::filesystem::exists("lftempv.dat"));
    EXPECT_EQ(file_bytes("lftempv.dat"), "");

    // The content already ends with the end-of-file byte 0x1A. Opening must not truncate it, and
    // closing must not add a second one as it does after sequential output.
    put_file("lftempv.dat", "   5.50    45.68    12.34\r\n\x1a");
    files.open(temp_file, FileMode::random_access, file_number);
    files.close(file_number);
    EXPECT_EQ(file_bytes("lftempv.dat"), "   5.50    45.68    12.34\r\n\x1a");
}

// The sweep's preparation: whatever an earlier run left is gone, and the open
// for output finds no file in its way.
TEST_F(FileTableTest, PreparationLeavesANewEmptyFileOpenForOutput) {
    put_file("lftempv.dat", "   5.50    45.68    12.34\r\n\x1a");
    FileTable files;
    // This open creates the file if there is none, so that the kill below finds one and does not
    // stop with file_not_found.
    files.open(temp_file, FileMode::random_access, file_number);
    files.close(file_number);
    files.kill(temp_file);
    EXPECT_FALSE(std::filesystem::exists("lftempv.dat"));
    // Sequential output refuses a file that exists, so this succeeds only because the kill came
    // first.
    files.open(temp_file, FileMode::sequential_output, file_number);
    EXPECT_EQ(file_bytes("lftempv.dat"), "");
    files.close(file_number);
    // The end-of-file byte comes with the close, even when no record was written.
    EXPECT_EQ(file_bytes("lftempv.dat"), "\x1a");
}

TEST_F(FileTableTest, RecordsAreOnDiskAsWrittenAndCloseAddsTheEndOfFileByte) {
    FileTable files;
    files.open(temp_file, FileMode::sequential_output, file_number);
    files.write_line(file_number, "   5.50    45.68    12.34");
    // Read while the file is still open: a record has to reach the system before write_line
    // returns, not at the close. The line end is CR LF and there is no end-of-file byte yet.
    EXPECT_EQ(file_bytes("lftempv.dat"), "   5.50    45.68    12.34\r\n");
    files.write_line(file_number, "  % 100.5    -0.00   % 1E+07");
    // An empty record is still a record and leaves a bare CR LF.
    files.write_line(file_number, "");
    EXPECT_EQ(file_bytes("lftempv.dat"),
              "   5.50    45.68    12.34\r\n  % 100.5    -0.00   % 1E+07\r\n\r\n");
    files.close(file_number);
    EXPECT_EQ(file_bytes("lftempv.dat"),
              "   5.50    45.68    12.34\r\n  % 100.5    -0.00   % 1E+07\r\n\r\n\x1a");
}

// One write per record and nothing that waits for the disk: a sweep's 2000
// records are written in a few milliseconds (the bound leaves room for a
// loaded machine, not for a flush of every record).
TEST_F(FileTableTest, TwoThousandRecordsAreWrittenWithoutWaitingForTheDisk) {
    FileTable files;
    files.open(temp_file, FileMode::sequential_output, file_number);
    // The clock covers the writes alone, without the open and the close.
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 2000; ++i) files.write_line(file_number, "   5.50    45.68    12.34");
    const auto elapsed = std::chrono::steady_clock::now() - start;
    files.close(file_number);
    EXPECT_LT(elapsed, std::chrono::milliseconds(100));
    // A record is 25 characters plus CR LF, so 27 bytes, and the close adds one: 2000 * 27 + 1 =
    // 54001.
    EXPECT_EQ(std::filesystem::file_size("lftempv.dat"), 2000u * 27u + 1u);
}

// ---------------------------------------------------------------------------
// Reading back.

TEST_F(FileTableTest, RecordsReadBackUntilEofRightAfterTheLastRecord) {
    write_records({"   5.50    45.68    12.34", "  23.99   -99.99     0.00"});
    FileTable files;
    files.open(temp_file, FileMode::sequential_input, file_number);
    ASSERT_FALSE(files.eof(file_number));
    // The expected values are float literals widened to double, since 45.68f and 45.68 are
    // different doubles and the fields are read as singles.
    EXPECT_EQ(files.input(file_number, record_fields), (std::vector<double>{5.5f, 45.68f, 12.34f}));
    ASSERT_FALSE(files.eof(file_number));
    EXPECT_EQ(files.input(file_number, record_fields),
              (std::vector<double>{23.99f, -99.99f, 0.0f}));
    // Must hold at once after the last number, without a failed read first, because a loop that
    // tests eof before each record would otherwise try one record too many.
    EXPECT_TRUE(files.eof(file_number));
    // The failure names the file as the program does, not by its host path.
    const RunTimeError past_end = error_of([&] { files.input(file_number, record_fields); });
    EXPECT_EQ(past_end.number(), ErrorNumber::input_past_end);
    EXPECT_EQ(past_end.cause(), "no number left in c:\\lftempv.dat");
}

// Files from elsewhere: other line ends, no end-of-file byte, text after it.
struct EndOfFileCase {
    std::string name;
    std::string bytes;
    std::vector<double> values;  // single precision, read one at a time until eof
};

class EndOfFile : public FileTableTest, public testing::WithParamInterface<EndOfFileCase> {};

// The loop relies on eof alone to stop, and the read after it must fail instead of giving a value.
// Both ends are checked because eof and input each have to recognize the end.
TEST_P(EndOfFile, NumbersUpToTheEndThenInputPastEnd) {
    put_file("lftempv.dat", GetParam().bytes);
    FileTable files;
    files.open(temp_file, FileMode::sequential_input, file_number);
    std::vector<double> values;
    while (!files.eof(file_number)) values.push_back(files.input(file_number, one_single)[0]);
    EXPECT_EQ(values, GetParam().values);
    EXPECT_EQ(error_of([&] { files.input(file_number, one_single); }).number(),
              ErrorNumber::input_past_end);
}

// Blanks, tabs and either kind of line end separate numbers, and blanks after the last number do
// not count as another field. The byte 0x1A ends the file wherever it stands: in the last case the
// two nines behind it are never read.
INSTANTIATE_TEST_SUITE_P(
    Files, EndOfFile,
    testing::Values(EndOfFileCase{"empty", "", {}},
                    EndOfFileCase{"only_the_end_of_file_byte", "\x1a", {}},
                    EndOfFileCase{"cr_lf_and_end_of_file_byte", " 1  2\r\n 3\r\n\x1a", {1, 2, 3}},
                    EndOfFileCase{"line_feeds_only", " 1  2\n 3\n", {1, 2, 3}},
                    EndOfFileCase{"no_line_end_after_the_last_number", " 1\t2 3", {1, 2, 3}},
                    EndOfFileCase{"blanks_before_the_last_line_end", " 1 2 3   \r\n", {1, 2, 3}},
                    EndOfFileCase{"text_after_the_end_of_file_byte_is_not_read",
                                  " 1 2\r\n\x1a 9 9\r\n",
                                  {1, 2}}),
    case_name<EndOfFileCase>);

// The sweep writes an hour of 100 in the overflow form; the output stage
// reads the record back with the hour as written.
TEST_F(FileTableTest, RecordWithAnOverflowFieldReadsBack) {
    // The template field ##.## is five characters wide, and 100.00 needs six. The value therefore
    // appears as "% 100", with a blank inside the field that the reader must not take for a
    // separator.
    const std::string record =
        format_using("  ##.##   ###.##   ###.##", {{100, sgl}, {45.68f, sgl}, {12.34f, sgl}});
    ASSERT_EQ(record, "  % 100    45.68    12.34");
    write_records({record});
    FileTable files;
    files.open(temp_file, FileMode::sequential_input, file_number);
    EXPECT_EQ(files.input(file_number, record_fields), (std::vector<double>{100, 45.68f, 12.34f}));
    EXPECT_TRUE(files.eof(file_number));
}

// The field's text as it stands in the file, the precision it is read into, and the resulting
// value as a double.
struct FieldCase {
    std::string name;
    std::string field;
    Precision precision;
    double value;
};

class NumberField : public FileTableTest, public testing::WithParamInterface<FieldCase> {};

// Each field stands between two plain numbers, which must read as they are.
TEST_P(NumberField, ReadsIntoItsPrecision) {
    // The neighbours show that the field takes up exactly its own characters: one read too short
    // or too long would change -2.5 or the eof check.
    put_file("lftempv.dat", "  1.25   " + GetParam().field + "   -2.5\r\n\x1a");
    FileTable files;
    files.open(temp_file, FileMode::sequential_input, file_number);
    const std::vector<double> values =
        files.input(file_number, std::array{sgl, GetParam().precision, dbl});
    // Fatal, because the checks below index the vector.
    ASSERT_EQ(values.size(), 3u);
    EXPECT_EQ(values[0], 1.25);
    EXPECT_EQ(values[1], GetParam().value);
    // Equality cannot see the sign of a zero, so it is tested separately. Here "-0.00" loses its
    // minus, unlike a typed answer, which keeps it.
    EXPECT_FALSE(std::signbit(values[1]) && values[1] == 0) << "a zero reads without sign";
    EXPECT_EQ(values[2], -2.5);
    EXPECT_TRUE(files.eof(file_number));
}

// The long single lies just above the midpoint between 1 and the next float. Its nearest double is
// the midpoint itself, which would round to 1, so the expected 1.00000011920928955078125 shows a
// direct conversion. "1E-50" is too small for single precision and becomes zero without an error.
INSTANTIATE_TEST_SUITE_P(
    Plain, NumberField,
    testing::Values(FieldCase{"two_decimals_single", "45.68", sgl, 45.68f},
                    FieldCase{"two_decimals_double", "45.68", dbl, 45.68},
                    // Read straight into single precision, not rounded twice through double.
                    FieldCase{"single_from_its_own_digits", "1.00000005960464477539062500001", sgl,
                              1.00000011920928955078125},
                    FieldCase{"plus_sign", "+5", sgl, 5}, FieldCase{"point_first", ".5", sgl, 0.5},
                    FieldCase{"point_last", "5.", sgl, 5}, FieldCase{"minus_zero", "-0.00", sgl, 0},
                    FieldCase{"exponent_e", "1.5e3", sgl, 1500},
                    FieldCase{"exponent_d_negative", "25D-1", dbl, 2.5},
                    FieldCase{"exponent_lower_d", "2.5d+1", dbl, 25},
                    FieldCase{"below_single_range_is_zero", "1E-50", sgl, 0},
                    FieldCase{"within_double_range", "1E+39", dbl, 1e39}),
    case_name<FieldCase>);

// Fields that a value too wide for its template field left in the overflow
// form: "%" and the free format, a blank before a positive value.
INSTANTIATE_TEST_SUITE_P(OverflowForm, NumberField,
                         testing::Values(FieldCase{"positive", "% 100", sgl, 100},
                                         FieldCase{"negative", "%-10", sgl, -10},
                                         FieldCase{"rounded_up_out_of_the_field", "%-9.996", sgl,
                                                   -9.996f},
                                         FieldCase{"single_exponent", "% 1E+07", sgl, 1e7},
                                         FieldCase{"double_exponent", "% 1D+020", dbl, 1e20},
                                         FieldCase{"double_plain", "% 12000", dbl, 12000}),
                         case_name<FieldCase>);

// A field that cannot be read as a number; the test expects its text back unchanged in the error's
// cause.
struct BadFieldCase {
    std::string name;
    std::string field;
};

class BadField : public FileTableTest, public testing::WithParamInterface<BadFieldCase> {};

TEST_P(BadField, IsNotANumber) {
    // The file holds two fields while three are asked for. The bad second field has to be reported
    // before the missing third one, so the error is type_mismatch and not input_past_end.
    put_file("lftempv.dat", "  1.25   " + GetParam().field + "\r\n\x1a");
    FileTable files;
    files.open(temp_file, FileMode::sequential_input, file_number);
    const RunTimeError error = error_of([&] { files.input(file_number, record_fields); });
    EXPECT_EQ(error.number(), ErrorNumber::type_mismatch);
    EXPECT_EQ(error.cause(), "field \"" + GetParam().field + "\" of c:\\lftempv.dat");
}

// "% abc" is reported with its blank, so the text after the percent sign belongs to the field even
// when it is no number. "1,5" is one bad field, which shows that a comma does not separate numbers
// in a file.
INSTANTIATE_TEST_SUITE_P(
    Fields, BadField,
    testing::Values(BadFieldCase{"letters", "abc"}, BadFieldCase{"two_points", "1.2.3"},
                    BadFieldCase{"percent_alone", "%"}, BadFieldCase{"percent_and_letters", "%abc"},
                    BadFieldCase{"percent_blank_letters", "% abc"},
                    BadFieldCase{"two_signs", "--1"}, BadFieldCase{"point_alone", "."},
                    BadFieldCase{"exponent_without_digits", "1E+"},
                    BadFieldCase{"comma_inside", "1,5"}),
    case_name<BadFieldCase>);

TEST_F(FileTableTest, NumberBeyondItsPrecisionIsAnOverflow) {
    // Each number is just beyond its own precision: 1E+39 exceeds the largest single of about
    // 3.4E+38, and 1D+309 the largest double of about 1.8D+308.
    put_file("lftempv.dat", " 1E+39  1D+309\r\n\x1a");
    FileTable files;
    files.open(temp_file, FileMode::sequential_input, file_number);
    const RunTimeError single = error_of([&] { files.input(file_number, one_single); });
    EXPECT_EQ(single.number(), ErrorNumber::overflow);
    EXPECT_EQ(single.cause(), "field \"1E+39\" of c:\\lftempv.dat beyond single precision");
    // This read meets the second field, so a field refused for its size still counts as read.
    const RunTimeError twice = error_of([&] { files.input(file_number, one_double); });
    EXPECT_EQ(twice.number(), ErrorNumber::overflow);
    EXPECT_EQ(twice.cause(), "field \"1D+309\" of c:\\lftempv.dat beyond double precision");
}

// ---------------------------------------------------------------------------
// Failures of the system and misuse of the numbers.

struct FailureCase {
    std::string name;
    // May take several steps on the table; the last one is meant to fail.
    std::function<void(FileTable&)> operation;
    ErrorNumber number;
    std::string cause;
};

class FileFailure : public FileTableTest, public testing::WithParamInterface<FailureCase> {
  protected:
    void SetUp() override {
        // Has to come first: it changes to the fresh directory in which the two entries below are
        // created.
        FileTableTest::SetUp();
        put_file("plain.dat", "");
        std::filesystem::create_directory("sub");
    }
};

// The cause is compared as well as the number, because an earlier step of the operation could stop
// with the same number for another reason.
TEST_P(FileFailure, StopsWithTheNearestFileError) {
    FileTable files;
    const RunTimeError error = error_of([&] { GetParam().operation(files); });
    EXPECT_EQ(error.number(), GetParam().number);
    EXPECT_EQ(error.cause(), GetParam().cause);
}

void open_as(FileTable& files, const char* name, FileMode mode) { files.open(name, mode, 1); }

// Several system failures share one number, and the cause then tells them apart. A path through a
// plain file counts as file_not_found with "Not a directory" added, and opening a directory counts
// as permission_denied with "Is a directory" added. A drive other than C: is refused by name.
INSTANTIATE_TEST_SUITE_P(
    System, FileFailure,
    testing::Values(
        FailureCase{"missing_file_for_input",
                    [](FileTable& f) { open_as(f, "c:\\lftempv.dat", FileMode::sequential_input); },
                    ErrorNumber::file_not_found, "open c:\\lftempv.dat for input"},
        FailureCase{"kill_missing_file", [](FileTable& f) { f.kill("c:\\lftempv.dat"); },
                    ErrorNumber::file_not_found, "kill c:\\lftempv.dat"},
        FailureCase{"output_on_existing_file",
                    [](FileTable& f) { open_as(f, "c:\\plain.dat", FileMode::sequential_output); },
                    ErrorNumber::file_already_exists, "open c:\\plain.dat for output"},
        FailureCase{"missing_directory",
                    [](FileTable& f) { open_as(f, "c:\\none\\x.dat", FileMode::random_access); },
                    ErrorNumber::file_not_found, "open c:\\none\\x.dat for random access"},
        FailureCase{
            "path_through_a_file",
            [](FileTable& f) { open_as(f, "c:\\plain.dat\\x.dat", FileMode::sequential_output); },
            ErrorNumber::file_not_found, "open c:\\plain.dat\\x.dat for output: Not a directory"},
        FailureCase{"directory_for_input",
                    [](FileTable& f) { open_as(f, "c:\\sub", FileMode::sequential_input); },
                    ErrorNumber::permission_denied, "open c:\\sub for input: Is a directory"},
        FailureCase{"directory_for_random_access",
                    [](FileTable& f) { open_as(f, "c:\\sub", FileMode::random_access); },
                    ErrorNumber::permission_denied,
                    "open c:\\sub for random access: Is a directory"},
        FailureCase{"other_drive",
                    [](FileTable& f) { open_as(f, "d:\\lftempv.dat", FileMode::random_access); },
                    ErrorNumber::file_not_found, "d:\\lftempv.dat: no drive d: here"}),
    case_name<FailureCase>);

// These failures come from the state of the number and not from the system. A number that is not
// open gives file_not_found, and one open in the wrong mode gives permission_denied.
INSTANTIATE_TEST_SUITE_P(
    Numbers, FileFailure,
    testing::Values(
        FailureCase{"number_open_already",
                    [](FileTable& f) {
                        open_as(f, "c:\\plain.dat", FileMode::random_access);
                        // This file does not exist, so file_already_exists can come only from the
                        // number being in use; the cause names both files.
                        open_as(f, "c:\\lftempv.dat", FileMode::sequential_output);
                    },
                    ErrorNumber::file_already_exists,
                    "open c:\\lftempv.dat for output as file number 1, which holds c:\\plain.dat"},
        FailureCase{"write_to_a_number_not_open", [](FileTable& f) { f.write_line(1, "x"); },
                    ErrorNumber::file_not_found, "file number 1 is not open"},
        FailureCase{"eof_of_a_closed_number",
                    [](FileTable& f) {
                        open_as(f, "c:\\plain.dat", FileMode::sequential_input);
                        // Once closed, the number must behave as if it had never been opened.
                        f.close(1);
                        f.eof(1);
                    },
                    ErrorNumber::file_not_found, "file number 1 is not open"},
        FailureCase{"input_from_an_output_file",
                    [](FileTable& f) {
                        open_as(f, "c:\\lftempv.dat", FileMode::sequential_output);
                        f.input(1, record_fields);
                    },
                    ErrorNumber::permission_denied,
                    "file number 1 (c:\\lftempv.dat) is not open for input"},
        FailureCase{"write_to_an_input_file",
                    [](FileTable& f) {
                        open_as(f, "c:\\plain.dat", FileMode::sequential_input);
                        f.write_line(1, "x");
                    },
                    ErrorNumber::permission_denied,
                    "file number 1 (c:\\plain.dat) is not open for output"}),
    case_name<FailureCase>);

TEST_F(FileTableTest, ClosingANumberNotOpenDoesNothing) {
    FileTable files;
    // Neither a number never opened nor an empty table is an error, so cleaning up needs no check
    // beforehand.
    files.close(7);
    files.close_all();
}

// Root passes every permission check, so the refusals are tried in a child
// that has given up root; without root the child just keeps its own user.
// The child's exit status is the error number.
int error_number_unprivileged(const std::function<void(FileTable&)>& operation) {
    const pid_t child = fork();
    if (child == 0) {
        // The groups and the group id go before the user id, since a process that has given up
        // root may no longer change them.
        if (geteuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)) {
            // A status that matches none of the expected error numbers, so a failed setup cannot
            // pass for a refusal.
            _exit(200);
        }
        FileTable files;
        const RunTimeError error = error_of([&] { operation(files); });
        // _exit leaves without running the parent's exit handlers or the fixture's TearDown in the
        // child, which would delete the directory under the running test. An operation that does
        // not stop gives 0.
        _exit(static_cast<int>(error.number()));
    }
    return wait_for(child);
}

TEST_F(FileTableTest, RefusedAccessIsPermissionDenied) {
    // Creating or deleting a file needs write permission on its directory, which mode 0555
    // withholds, and reading needs permission on the file, which mode 0 withholds. The files are
    // written before the modes change, as they could not be afterwards.
    std::filesystem::create_directory("ro");
    put_file("ro/lftempv.dat", "\x1a");
    put_file("hidden.dat", "\x1a");
    ASSERT_EQ(chmod("ro", 0555), 0);
    ASSERT_EQ(chmod("hidden.dat", 0), 0);
    EXPECT_EQ(error_number_unprivileged(
                  [](FileTable& f) { f.open("c:\\ro\\new.dat", FileMode::sequential_output, 1); }),
              70);
    EXPECT_EQ(error_number_unprivileged([](FileTable& f) { f.kill("c:\\ro\\lftempv.dat"); }), 70);
    EXPECT_EQ(error_number_unprivileged(
                  [](FileTable& f) { f.open("c:\\hidden.dat", FileMode::sequential_input, 1); }),
              70);
}

// A record that the system does not take (here: beyond the file size limit)
// counts as a full disk.
TEST_F(FileTableTest, RecordTheSystemDoesNotTakeIsDiskFull) {
    const pid_t child = fork();
    if (child == 0) {
        // By default this signal would end the child; ignored, it lets the write fail with an
        // error that the table can report.
        signal(SIGXFSZ, SIG_IGN);
        // The first record takes 27 bytes and fits within 30, while the second would end at byte
        // 54.
        const rlimit limit{30, 30};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(200);
        FileTable files;
        files.open(temp_file, FileMode::sequential_output, file_number);
        files.write_line(file_number, "   5.50    45.68    12.34");
        const RunTimeError error =
            error_of([&] { files.write_line(file_number, "   6.00    45.68    12.34"); });
        // 201 marks a stop with another cause, and 200 above a limit that could not be set, so
        // neither is taken for the expected 61.
        _exit(error.cause() == "write c:\\lftempv.dat: File too large"
                  ? static_cast<int>(error.number())
                  : 201);
    }
    EXPECT_EQ(wait_for(child), 61);
}

// ---------------------------------------------------------------------------
// Every way out closes the output files with their end-of-file byte.

struct WayOutCase {
    std::string name;
    // Run in the child and expected not to return.
    void (*end)();
    int ended_by;  // exit status, or 1000 plus the signal
};

class WayOut : public FileTableTest, public testing::WithParamInterface<WayOutCase> {};

TEST_P(WayOut, ClosesTheOutputFileWithItsEndOfFileByte) {
    const pid_t child = fork();
    if (child == 0) {
        // SIGQUIT normally dumps core; a limit of zero keeps that file from being written.
        const rlimit no_core{0, 0};
        setrlimit(RLIMIT_CORE, &no_core);
        // Neither a signal nor std::exit destroys this local object, so the end-of-file byte that
        // the parent finds cannot come from its destructor.
        FileTable files;
        files.open(temp_file, FileMode::sequential_output, file_number);
        files.write_line(file_number, "   5.50    45.68    12.34");
        GetParam().end();
        // Reached only if the child survived its way out; 99 then fails the comparison in the
        // parent.
        _exit(99);
    }
    EXPECT_EQ(wait_for(child), GetParam().ended_by);
    EXPECT_EQ(file_bytes("lftempv.dat"), "   5.50    45.68    12.34\r\n\x1a");
}

// The expected 1000 plus the signal also requires that the process really dies of that signal and
// does not turn it into an ordinary exit status, so a parent process can see why it ended.
INSTANTIATE_TEST_SUITE_P(
    Ends, WayOut,
    // The first ending signal waits for the program's next wait for input; a
    // second one ends the program at once, as a quit does.
    testing::Values(WayOutCase{"interrupt", [] { raise(SIGINT), raise(SIGINT); }, 1000 + SIGINT},
                    WayOutCase{"terminate", [] { raise(SIGTERM), raise(SIGTERM); }, 1000 + SIGTERM},
                    WayOutCase{"hang_up", [] { raise(SIGHUP), raise(SIGHUP); }, 1000 + SIGHUP},
                    WayOutCase{"quit", [] { raise(SIGQUIT); }, 1000 + SIGQUIT},
                    WayOutCase{"closed_pipe", [] { raise(SIGPIPE), raise(SIGPIPE); },
                               1000 + SIGPIPE},
                    WayOutCase{"exit", [] { std::exit(0); }, 0}),
    case_name<WayOutCase>);

// A first ending signal lets the program go on to its next wait for input,
// which returns the signal without waiting, so that the program ends in
// order: its files are still open and its records all there until it does.
TEST_F(FileTableTest, FirstEndingSignalIsReturnedByTheNextWaitForInput) {
    const pid_t child = fork();
    if (child == 0) {
        FileTable files;
        files.open(temp_file, FileMode::sequential_output, file_number);
        // Raised before the record is written, to show that output still works after the first
        // signal.
        raise(SIGHUP);
        files.write_line(file_number, "   5.50    45.68    12.34");
        // The child keeps the write end open and writes nothing, so the read end has neither data
        // nor an end of input. What ends the wait is the signal noted earlier.
        int never_written[2];
        if (pipe(never_written) != 0) _exit(200);
        const InputWait wait = wait_for_input(never_written[0], -1);
        // The missing 0x1A shows that the file has not been closed yet, although the signal has
        // already arrived.
        if (wait.input_ready || file_bytes("lftempv.dat") != "   5.50    45.68    12.34\r\n") {
            _exit(201);
        }
        // Needed here because _exit does not run exit handlers; this call adds the end-of-file
        // byte.
        run_exit_actions();
        _exit(wait.ending_signal);
    }
    // A plain SIGHUP without the 1000 means that the child exited by itself and passed the signal
    // on as its status.
    EXPECT_EQ(wait_for(child), SIGHUP);
    EXPECT_EQ(file_bytes("lftempv.dat"), "   5.50    45.68    12.34\r\n\x1a");
}

// After the program's end has closed the output files, the table's own close
// must neither add a second byte nor touch the descriptor, which a file
// opened since may have been given.
TEST_F(FileTableTest, CloseAfterTheExitCleanUpTouchesNoLaterFile) {
    FileTable sweep;
    sweep.open(temp_file, FileMode::sequential_output, file_number);
    sweep.write_line(file_number, "   5.50    45.68    12.34");
    run_exit_actions();
    EXPECT_EQ(file_bytes("lftempv.dat"), "   5.50    45.68    12.34\r\n\x1a");
    // A second run must find nothing left to close; the byte check at the end would show an extra
    // 0x1A.
    run_exit_actions();
    FileTable later;
    // The system gives out the lowest free descriptor, so this file can receive the one that the
    // first file had. Both tables use number 1, since numbers belong to a table.
    later.open("c:\\later.dat", FileMode::sequential_output, file_number);
    sweep.close(file_number);
    // Would fail if the close above had closed the reused descriptor.
    later.write_line(file_number, "  23.99   -99.99     0.00");
    later.close(file_number);
    EXPECT_EQ(file_bytes("lftempv.dat"), "   5.50    45.68    12.34\r\n\x1a");
    EXPECT_EQ(file_bytes("later.dat"), "  23.99   -99.99     0.00\r\n\x1a");
}

TEST_F(FileTableTest, NumberOfAFileClosedAtExitIsFreeAgain) {
    FileTable files;
    files.open(temp_file, FileMode::sequential_output, 1);
    // Two files are open so that one number can be tried for writing and the other for opening
    // after the exit actions.
    files.open("c:\\second.dat", FileMode::sequential_output, 2);
    run_exit_actions();
    EXPECT_EQ(error_of([&] { files.write_line(2, "x"); }).cause(), "file number 2 is not open");
    // No close comes before this: the table has to notice by itself that its file is gone and give
    // the number out again instead of reporting it as in use.
    files.open("c:\\again.dat", FileMode::sequential_output, 1);
    files.write_line(1, "   5.50    45.68    12.34");
    files.close(1);
    EXPECT_EQ(file_bytes("again.dat"), "   5.50    45.68    12.34\r\n\x1a");
}

}  // namespace
}  // namespace lf
