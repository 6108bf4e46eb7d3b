// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "suite/SuitePlan.h"
#include "suite/SuiteReport.h"

#include <cstdint>
#include <deque>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace rovanta {

class TourLauncher;
struct TourEnd;

// Plays the tours of a suite, each in a process of its own, so many at once:
// prints a line per tour as it ends and a summary, writes one report with a
// testsuite per tour and index pages over the tours' guide and picture
// folders, and ends with the most serious status of any tour.
class SuiteRun {
public:
    struct Settings {
        std::vector<SuiteTour> tours;
        int jobs = 1;                         // processes at once
        std::vector<std::string> tourOptions; // given to every tour: --headless, --timeout 5 …
        std::string reportFile;               // empty: no report
        std::string guideFolder;              // empty: no guides
        std::string screenshots;              // empty: no pictures
        std::string workFolder;               // an empty folder for the tours' own files
        bool liveLine = false;                // a line of how many are done, running, waiting
        std::string baseline;                 // --baseline: each tour gets a subfolder as its own
        std::string downloads; // the user's download folder; empty: the tour's home's
    };

    SuiteRun(Settings settings, TourLauncher& launcher, std::ostream& out, std::ostream& errors);

    // Plays every tour and writes the outputs; the status to exit with.
    int run();

private:
    struct Running {
        std::size_t tour;
        std::string report;
        std::string errors;
        std::string output; // the process's standard output
    };

    // Makes the folders the outputs go to; false (said why) when one could not be made.
    bool makeOutputFolders();
    // Starts the next waiting tour; false when it could not start.
    bool startNext();
    // Takes in the tour whose process ended.
    void ended(const TourEnd& end);
    // Notes how the tour ended, prints its line and keeps the report current.
    void finish(const Running& running, const TourEnd& end);
    // Prints how many tours are done, running and waiting (liveLine).
    void showLive();
    // The closing line: how many tours ended how.
    void summary();
    // Writes the report as it stands; false when it could not.
    bool writeReport();
    // Writes an index.html over the tours' subfolders of folder.
    bool writeIndex(const std::string& folder, const char* target);

    Settings m_settings;
    TourLauncher& m_launcher;
    std::ostream& m_out;
    std::ostream& m_errors;
    std::deque<std::size_t> m_waiting;
    std::map<int, Running> m_running;  // by job number
    std::vector<std::string> m_suites; // the testsuite of each tour, in suite order
    std::vector<int> m_statuses;       // each tour's status
    std::vector<TourSaid> m_said;      // what each tour said that the suite passes on
    std::size_t m_done = 0;
    int m_status = 0;
    bool m_reportFailed = false;
};

} // namespace rovanta
