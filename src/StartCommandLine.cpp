// SPDX-License-Identifier: GPL-3.0-or-later
#include "StartCommandLine.h"

#include "posix/PosixTourLauncher.h"
#include "suite/SuiteCheck.h"
#include "suite/SuiteCommand.h"
#include "unattended/CommandLineHelp.h"
#include "unattended/TourCheckCommand.h"

#include <QStandardPaths>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <stdlib.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The folder the program was started in; empty when it is gone.
std::string callerFolder() {
    std::error_code error;
    const auto folder = std::filesystem::current_path(error);
    return error ? std::string() : folder.string();
}

// Plays a suite of tours, each in a process of its own started from this
// one; its own files live in a temporary folder for as long as it plays,
// the tours' downloads in the user's download folder as a single run's.
int playSuiteHere(const rovanta::CommandLine& line) {
    std::string work = (std::filesystem::temp_directory_path() / "rovanta-suite-XXXXXX").string();
    if (mkdtemp(work.data()) == nullptr) {
        std::cerr << "rovanta: kein Arbeitsordner: " << work << "\n";
        return rovanta::kExitOutput;
    }
    const char* index = std::getenv("CI_NODE_INDEX");
    const char* total = std::getenv("CI_NODE_TOTAL");
    rovanta::PosixTourLauncher launcher;
    const int status = rovanta::playSuite(
        line, launcher,
        {index != nullptr ? index : "", total != nullptr ? total : "", work,
         isatty(STDOUT_FILENO) == 1,
         QStandardPaths::writableLocation(QStandardPaths::DownloadLocation).toStdString()},
        std::cout, std::cerr);
    std::error_code ignored;
    std::filesystem::remove_all(work, ignored);
    return status;
}

} // namespace

rovanta::CommandLine readCommandLine(int argc, char* argv[]) {
    return rovanta::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc),
                                     callerFolder());
}

std::optional<int> answerBeforeStart(const rovanta::CommandLine& line,
                                     std::vector<std::string>& findings) {
    if (!line.error.empty()) {
        std::cerr << "rovanta: " << line.error << "\nHilfe: rovanta --help\n";
        return rovanta::kExitUsage;
    }
    if (line.help) {
        std::cout << rovanta::usageText();
        return rovanta::kExitOk;
    }
    if (!line.checkFile.empty()) {
        return rovanta::checkToursAt(line.checkFile, std::cout, std::cerr);
    }
    if (line.version) {
        std::cout
            << "rovanta " ROVANTA_VERSION "\n"
               "Lizenz GPLv3+: GNU GPL Version 3 oder neuer <https://gnu.org/licenses/gpl.html>\n";
        return rovanta::kExitOk;
    }
    if (!line.mergeReports.empty()) {
        return rovanta::mergeReportFiles(line.mergeReports, std::cerr);
    }
    if (rovanta::playsSuite(line)) {
        return playSuiteHere(line);
    }
    if (line.unattended) {
        // The same rule as --check: a file that is no tour is not played.
        rovanta::TourCheck check = rovanta::checkTourAt(line.tourFile);
        if (check.status == rovanta::kExitTourFile) {
            std::cerr << "rovanta: " << check.refusal << "\n";
            return rovanta::kExitTourFile;
        }
        findings = std::move(check.lines);
    }
    return std::nullopt;
}
