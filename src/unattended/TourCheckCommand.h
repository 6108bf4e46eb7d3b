// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace rovanta {

// What --check finds in a tour file. One rule for --check and for the
// unattended run: a file that is missing, cannot be read, or whose header
// and interval lines are both unreadable (random bytes, a web page given by
// mistake) is no tour (kExitTourFile); anything else the player will not do
// as written is a finding (kExitFindings).
struct TourCheck {
    int status = 0;                 // kExitOk, kExitFindings or kExitTourFile
    std::vector<std::string> lines; // the findings: "Eintrag N: …", "Tour: …" for the head
    std::string refusal;            // why the file is no tour, when it is none
};

// Checks the tour file at path.
TourCheck checkTourAt(const std::string& path);

// rovanta --check: prints every finding of the tour file, one a line as
// "Eintrag N: …" ("Tour: …" for the header and interval), and returns the
// exit status of checkTourAt (the refusal goes to errors).
int checkTourFile(const std::string& path, std::ostream& out, std::ostream& errors);

} // namespace rovanta
