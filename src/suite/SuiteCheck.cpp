// SPDX-License-Identifier: GPL-3.0-or-later
#include "suite/SuiteCheck.h"

#include "suite/SuitePlan.h"
#include "unattended/CommandLine.h"
#include "unattended/TourCheckCommand.h"

#include <filesystem>

namespace rovanta {

int checkToursAt(const std::string& path, std::ostream& out, std::ostream& errors) {
    std::error_code ignored;
    // Anything that is not a folder, including a missing path (its error is ignored), is checked
    // as a single tour file.
    if (!std::filesystem::is_directory(path, ignored)) {
        return checkTourFile(path, out, errors);
    }
    const std::vector<SuiteTour> tours = collectTours({path});
    if (tours.empty()) {
        errors << "rovanta: keine Tour gefunden: " << path << "\n";
        return kExitNoSteps;
    }
    int status = kExitOk;
    for (const SuiteTour& tour : tours) {
        const TourCheck check = checkTourAt(tour.path);
        if (!check.refusal.empty()) {
            // A refusal is reported, yet that tour's lines are still listed.
            errors << "rovanta: " << check.refusal << "\n";
        }
        for (const std::string& line : check.lines) {
            out << tour.name << ": " << line << "\n";
        }
        // Once set, kExitTourFile stays; otherwise the first status other than kExitOk is kept.
        // Example: findings, then no tour, gives kExitFindings and then kExitTourFile.
        if (check.status == kExitTourFile || status == kExitOk) {
            status = status == kExitTourFile ? status : check.status;
        }
    }
    return status;
}

} // namespace rovanta
