// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "suite/SuitePlan.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rovanta {

// The testsuite elements of a JUnit report as written by this program,
// whole, in order.
std::vector<std::string> testsuiteElements(const std::string& xml);

// The value of attribute name in an element's opening tag, still escaped;
// empty when it has none.
std::string attribute(const std::string& tag, const std::string& name);

// Text with the entities xmlEscape writes read back.
std::string xmlUnescape(const std::string& text);

// The testsuite of one tour of a suite: the test cases of the report its
// process wrote (nothing when it wrote none), named after the tour, with
// its path, status and time; a tour that did not end well and shows no
// failed step gets a failed case "Tour" saying why, so no report reads as
// passed when the tour was not.
std::string tourSuite(const SuiteTour& tour, int status, std::int64_t ms,
                      const std::optional<std::string>& tourReport);

// A whole report of the given testsuite elements.
std::string suitesDocument(const std::vector<std::string>& suites);

} // namespace rovanta
