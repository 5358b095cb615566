#include "platform/file_table.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <exception>

#include "platform/exit_cleanup.h"
#include "platform/run_time_error.h"

namespace lf {
namespace {

constexpr char end_of_file_byte = 26;

// The files open for sequential output, which every way out of the program
// closes with their end-of-file byte, also from a signal handler: a fixed
// array of entries, each 0 when free, the descriptor plus one while the file
// is open, and -1 once the exit clean-up has closed the file and its table has
// not yet let go of it (so that no other file takes the entry meanwhile).
constexpr int exit_slot_capacity = 64;
std::array<std::atomic<int>, exit_slot_capacity> exit_slots{};
constexpr int closed_at_exit = -1;

// Async-signal-safe: the system's error, or 0.
int write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (written == 0) return ENOSPC;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

// Async-signal-safe: the end-of-file byte, then the close; the system's first
// error, or 0.
int finish_output(int fd) {
    const int write_error = write_all(fd, std::string_view(&end_of_file_byte, 1));
    // After EINTR Linux has closed the descriptor already: no second close.
    const int close_error = ::close(fd) == 0 || errno == EINTR ? 0 : errno;
    return write_error != 0 ? write_error : close_error;
}

void close_output_files_at_exit() {
    for (std::atomic<int>& slot : exit_slots) {
        int held = slot.load();
        if (held > 0 && slot.compare_exchange_strong(held, closed_at_exit)) finish_output(held - 1);
    }
}

// The system's answers mapped to the nearest of the platform's file errors.
// Opening, reading and deleting:
ErrorNumber access_error(int os_error) {
    switch (os_error) {
        case ENOENT:
        case ENOTDIR:  // a path through something that is not a directory leads to no file
        case ENAMETOOLONG:
        case ELOOP:
            return ErrorNumber::file_not_found;
        case EEXIST:
            return ErrorNumber::file_already_exists;
        case ENOSPC:
        case EDQUOT:
            return ErrorNumber::disk_full;
        default:
            // EACCES, EPERM, EROFS, and every other refusal of the system to
            // give the program the file: a directory (EISDIR), a busy file,
            // no descriptor left, a device error.
            return ErrorNumber::permission_denied;
    }
}

// Writing and closing a file written by sequential output:
ErrorNumber output_error(int os_error) {
    switch (os_error) {
        case EACCES:
        case EPERM:
        case EROFS:
            return ErrorNumber::permission_denied;
        default:
            // ENOSPC, EDQUOT, and every other failure to put the record on
            // disk: the file size limit (EFBIG), a device error (EIO).
            return ErrorNumber::disk_full;
    }
}

// The cause of a system failure: what the program did with which file, and
// the system's own words where the error number does not say it already.
RunTimeError system_failure(ErrorNumber number, int os_error, std::string cause) {
    const bool said =
        (number == ErrorNumber::file_not_found && os_error == ENOENT) ||
        (number == ErrorNumber::file_already_exists && os_error == EEXIST) ||
        (number == ErrorNumber::disk_full && (os_error == ENOSPC || os_error == EDQUOT)) ||
        (number == ErrorNumber::permission_denied &&
         (os_error == EACCES || os_error == EPERM || os_error == EROFS));
    if (!said) cause += std::string(": ") + std::strerror(os_error);
    return RunTimeError(number, std::move(cause));
}

const char* use_words(FileMode mode) {
    switch (mode) {
        case FileMode::random_access:
            return "for random access";
        case FileMode::sequential_output:
            return "for output";
        case FileMode::sequential_input:
            return "for input";
    }
    return "";
}

std::string file_number_text(int number) { return "file number " + std::to_string(number); }

int open_or_throw(const std::string& path, int flags, std::string_view program_name,
                  FileMode mode) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
    if (fd < 0) {
        const int os_error = errno;
        throw system_failure(access_error(os_error), os_error,
                             "open " + std::string(program_name) + " " + use_words(mode));
    }
    return fd;
}

// The whole file up to its end-of-file byte; the descriptor is closed.
std::string read_to_end(int fd, std::string_view program_name) {
    std::string content;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            const int os_error = errno;
            ::close(fd);
            throw system_failure(access_error(os_error), os_error,
                                 "open " + std::string(program_name) + " for input");
        }
        if (got == 0) break;
        content.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    if (const std::size_t end = content.find(end_of_file_byte); end != std::string::npos) {
        content.resize(end);
    }
    return content;
}

int free_exit_slot(std::string_view program_name) {
    for (int i = 0; i < exit_slot_capacity; ++i) {
        if (exit_slots[i].load() == 0) return i;
    }
    throw RunTimeError(ErrorNumber::permission_denied,
                       "open " + std::string(program_name) + " for output: more than " +
                           std::to_string(exit_slot_capacity) + " output files open");
}

bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool is_separator(char c) { return is_blank(c) || c == '\r' || c == '\n'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The next field of `content` from `position` on, empty when only separators
// are left. After the field its blanks and one line end are taken too, so the
// last record's line end is read with its last number. In the overflow form
// the "%" is followed by the number's free format, whose positive value begins
// with a blank: that blank belongs to the field.
std::string_view next_field(std::string_view content, std::size_t& position) {
    while (position < content.size() && is_separator(content[position])) ++position;
    const std::size_t start = position;
    if (position + 2 < content.size() && content[position] == '%' && content[position + 1] == ' ' &&
        !is_separator(content[position + 2])) {
        position += 2;
    }
    while (position < content.size() && !is_separator(content[position])) ++position;
    const std::string_view field = content.substr(start, position - start);
    while (position < content.size() && is_blank(content[position])) ++position;
    if (content.substr(position).starts_with("\r\n")) {
        position += 2;
    } else if (position < content.size() &&
               (content[position] == '\n' || content[position] == '\r')) {
        ++position;
    }
    return field;
}

enum class Reading { number, not_a_number, beyond_range };

struct FieldValue {
    Reading reading;
    double value = 0;
};

template <typename Value>
FieldValue convert(const std::string& text, int leading_power) {
    Value value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range) {
        // Too large for the precision, or so small that it is zero there.
        if (leading_power >= 0) return {Reading::beyond_range};
        return {Reading::number, 0.0};
    }
    if (error != std::errc{} || end != text.data() + text.size()) return {Reading::not_a_number};
    return {Reading::number, value == 0 ? 0.0 : static_cast<double>(value)};
}

// A field's number: an optional sign, digits with at most one point, and an
// optional exponent of E or D (either case) with an optional sign; in the
// overflow form a "%" and, for a positive value, a blank come first. The value
// is read straight into its precision; a zero reads as zero without sign.
FieldValue read_field(std::string_view field, Precision precision) {
    if (field.starts_with('%')) {
        field.remove_prefix(1);
        if (field.starts_with(' ')) field.remove_prefix(1);
    }
    std::string text;  // the number as std::from_chars takes it
    std::size_t i = 0;
    if (i < field.size() && (field[i] == '+' || field[i] == '-')) {
        if (field[i] == '-') text += '-';
        ++i;
    }
    // The power of ten of the leading non-zero digit, from the mantissa and
    // then the exponent: it tells a value too large from one too small.
    int digits = 0;
    int digits_before_point = -1;
    int first_non_zero = -1;
    for (; i < field.size(); ++i) {
        const char c = field[i];
        if (is_digit(c)) {
            if (c != '0' && first_non_zero < 0) first_non_zero = digits;
            ++digits;
        } else if (c == '.' && digits_before_point < 0) {
            digits_before_point = digits;
        } else {
            break;
        }
        text += c;
    }
    if (digits == 0) return {Reading::not_a_number};
    if (digits_before_point < 0) digits_before_point = digits;
    long exponent = 0;
    if (i < field.size() &&
        (field[i] == 'E' || field[i] == 'e' || field[i] == 'D' || field[i] == 'd')) {
        text += 'e';
        ++i;
        bool negative = false;
        if (i < field.size() && (field[i] == '+' || field[i] == '-')) {
            negative = field[i] == '-';
            text += field[i];
            ++i;
        }
        const std::size_t exponent_start = i;
        for (; i < field.size() && is_digit(field[i]); ++i) {
            if (exponent < 100000) exponent = exponent * 10 + (field[i] - '0');
            text += field[i];
        }
        if (i == exponent_start) return {Reading::not_a_number};
        if (negative) exponent = -exponent;
    }
    if (i != field.size()) return {Reading::not_a_number};
    const int leading_power =
        first_non_zero < 0 ? 0
                           : static_cast<int>(digits_before_point - 1 - first_non_zero + exponent);
    return precision == Precision::single ? convert<float>(text, leading_power)
                                          : convert<double>(text, leading_power);
}

}  // namespace

std::string host_path(std::string_view program_name) {
    std::string_view rest = program_name;
    if (rest.size() >= 2 && rest[1] == ':') {
        if (rest[0] != 'c' && rest[0] != 'C') {
            throw RunTimeError(ErrorNumber::file_not_found,
                               std::string(program_name) + ": no drive " +
                                   std::string(rest.substr(0, 2)) + " here");
        }
        rest.remove_prefix(2);
    }
    // The root of drive C: is the working directory.
    while (!rest.empty() && (rest.front() == '\\' || rest.front() == '/')) rest.remove_prefix(1);
    std::string path(rest.empty() ? "." : rest);
    for (char& c : path) {
        if (c == '\\') c = '/';
    }
    return path;
}

FileTable::FileTable() { add_exit_action(close_output_files_at_exit); }

FileTable::~FileTable() {
    try {
        close_all();
    } catch (const RunTimeError&) {
        // Nothing is left to tell a failure to.
    }
}

void FileTable::open(std::string_view program_name, FileMode mode, int number) {
    if (const auto found = find_open(number); found != files_.end()) {
        throw RunTimeError(ErrorNumber::file_already_exists,
                           "open " + std::string(program_name) + " " + use_words(mode) + " as " +
                               file_number_text(number) + ", which holds " +
                               found->second.program_name);
    }
    const std::string path = host_path(program_name);
    OpenFile file{std::string(program_name), mode};
    switch (mode) {
        case FileMode::random_access:
            file.fd = open_or_throw(path, O_RDWR | O_CREAT, program_name, mode);
            break;
        case FileMode::sequential_output:
            file.exit_slot = free_exit_slot(program_name);
            file.fd = open_or_throw(path, O_WRONLY | O_CREAT | O_EXCL, program_name, mode);
            exit_slots[file.exit_slot].store(file.fd + 1);
            break;
        case FileMode::sequential_input:
            file.content =
                read_to_end(open_or_throw(path, O_RDONLY, program_name, mode), program_name);
            break;
    }
    files_.emplace(number, std::move(file));
}

void FileTable::close_file(OpenFile& file) {
    switch (file.mode) {
        case FileMode::random_access:
            ::close(file.fd);
            break;
        case FileMode::sequential_output: {
            int os_error = 0;
            {
                const ExitSignalsHeld held;
                // An entry already closed by the exit clean-up is only let go.
                if (exit_slots[file.exit_slot].exchange(0) == file.fd + 1) {
                    os_error = finish_output(file.fd);
                }
            }
            if (os_error != 0) {
                throw system_failure(output_error(os_error), os_error,
                                     "close " + file.program_name);
            }
            break;
        }
        case FileMode::sequential_input:
            break;
    }
}

void FileTable::close(int number) {
    const auto found = files_.find(number);
    if (found == files_.end()) return;
    OpenFile file = std::move(found->second);
    files_.erase(found);
    close_file(file);
}

void FileTable::close_all() {
    std::map<int, OpenFile> files = std::move(files_);
    files_.clear();
    std::exception_ptr first_failure;
    for (auto& [number, file] : files) {
        try {
            close_file(file);
        } catch (const RunTimeError&) {
            if (!first_failure) first_failure = std::current_exception();
        }
    }
    if (first_failure) std::rethrow_exception(first_failure);
}

void FileTable::kill(std::string_view program_name) {
    if (::unlink(host_path(program_name).c_str()) != 0) {
        const int os_error = errno;
        throw system_failure(access_error(os_error), os_error, "kill " + std::string(program_name));
    }
}

std::map<int, FileTable::OpenFile>::iterator FileTable::find_open(int number) {
    const auto found = files_.find(number);
    if (found != files_.end() && found->second.mode == FileMode::sequential_output &&
        exit_slots[found->second.exit_slot].load() == closed_at_exit) {
        // Closed by the exit clean-up: the number is free again.
        exit_slots[found->second.exit_slot].store(0);
        files_.erase(found);
        return files_.end();
    }
    return found;
}

FileTable::OpenFile& FileTable::file_for(int number, FileMode use) {
    const auto found = find_open(number);
    if (found == files_.end()) {
        throw RunTimeError(ErrorNumber::file_not_found, file_number_text(number) + " is not open");
    }
    if (found->second.mode != use) {
        throw RunTimeError(ErrorNumber::permission_denied, file_number_text(number) + " (" +
                                                               found->second.program_name +
                                                               ") is not open " + use_words(use));
    }
    return found->second;
}

void FileTable::write_line(int number, std::string_view text) {
    OpenFile& file = file_for(number, FileMode::sequential_output);
    file.record.assign(text);
    file.record += "\r\n";
    if (const int os_error = write_all(file.fd, file.record); os_error != 0) {
        throw system_failure(output_error(os_error), os_error, "write " + file.program_name);
    }
}

bool FileTable::eof(int number) {
    const OpenFile& file = file_for(number, FileMode::sequential_input);
    return file.position >= file.content.size();
}

std::vector<double> FileTable::input(int number, std::span<const Precision> precisions) {
    OpenFile& file = file_for(number, FileMode::sequential_input);
    std::vector<double> values;
    values.reserve(precisions.size());
    for (const Precision precision : precisions) {
        const std::string_view field = next_field(file.content, file.position);
        if (field.empty()) {
            throw RunTimeError(ErrorNumber::input_past_end,
                               "no number left in " + file.program_name);
        }
        const FieldValue read = read_field(field, precision);
        if (read.reading == Reading::number) {
            values.push_back(read.value);
            continue;
        }
        const std::string field_text =
            "field \"" + std::string(field) + "\" of " + file.program_name;
        if (read.reading == Reading::not_a_number) {
            throw RunTimeError(ErrorNumber::type_mismatch, field_text);
        }
        throw RunTimeError(ErrorNumber::overflow,
                           field_text + " beyond " +
                               (precision == Precision::single ? "single" : "double") +
                               " precision");
    }
    return values;
}

}  // namespace lf
