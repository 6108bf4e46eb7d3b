// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "unattended/CommandLine.h"

#include <optional>
#include <string>
#include <vector>

// The command line read, and what it asks that needs no window: help,
// version, checks, merged reports and suites of tours.

// The program's command line, its paths taken from the folder it was
// started in.
rovanta::CommandLine readCommandLine(int argc, char* argv[]);
// Answers --help, --version and a line that cannot be used; the exit
// status when the program ends here, nothing when it starts. A run nobody
// watches gets what --check finds in its tour in findings.
std::optional<int> answerBeforeStart(const rovanta::CommandLine& line,
                                     std::vector<std::string>& findings);
