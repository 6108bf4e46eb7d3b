// SPDX-License-Identifier: GPL-3.0-or-later
// The program's start, step by step; each step lives in the Start*.cpp file
// named after it.
#include "StartApplication.h"
#include "StartCommandLine.h"
#include "StartFolder.h"
#include "StartUnattended.h"
#include "StartWindow.h"
#include "qt/Shell.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <iostream>

namespace {

// The program with its window, from the start page to the end of the
// window's loop; the status it exits with.
int runWindow(const rovanta::CommandLine& line, const std::vector<std::string>& findings) {
    const QString tourFile =
        line.tourFile.empty() ? QString()
                              : QFileInfo(QString::fromStdString(line.tourFile)).absoluteFilePath();
    rovanta::UnattendedMessages printedMessages(std::cout);
    // The start page loads while the rest of the window is built.
    Shell shell(shellOverrides(line, printedMessages), startPaths());
    UnattendedStart run(line, tourFile, findings, shell, printedMessages);
    shell.camera().setMasks(line.masks);
    if (line.allowLocalFiles) {
        shell.controller().interpreter().allowLocalFilesForThisRun();
    }
    showMainWindow(shell.window());
    if (!tourFile.isEmpty()) {
        openTourWhenShown(shell.window(), shell.controller(), tourFile, line.play);
    }
    const int status = QApplication::exec();
    shell.guide().finish(); // what was recorded before "~Q" or the end
    return run.finish(status);
}

} // namespace

int main(int argc, char* argv[]) {
    const rovanta::CommandLine line = readCommandLine(argc, argv);
    std::vector<std::string> findings; // what --check finds in a run's tour
    if (const std::optional<int> status = answerBeforeStart(line, findings)) {
        return *status;
    }
    chooseLogging(line);
    QTemporaryFile screens(QDir::tempPath() + QStringLiteral("/rovanta-screens-XXXXXX.json"));
    prepareApplication(line.headless, screens);
    QApplication app(argc, argv);
    setUpApplication(app);
    return runWindow(line, findings);
}
