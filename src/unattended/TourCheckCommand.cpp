// SPDX-License-Identifier: GPL-3.0-or-later
#include "unattended/TourCheckCommand.h"

#include "player/ActionCheck.h"
#include "player/TourPlayer.h"
#include "tour/TourFileFormat.h"
#include "unattended/CommandLine.h"
#include "util/TextFile.h"

namespace rovanta {
namespace {

// True when neither the header nor the interval line reads as one.
bool isNoTour(const std::vector<std::string>& head) {
    // An empty file parses an empty header line and an empty interval.
    const TourHeader header = parseTourHeader(head.empty() ? std::string() : head[0]);
    // A file counts as a tour if any one of width, height or interval reads; only then does
    // checkTour judge it.
    return !header.width && !header.height && !intervalFromText(head.size() > 1 ? head[1] : "");
}

} // namespace

TourCheck checkTourAt(const std::string& path) {
    TourLineCollector file;
    if (!forEachTextLine(path, [&file](std::string line) { file.add(std::move(line)); })) {
        // An unreadable file ends with a refusal and no finding lines.
        return {kExitTourFile, {}, "Tour-Datei fehlt oder ist nicht lesbar: " + path};
    }
    const std::vector<std::string> head = file.head();
    if (isNoTour(head)) {
        return {kExitTourFile, {}, "keine Tour (Kopfzeile und Intervall nicht lesbar): " + path};
    }
    TourCheck check;
    for (const TourFinding& f : checkTour(head, file.takeColumns())) {
        check.lines.push_back(
            (f.entry == 0 ? std::string("Tour") : "Eintrag " + std::to_string(f.entry)) + ": " +
            f.text);
    }
    check.status = check.lines.empty() ? kExitOk : kExitFindings;
    return check;
}

int checkTourFile(const std::string& path, std::ostream& out, std::ostream& errors) {
    const TourCheck check = checkTourAt(path);
    // Only the kExitTourFile paths fill refusal. Findings go to out one a line, and the status is
    // the return value.
    if (!check.refusal.empty()) {
        errors << "rovanta: " << check.refusal << "\n";
    }
    for (const std::string& line : check.lines) {
        out << line << "\n";
    }
    return check.status;
}

} // namespace rovanta
