// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace rovanta {

struct CommandLine;
class TourLauncher;

// Tours played at once when --jobs is not given (headless). A tour waits
// most of its time (the pauses of the action language), so more run than
// there are cores: on two cores 16 copies of a 10-step form tour took 25 %
// of the serial time with 4 at once (23 % of the cores busy), 13 % with 8
// (37 % busy, 700 MiB) and 7 % with 16 (56 % busy), every file exact
// (bench/suite.sh). 8 meets a fifth of the serial time and leaves the cores
// room for pages heavier than a form.
constexpr int kDefaultJobs = 8;

// What a suite takes from where it runs.
struct SuiteSurroundings {
    std::string nodeIndex;      // CI_NODE_INDEX (from 1), or empty
    std::string nodeTotal;      // CI_NODE_TOTAL, or empty
    std::string workFolder;     // an empty folder the tours' own files go to
    bool terminal = false;      // standard output is a terminal
    std::string downloadFolder; // the user's download folder, where the tours' downloads go
};

// Plays the tours of the line (files and folders), this machine's share of
// them, each in a process of its own; the status to exit with.
int playSuite(const CommandLine& line, TourLauncher& launcher, const SuiteSurroundings& where,
              std::ostream& out, std::ostream& errors);

// --merge-reports: files[0] becomes one report of the testsuites of the
// others; the status to exit with (kExitOutput when an input is missing or
// the output could not be written; what there is is written all the same).
int mergeReportFiles(const std::vector<std::string>& files, std::ostream& errors);

} // namespace rovanta
