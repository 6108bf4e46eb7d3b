// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <map>
#include <string>
#include <vector>

namespace rovanta {

// One tour of a suite.
struct SuiteTour {
    std::string path; // the tour file as named (or found in a folder named)
    std::string name; // its name in the report and its output folders, unique
};

// The tours of the arguments: a file as it is (a missing one too, so it is
// reported), a folder as its "*.txt" files in name order. Names are the
// file names without ".txt", made unique with "-2", "-3" ….
std::vector<SuiteTour> collectTours(const std::vector<std::string>& args);

// The tours share k (1-based) of n plays. With durations (seconds by tour
// name) the longest tour goes first onto the least loaded share, a tour
// without a duration counting as the mean of the known ones; without, the
// tours are dealt round in order. Every tour lands in exactly one share;
// the share keeps the suite's order.
std::vector<SuiteTour> shardOf(const std::vector<SuiteTour>& tours, int k, int n,
                               const std::map<std::string, double>& durations);

// "keine Tour", "1 Tour", "2 Touren" …
std::string toursInWords(std::size_t count);
// "1 Schritt", "0 Schritte", "2 Schritte" …
std::string stepsInWords(int count);

// The time of each testsuite of a report, by its name; nothing for a text
// that holds none.
std::map<std::string, double> reportDurations(const std::string& xml);

} // namespace rovanta
