/*
 * Builds the environment that ties printing to one chosen socket, either as settings for a child
 * program or applied directly to this process.
 */
#include "spooler_environment.h"

#include <cups/cups.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>

namespace lf::testing {

std::string absent_spooler_socket() {
    // The process id keeps test processes that run side by side on separate paths.
    return (std::filesystem::temp_directory_path() / ("lf-no-spooler-" + std::to_string(getpid())) /
            "cups.sock")
        .string();
}

std::vector<std::string> spooler_settings(const std::string& socket,
                                          const std::string& destination) {
    return {"CUPS_SERVER=" + socket, "PRINTER",
            destination.empty() ? std::string("LPDEST") : "LPDEST=" + destination};
}

std::vector<std::string> no_spooler_settings() { return spooler_settings(absent_spooler_socket()); }

void use_spooler(const std::string& socket) {
    setenv("CUPS_SERVER", socket.c_str(), 1);
    unsetenv("PRINTER");
    unsetenv("LPDEST");
    cupsSetServer(nullptr);
}

}  // namespace lf::testing
