// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>
#include <string>

namespace rovanta {

// One option of the command line, as --help and the manual page name it.
struct OptionHelp {
    const char* name;     // "--timeout"
    const char* argument; // "SEKUNDEN"; empty for none
    const char* summary;  // the --help text, lines joined by "\n"
    const char* manual;   // the manual page's paragraph; empty: the summary
};

// One exit status of the program.
struct ExitStatusHelp {
    const char* status;  // "3", "128+N"
    const char* summary; // the --help line
    const char* manual;  // the manual page's paragraph; empty: the summary
};

// Every option, in the order --help lists them.
std::span<const OptionHelp> commandLineOptions();
// Every exit status, in the order --help lists them.
std::span<const ExitStatusHelp> exitStatuses();

// The text --help prints.
std::string usageText();

// The manual page (roff) for the given version: fixed sections from the
// template text, with the line "@OPTIONS@" replaced by the options and exit
// statuses of the tables above.
std::string manualPage(const std::string& templateText, const std::string& version);

} // namespace rovanta
