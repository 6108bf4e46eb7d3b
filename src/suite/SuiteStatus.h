// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace rovanta {

// The status of a tour in words, as the progress lines and the summary say
// it ("bestanden", "Zeitüberschreitung").
std::string statusInWords(int status);

// The more serious of two exit statuses, the one a suite ends with: a wrong
// call first, then a tour ended by a signal, a time-out, a missing tour, a
// changed picture, a failed step, a tour without steps, an output not
// written; 0 last.
int moreSerious(int a, int b);

} // namespace rovanta
