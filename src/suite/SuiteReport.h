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

// What a tour's process said on its standard output that its suite passes on.
struct TourSaid {
    std::string guideChanged;           // "2 von 3 Schritten geändert"; empty: no step changed
    std::vector<std::string> downloads; // the files it saved ("Download gespeichert: …")
};

// The lines of a tour's standard output its suite passes on.
TourSaid tourSaid(const std::string& output);

// How a tour ended in words: the status's, or for a tour that passed and
// whose guide marked changed steps, how many ("2 von 3 Schritten geändert").
std::string tourInWords(int status, const TourSaid& said);

// The testsuite of one tour of a suite: the test cases of the report its
// process wrote (nothing when it wrote none), named after the tour, with
// its path, status, result in words, downloads and time; a tour that did
// not end well and shows no failed step gets a failed case "Tour" saying
// why, so no report reads as passed when the tour was not.
std::string tourSuite(const SuiteTour& tour, int status, std::int64_t ms,
                      const std::optional<std::string>& tourReport, const TourSaid& said = {});

// A whole report of the given testsuite elements.
std::string suitesDocument(const std::vector<std::string>& suites);

} // namespace rovanta
