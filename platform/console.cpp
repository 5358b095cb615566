/*
 * Joins a window model with a pair of file descriptors: output goes into the model and out as
 * bytes, while control sequences are sent only to a terminal. Input is taken either as whole lines
 * or as single key presses, and on a terminal the key functions switch it to key mode, which
 * read_line leaves again. Three buffers carry input between the calls: pending_keys_ for presses
 * already recognised, unread_bytes_ for bytes read too far, and pending_input_ for text behind the
 * last line returned. End of input becomes an empty optional from read_line and an EndOfInput
 * exception in the functions that need an answer.
 */
#include "platform/console.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/exit_cleanup.h"
#include "platform/terminal_mode.h"

namespace lf {
namespace {

constexpr char enter_key = '\r';
// How long one look for a waiting key may block, so that polling for a key
// does not spin the processor.
constexpr int key_poll_ms = 20;

}  // namespace

Console::Console(int input_fd, int output_fd)
    : input_fd_(input_fd),
      output_fd_(output_fd),
      input_is_terminal_(isatty(input_fd) == 1),
      output_is_terminal_(isatty(output_fd) == 1) {}

void Console::emit(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(output_fd_, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return;  // standard output gone: the window model still holds everything
        }
        // A write may take only part of the bytes, so the loop goes on with the rest.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

void Console::emit_control(std::string_view sequence) {
    if (output_is_terminal_) emit(sequence);
}

void Console::print(std::string_view text) {
    window_.write(text);
    emit(text);
}

void Console::print_line(std::string_view text) {
    print(text);
    window_.new_line();
    emit("\n");
}

std::optional<std::string> Console::read_line() {
    leave_key_mode();
    // Keys typed while the program looked for Escape start the line.
    pending_input_.insert(0, pending_keys_ + unread_bytes_);
    // Both buffers now live on in pending_input_; left filled, their keys would be delivered
    // twice.
    pending_keys_.clear();
    unread_bytes_.clear();
    while (true) {
        const std::size_t end = pending_input_.find('\n');
        if (end != std::string::npos) {
            std::string line = pending_input_.substr(0, end);
            pending_input_.erase(0, end + 1);
            // Drops the carriage return of a line that ended in CR LF.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            return line;
        }
        if (input_ended_) {
            // A last line without a newline is still delivered; the call after it reports the end.
            if (pending_input_.empty()) return std::nullopt;
            std::string line = std::move(pending_input_);
            pending_input_.clear();
            return line;
        }
        if (!wait_for_input_or_end(-1)) continue;
        char buffer[4096];
        const ssize_t got = ::read(input_fd_, buffer, sizeof buffer);
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (got <= 0) {
            input_ended_ = true;  // its end, or input that can no longer be read
            continue;
        }
        pending_input_.append(buffer, static_cast<std::size_t>(got));
    }
}

bool Console::wait_for_input_or_end(int timeout_ms) {
    const InputWait wait = wait_for_input(input_fd_, timeout_ms);
    // A signal takes precedence over input that is ready, and reaches the caller as an exception.
    if (wait.ending_signal != 0) throw EndedBySignal(wait.ending_signal);
    return wait.input_ready;
}

std::optional<std::string> Console::read_key_press() {
    const auto next_byte = [this]() -> std::optional<unsigned char> {
        if (!unread_bytes_.empty()) {
            const auto byte = static_cast<unsigned char>(unread_bytes_.front());
            unread_bytes_.erase(0, 1);
            return byte;
        }
        // The zero timeout keeps this from blocking, so a press consists of the bytes that have
        // already arrived.
        pollfd waiting{input_fd_, POLLIN, 0};
        if (::poll(&waiting, 1, 0) <= 0) return std::nullopt;
        unsigned char byte = 0;
        const ssize_t got = ::read(input_fd_, &byte, 1);
        if (got == 1) return byte;
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) return std::nullopt;
        throw EndOfInput("standard input ended while a key was awaited");
    };
    const std::optional<unsigned char> first = next_byte();
    if (!first) return std::nullopt;
    std::string press(1, static_cast<char>(*first));
    // One key can send several bytes: the rest of an escape sequence (arrow
    // and function keys) or of a character's UTF-8 encoding belongs to it.
    if (*first == 0x1b) {
        if (const auto introducer = next_byte(); introducer) {
            if (*introducer == '[' || *introducer == 'O') {
                press += static_cast<char>(*introducer);
                while (const auto byte = next_byte()) {
                    press += static_cast<char>(*byte);
                    // A byte from 0x40 to 0x7e closes the sequence: in ESC [ 3 ~ the 3 (0x33)
                    // continues it and the ~ (0x7e) ends it.
                    if (*byte >= 0x40 && *byte <= 0x7e) break;
                }
            } else {
                unread_bytes_ += static_cast<char>(*introducer);  // a key of its own
            }
        }
    } else if (*first >= 0xc0) {
        // The lead byte tells how many bytes follow: 0xe2, which starts the euro sign, calls for
        // two.
        const int continuations = *first >= 0xf0 ? 3 : *first >= 0xe0 ? 2 : 1;
        for (int i = 0; i < continuations; ++i) {
            const auto byte = next_byte();
            if (!byte) break;
            press += static_cast<char>(*byte);
        }
    }
    return press;
}

std::string Console::ask_line(std::string_view prompt) {
    print(prompt);
    print("? ");
    std::optional<std::string> line = read_line();
    if (!line)
        throw EndOfInput("standard input ended at the question \"" + std::string(prompt) + "\"");
    // A terminal shows the typed line itself; from a pipe or a file the
    // program writes it, as the window shows it.
    window_.write(*line);
    window_.new_line();
    if (!input_is_terminal_) {
        emit(*line);
        emit("\n");
    }
    return *line;
}

// Without a terminal a whole line stands for one key: "yes" gives 'y', an empty line gives
// enter_key, and the rest of the line is dropped.
std::optional<char> Console::inkey() {
    if (!input_is_terminal_) {
        std::optional<std::string> line = read_line();
        if (!line) throw EndOfInput("standard input ended while a key was awaited");
        return line->empty() ? enter_key : line->front();
    }
    if (pending_keys_.empty()) {
        enter_key_mode(input_fd_);
        // Bytes already read do not make the descriptor ready again, so waiting is skipped when
        // some are buffered.
        if (unread_bytes_.empty() && !wait_for_input_or_end(key_poll_ms)) return std::nullopt;
        const std::optional<std::string> press = read_key_press();
        if (!press) return std::nullopt;
        // A press counts as one key however many bytes it sent, so only its first byte is queued.
        pending_keys_ += press->front();
    }
    const char key = pending_keys_.front();
    pending_keys_.erase(0, 1);
    // Enter can arrive as either line-end character; callers see only enter_key.
    return key == '\n' ? enter_key : key;
}

char Console::wait_for_key() {
    while (true) {
        if (const std::optional<char> key = inkey()) return *key;
    }
}

// Reads every waiting press without stopping at the first Escape, and queues the others for inkey
// or read_line. The whole press is compared, so an arrow key, which also begins with 0x1b, is not
// taken for Escape.
bool Console::escape_requested() {
    constexpr std::string_view escape_key = "\x1b";
    if (!input_is_terminal_) return false;
    enter_key_mode(input_fd_);
    bool escape = false;
    while (const std::optional<std::string> press = read_key_press()) {
        if (*press == escape_key) {
            escape = true;
        } else {
            pending_keys_ += press->front();
        }
    }
    return escape;
}

void Console::clear_screen(int mode) {
    window_.clear(mode);
    // Other modes change only the window model.
    if (mode == 0) emit_control("\x1b[2J\x1b[H");
}

void Console::locate(int row, int column) {
    window_.locate(row, column);
    // Rows and columns count from 0 here but from 1 in the terminal: row 0, column 0 is sent as
    // 1;1.
    emit_control("\x1b[" + std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H");
}

void Console::set_colors(std::uint8_t foreground, std::uint8_t background) {
    window_.set_colors(foreground, background);
}

void Console::set_text_region(int first, int last) {
    window_.set_text_region(first, last);
    emit_control("\x1b[" + std::to_string(first + 1) + ";" + std::to_string(last + 1) + "r");
    // Setting the scroll region moves a terminal's cursor to its home position, so the cursor is
    // then placed at the region's first row.
    emit_control("\x1b[" + std::to_string(first + 1) + ";1H");
}

}  // namespace lf
