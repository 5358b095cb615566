#include "platform/console.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/terminal_mode.h"

namespace lf {
namespace {

// A console whose standard input and output are pipes, as when the answers
// come from a script.
class PipedConsole : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(pipe(input_), 0);
        ASSERT_EQ(pipe(output_), 0);
        fcntl(output_[0], F_SETFL, O_NONBLOCK);
        console_ = std::make_unique<Console>(input_[0], output_[1]);
    }
    void TearDown() override {
        for (int fd : {input_[0], input_[1], output_[0], output_[1]}) close(fd);
    }
    void type(const std::string& text) {
        ASSERT_EQ(write(input_[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }
    void end_input() {
        close(input_[1]);
        input_[1] = -1;
    }
    std::string output() {
        std::string text;
        char buffer[4096];
        ssize_t got;
        while ((got = read(output_[0], buffer, sizeof buffer)) > 0) text.append(buffer, got);
        return text;
    }

    int input_[2]{};
    int output_[2]{};
    std::unique_ptr<Console> console_;
};

TEST_F(PipedConsole, AnswerFromAPipeIsWrittenAfterThePrompt) {
    type("  42 \r\n");
    EXPECT_EQ(console_->ask_line("input radiation power in kW"), "  42 ");
    EXPECT_EQ(output(), "input radiation power in kW?   42 \n");
    EXPECT_EQ(console_->window().line_text(0).substr(0, 34), "input radiation power in kW?   42 ");
    EXPECT_EQ(console_->window().cursor_row(), 1);
}

TEST_F(PipedConsole, EndOfInputAtAQuestion) {
    type("last answer without a line end");
    end_input();
    EXPECT_EQ(console_->ask_line("first"), "last answer without a line end");
    EXPECT_THROW(console_->ask_line("second"), EndOfInput);
}

TEST_F(PipedConsole, KeyFromAPipeIsTheFirstCharacterOfALine) {
    type("yes please\n\nN\n");
    end_input();
    EXPECT_EQ(console_->inkey(), 'y');
    EXPECT_EQ(console_->inkey(), '\r');  // an empty line is the Enter key
    EXPECT_EQ(console_->inkey(), 'N');
    EXPECT_THROW(console_->inkey(), EndOfInput);
    EXPECT_EQ(output(), "");  // a key is not shown
}

TEST_F(PipedConsole, NoControlSequencesWhenOutputIsNotATerminal) {
    console_->print("before");
    console_->clear_screen(0);
    console_->set_text_region(0, 23);
    console_->locate(5, 10);
    console_->print_line("after");
    EXPECT_EQ(output(), "beforeafter\n");
    EXPECT_EQ(console_->window().line_text(5).substr(10, 5), "after");
}

TEST_F(PipedConsole, LookingForEscapeReadsNoScriptedAnswer) {
    type("\x1b\nN\n");
    EXPECT_FALSE(console_->escape_requested());
    EXPECT_EQ(console_->inkey(), '\x1b');
    EXPECT_EQ(console_->inkey(), 'N');
}

// A console at a terminal: the test types at the master side of a
// pseudo-terminal whose slave side is the program's standard input.
class TerminalConsole : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(openpty(&master_, &slave_, nullptr, nullptr, nullptr), 0);
        null_ = open("/dev/null", O_WRONLY);
        console_ = std::make_unique<Console>(slave_, null_);
    }
    void TearDown() override {
        leave_key_mode();
        for (int fd : {master_, slave_, null_}) close(fd);
    }
    // Keys typed while the console reads keys: they are there to be read
    // once the terminal has passed them on.
    void type_keys(const std::string& keys) {
        ASSERT_EQ(write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
        pollfd ready{slave_, POLLIN, 0};
        ASSERT_EQ(poll(&ready, 1, 2000), 1);
    }
    tcflag_t local_modes() const {
        termios mode{};
        tcgetattr(slave_, &mode);
        return mode.c_lflag;
    }

    int master_ = -1;
    int slave_ = -1;
    int null_ = -1;
    std::unique_ptr<Console> console_;
};

TEST_F(TerminalConsole, EscapeIsTakenAndOtherKeysWaitForTheKeyRead) {
    EXPECT_FALSE(console_->escape_requested());
    type_keys(
        "a\x1b"
        "b");
    EXPECT_TRUE(console_->escape_requested());
    EXPECT_FALSE(console_->escape_requested());
    EXPECT_EQ(console_->inkey(), 'a');
    EXPECT_EQ(console_->inkey(), 'b');
    EXPECT_EQ(console_->inkey(), std::nullopt);  // nothing waits: no waiting either
}

// One key press is one key, whatever bytes the terminal sends for it: an
// arrow key's escape sequence or a letter's UTF-8 bytes answer one key
// question, not three; a lone Escape and the key after it are two keys.
struct KeyPressCase {
    const char* name;
    const char* typed;
    std::vector<char> keys;
};

class KeyPress : public TerminalConsole, public ::testing::WithParamInterface<KeyPressCase> {};

TEST_P(KeyPress, IsOneKeyWhateverItsBytes) {
    EXPECT_EQ(console_->inkey(), std::nullopt);
    type_keys(GetParam().typed);
    for (const char key : GetParam().keys) EXPECT_EQ(console_->inkey(), key);
    EXPECT_EQ(console_->inkey(), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyPress,
                         ::testing::Values(KeyPressCase{"ArrowKey", "\x1b[A", {'\x1b'}},
                                           KeyPressCase{"FunctionKey", "\x1bOP", {'\x1b'}},
                                           KeyPressCase{"NonAsciiLetter", "\xc3\xa9", {'\xc3'}},
                                           KeyPressCase{"EscapeThenAKey", "\x1by", {'\x1b', 'y'}},
                                           KeyPressCase{"TwoPlainKeys", "yn", {'y', 'n'}}),
                         [](const ::testing::TestParamInfo<KeyPressCase>& info) {
                             return info.param.name;
                         });

// Keys typed while the program looked for Escape (during a printed copy)
// and not taken by a key question begin the next answer line.
TEST_F(TerminalConsole, KeysTypedDuringTheCopyBeginTheNextAnswer) {
    EXPECT_FALSE(console_->escape_requested());
    type_keys("y1");
    EXPECT_FALSE(console_->escape_requested());
    EXPECT_EQ(console_->inkey(), 'y');
    ASSERT_EQ(write(master_, "0\n", 2), 2);
    EXPECT_EQ(console_->ask_line("input radiation power in kW"), "10");
}

TEST_F(TerminalConsole, KeysAreReadUnshownAndAnswerLinesAsTyped) {
    const tcflag_t line_modes = ICANON | ECHO;
    ASSERT_EQ(local_modes() & line_modes, line_modes);
    EXPECT_EQ(console_->inkey(), std::nullopt);
    EXPECT_EQ(local_modes() & line_modes, 0u);  // one key at a time, not shown

    ASSERT_EQ(write(master_, "42\n", 3), 3);
    EXPECT_EQ(console_->ask_line("input radiation power in kW"), "42");
    EXPECT_EQ(local_modes() & line_modes, line_modes);  // the terminal shows the typed line
}

}  // namespace
}  // namespace lf
