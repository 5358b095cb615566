// with_private_printer COMMAND [ARGUMENTS...]: runs a command against a print
// spooler of its own, whose default queue writes every job to a file, so that
// a program's printed output can be tried or timed without a real printer.
// When the command ends, every job is copied into the current directory as
// job-N.prn and listed on standard error.
#include <cups/cups.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <vector>

#include "private_cups.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: with_private_printer COMMAND [ARGUMENTS...]\n";
        return 2;
    }
    try {
        lf::testing::PrivateCupsServer server;
        server.add_default_queue("private");
        setenv("CUPS_SERVER", server.socket_path().c_str(), 1);
        unsetenv("PRINTER");
        unsetenv("LPDEST");

        const pid_t child = fork();
        if (child == 0) {
            execvp(argv[1], argv + 1);
            std::cerr << "with_private_printer: cannot run " << argv[1] << "\n";
            _exit(127);
        }
        int status = 0;
        waitpid(child, &status, 0);
        // Every job the spooler took, once its queue has written it.
        cupsSetServer(nullptr);
        cups_job_t* jobs = nullptr;
        const int submitted = cupsGetJobs(&jobs, nullptr, 0, CUPS_WHICHJOBS_ALL);
        cupsFreeJobs(submitted, jobs);
        const auto wanted = static_cast<std::size_t>(submitted > 0 ? submitted : 0);
        for (const auto& job : server.job_files(wanted)) {
            std::filesystem::copy_file(job, job.filename(),
                                       std::filesystem::copy_options::overwrite_existing);
            std::cerr << "printed: " << job.filename().string() << "\n";
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    } catch (const std::exception& error) {
        std::cerr << "with_private_printer: " << error.what() << "\n";
        return 2;
    }
}
