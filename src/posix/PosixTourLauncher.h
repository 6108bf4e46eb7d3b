// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/TourLauncher.h"

#include <chrono>
#include <csignal>
#include <map>
#include <string>
#include <sys/types.h>

namespace rovanta {

// TourLauncher that starts this very program again (fork and exec of
// /proc/self/exe). A tour's process ends with the suite's: it is sent
// SIGTERM when the process that started it goes, and SIGINT, SIGTERM or
// SIGHUP sent to the suite is passed on to every running tour, so each
// writes its report before the suite writes its own. While it lives those
// signals and SIGCHLD are blocked and read from a signal descriptor, so a
// stop that comes at any moment is seen by the next wait: the wait is for
// tours and signals at once. One per process, in a process of one thread.
class PosixTourLauncher : public TourLauncher {
public:
    // program: what to start; empty for this program.
    explicit PosixTourLauncher(std::string program = {});
    ~PosixTourLauncher() override;
    PosixTourLauncher(const PosixTourLauncher&) = delete;
    PosixTourLauncher& operator=(const PosixTourLauncher&) = delete;

    int start(const std::vector<std::string>& args, const std::string& home,
              const std::string& outFile, const std::string& errFile) override;
    TourEnd waitForOne() override;
    int stopSignal() const override;

private:
    struct Child {
        int job;
        std::chrono::steady_clock::time_point started;
    };

    // Reads the signals that came, noting a stop.
    void takeSignals() const;

    std::string m_program;
    std::map<pid_t, Child> m_children;
    int m_nextJob = 0;
    bool m_stopPassedOn = false;
    int m_signals = -1;     // the signal descriptor
    sigset_t m_oldMask{};   // the mask before, the tours' own
    mutable int m_stop = 0; // the signal that asked to stop, or 0
};

} // namespace rovanta
