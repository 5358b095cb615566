/*
 * Starts a program in a child process with its three standard streams on pipes, then one poll loop
 * feeds it input and gathers its output until both output pipes end or the time runs out. Serving
 * all three pipes together matters: a parent that wrote the whole input first could block on a
 * full pipe while the child blocks on its own full output pipe. The child is waited for after the
 * loop, and its status then completes the result.
 */
#include "program_run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>

namespace lf::testing {

ProgramRun run_program(const std::string& path, const std::string& input,
                       const std::vector<std::string>& environment,
                       const std::string& working_directory, int time_limit_seconds,
                       const std::optional<SignalOnOutput>& signal_on_output) {
    int to_child[2], from_child[2], errors_from_child[2];
    if (pipe(to_child) != 0 || pipe(from_child) != 0 || pipe(errors_from_child) != 0) std::abort();

    const pid_t child = fork();
    if (child == 0) {
        dup2(to_child[0], STDIN_FILENO);
        dup2(from_child[1], STDOUT_FILENO);
        dup2(errors_from_child[1], STDERR_FILENO);
        // Once copied, the originals must go: a child that still held the write end of its own
        // input would never see that input end.
        for (int fd : {to_child[0], to_child[1], from_child[0], from_child[1], errors_from_child[0],
                       errors_from_child[1]}) {
            close(fd);
        }
        // putenv keeps the pointer rather than a copy, which works here because the strings live
        // until execl replaces the process.
        for (const std::string& setting : environment) putenv(const_cast<char*>(setting.c_str()));
        if (!working_directory.empty() && chdir(working_directory.c_str()) != 0) _exit(126);
        execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(to_child[0]);
    close(from_child[1]);
    close(errors_from_child[1]);
    // With a blocking descriptor, a write larger than the free space of the pipe would stall the
    // loop and stop the reading of output.
    fcntl(to_child[1], F_SETFL, O_NONBLOCK);
    ::signal(SIGPIPE, SIG_IGN);

    ProgramRun run;
    std::size_t sent = 0;
    int input_fd = to_child[1];
    bool signal_sent = false;
    // A child that reads to the end of its input may print nothing before then, so poll would have
    // no event to wake the loop and close the pipe.
    if (input.empty() && !signal_on_output) {
        close(input_fd);
        input_fd = -1;
    }
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::seconds(time_limit_seconds);
    bool output_open = true, errors_open = true;
    while (output_open || errors_open) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              deadline - std::chrono::steady_clock::now())
                              .count();
        if (left <= 0) {
            run.timed_out = true;
            kill(child, SIGKILL);
            break;
        }
        // poll skips a negative descriptor and leaves its revents at 0, so a finished stream needs
        // no further check below.
        pollfd fds[3] = {{output_open ? from_child[0] : -1, POLLIN, 0},
                         {errors_open ? errors_from_child[0] : -1, POLLIN, 0},
                         {sent < input.size() ? input_fd : -1, POLLOUT, 0}};
        if (poll(fds, 3, static_cast<int>(left)) < 0 && errno != EINTR) break;
        char buffer[4096];
        if (fds[0].revents != 0) {
            const ssize_t got = read(from_child[0], buffer, sizeof buffer);
            if (got <= 0)
                output_open = false;
            else
                run.output.append(buffer, static_cast<std::size_t>(got));
        }
        if (fds[1].revents != 0) {
            const ssize_t got = read(errors_from_child[0], buffer, sizeof buffer);
            if (got <= 0)
                errors_open = false;
            else
                run.error_output.append(buffer, static_cast<std::size_t>(got));
        }
        // The search covers all output so far, so a text split between two reads is still found.
        if (signal_on_output && !signal_sent &&
            run.output.find(signal_on_output->output_text) != std::string::npos) {
            kill(child, signal_on_output->signal_number);
            signal_sent = true;
        }
        const bool input_kept_open = signal_on_output && !signal_sent;
        if (input_fd >= 0 && sent < input.size() && fds[2].revents != 0) {
            const ssize_t put = write(input_fd, input.data() + sent, input.size() - sent);
            if (put > 0) sent += static_cast<std::size_t>(put);
            if (put < 0) sent = input.size();
        }
        if (input_fd >= 0 && sent == input.size() && !input_kept_open) {
            close(input_fd);
            input_fd = -1;
        }
    }
    if (input_fd >= 0) close(input_fd);
    close(from_child[0]);
    close(errors_from_child[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!run.timed_out && WIFEXITED(status)) run.exit_status = WEXITSTATUS(status);
    return run;
}

}  // namespace lf::testing
