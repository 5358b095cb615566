#pragma once

#include <string>
#include <vector>

// Where a program run by a test sends its printing: to a print spooler of the
// tests' own, or to a socket where no spooler listens, and never to a default
// printer of the user's own environment.
namespace lf::testing {

// A socket path where no spooler listens: in a directory that is never made.
std::string absent_spooler_socket();

// Environment settings for run_program: CUPS_SERVER names the spooler at
// `socket`, and LPDEST names `destination` as the default printer when one is
// given. PRINTER, and LPDEST without a destination, are removed (a setting
// without "=" removes the variable), so that no default of the user's own
// settings stands in.
std::vector<std::string> spooler_settings(const std::string& socket,
                                          const std::string& destination = {});
// The same for a socket where no spooler listens: a run that tries to print
// cannot reach a printer.
std::vector<std::string> no_spooler_settings();

// Points this process's spooler clients, and the programs it starts, at the
// spooler at `socket`, with PRINTER and LPDEST removed. libcups keeps the
// server it looked up first, so that is dropped and looked up again.
void use_spooler(const std::string& socket);

}  // namespace lf::testing
