// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <ostream>
#include <string>

namespace rovanta {

// rovanta --check on a file or a folder, by the rule a run follows: a file
// is checked as one tour, a folder as the suite of its tours, each finding
// named after its tour. The status: kExitTourFile when any is no tour, else
// kExitFindings when any has findings, else 0; kExitNoSteps for a folder
// that holds no tour, as playing it gives.
int checkToursAt(const std::string& path, std::ostream& out, std::ostream& errors);

} // namespace rovanta
