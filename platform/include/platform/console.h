#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/graphics.h"
#include "platform/window.h"

// The program's text window together with the terminal it runs in. Every text
// goes into the window model and, as it is written, to standard output
// (UTF-8, a line end as "\n"), so that a terminal of 80 columns shows what the
// window shows. Answers come from standard input, typed at a terminal or read
// from a pipe or a file; from a pipe or a file the answer line is written
// after the prompt as the window shows it, so that standard output is a true
// record of the window. Cursor moves and clears reach standard output only
// when it is a terminal.
namespace lf {

// Standard input ended while the program waited for an answer or a key.
class EndOfInput : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A signal that ends the program (the terminal closed, an interrupt) came
// while the program waited for an answer or a key: the program ends in order.
class EndedBySignal : public std::runtime_error {
  public:
    explicit EndedBySignal(int signal_number)
        : std::runtime_error("ended by signal " + std::to_string(signal_number)),
          signal_number_(signal_number) {}
    int signal_number() const { return signal_number_; }

  private:
    int signal_number_;
};

class Console {
  public:
    Console(int input_fd, int output_fd);

    Window& window() { return window_; }
    const Window& window() const { return window_; }
    Graphics& graphics() { return graphics_; }

    // A text at the cursor, without and with a line end.
    void print(std::string_view text);
    void print_line(std::string_view text = {});
    // The prompt, "? ", and the answer line typed after it, as the window
    // shows it.
    std::string ask_line(std::string_view prompt);

    // A key if one waits, else nothing; not shown. From a pipe or a file: the
    // first character of the next line (the rest of the line is dropped), an
    // empty line being the Enter key.
    std::optional<char> inkey();
    // Reads keys without waiting, again and again, until one comes.
    char wait_for_key();
    // True when the Escape key has been typed at a terminal; other keys typed
    // meanwhile wait for the next key reads, or begin the next answer line.
    // From a pipe or a file nothing is read, so no scripted answer is consumed.
    bool escape_requested();

    void clear_screen(int mode);
    void locate(int row, int column);
    void set_colors(std::uint8_t foreground, std::uint8_t background);
    void set_text_region(int first, int last);

    bool input_is_terminal() const { return input_is_terminal_; }

  private:
    std::optional<std::string> read_line();
    // Waits for input; an ending signal meanwhile throws EndedBySignal.
    bool wait_for_input_or_end(int timeout_ms);
    // The bytes of one key press at the terminal if one waits.
    std::optional<std::string> read_key_press();
    void emit(std::string_view bytes);
    void emit_control(std::string_view sequence);

    Window window_;
    Graphics graphics_{window_};
    int input_fd_;
    int output_fd_;
    bool input_is_terminal_;
    bool output_is_terminal_;
    std::string pending_input_;
    std::string pending_keys_;  // typed at the terminal while looking for Escape
    std::string unread_bytes_;  // read from the terminal after an Escape, not yet a key
    bool input_ended_ = false;
};

}  // namespace lf
