// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/TourLauncher.h"

#include <chrono>
#include <map>
#include <string>
#include <sys/types.h>

namespace rovanta {

// TourLauncher that starts this very program again (fork and exec of
// /proc/self/exe). A tour's process ends with the suite's: it is sent
// SIGTERM when the process that started it goes, and SIGINT, SIGTERM or
// SIGHUP sent to the suite is passed on to every running tour, so each
// writes its report before the suite writes its own. One per process.
class PosixTourLauncher : public TourLauncher {
public:
    PosixTourLauncher();

    int start(const std::vector<std::string>& args, const std::string& home,
              const std::string& outFile, const std::string& errFile) override;
    TourEnd waitForOne() override;
    int stopSignal() const override;

private:
    struct Child {
        int job;
        std::chrono::steady_clock::time_point started;
    };

    std::string m_program;
    std::map<pid_t, Child> m_children;
    int m_nextJob = 0;
    bool m_stopPassedOn = false;
};

} // namespace rovanta
