// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string>

namespace rovanta {

// The exit statuses by how serious they are, most serious first, where a
// single run and a suite look up which of two statuses they end with: a
// wrong call, a signal (every 128+N), a time-out, a missing tour, a tour
// process that ended without a report, a failed step, a tour without steps,
// an output not written, a changed picture, findings of the check.
inline constexpr std::array<int, 10> kExitStatusOrder = {2, 128, 3, 4, 9, 8, 7, 6, 5, 1};

// The status of a tour in words, as the progress lines and the summary say
// it ("bestanden", "Zeitüberschreitung").
std::string statusInWords(int status);

// The more serious of two exit statuses by kExitStatusOrder; 0 last, a
// status the table does not name just before it.
int moreSerious(int a, int b);

} // namespace rovanta
