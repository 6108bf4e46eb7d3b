// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "qt/Shell.h"
#include "qt/pictures/QtPictureFiles.h"
#include "qt/system/SignalNotifier.h"
#include "unattended/BaselineCheck.h"
#include "unattended/CommandLine.h"
#include "unattended/UnattendedMessages.h"
#include "unattended/UnattendedRun.h"

#include <QString>
#include <memory>
#include <string>
#include <vector>

// What the shell is built with: in a run nobody watches the messages are
// printed and answered (printed); the guide's folder and its comparison.
ShellOverrides shellOverrides(const rovanta::CommandLine& line,
                              rovanta::UnattendedMessages& printed);

// The run as the command line asks for it. A run nobody watches prints its
// messages, answers them itself, compares its step pictures with a baseline,
// ends with the tour (or a signal) and reports its steps.
class UnattendedStart {
public:
    // The run of the tour at tourFile (absolute; empty: none) in shell,
    // handed what it watches when the line asks for a run nobody watches;
    // findings: what --check found in the tour.
    UnattendedStart(const rovanta::CommandLine& line, const QString& tourFile,
                    const std::vector<std::string>& findings, Shell& shell,
                    rovanta::UnattendedMessages& printed);

    // The status the program exits with once its window's loop returned
    // status ("~Q" ended the program: the report is written).
    int finish(int status);

private:
    // Hands the run what it watches: the steps, the page's requests
    // (answered and printed, never waited for) and a guide asked for that
    // could not be written.
    void attend(Shell& shell);

    const rovanta::CommandLine& m_line;
    rovanta::UnattendedRun m_run;
    QtPictureFiles m_pictureFiles;
    std::unique_ptr<rovanta::BaselineCheck> m_baseline;
    std::unique_ptr<SignalNotifier> m_stopSignals;
};
