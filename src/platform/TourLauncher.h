// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rovanta {

// How a process started by a TourLauncher ended.
struct TourEnd {
    int job = -1;        // the number start() returned
    int status = 0;      // its exit status; 128+N when signal N ended it
    std::int64_t ms = 0; // how long it ran
};

// Plays tours in processes of their own: the program started again with
// the arguments of one tour.
class TourLauncher {
public:
    virtual ~TourLauncher() = default;
    // Starts the program with args, home (created) as its HOME and XDG
    // folders, its standard output written to outFile and its standard
    // error to errFile; a job number, or -1 when no process could start.
    virtual int start(const std::vector<std::string>& args, const std::string& home,
                      const std::string& outFile, const std::string& errFile) = 0;
    // Waits until one of the started processes ends and says how.
    virtual TourEnd waitForOne() = 0;
    // The signal that asked the suite to stop (passed on to the running
    // tours), or 0: no tour starts after it.
    virtual int stopSignal() const = 0;
};

} // namespace rovanta
