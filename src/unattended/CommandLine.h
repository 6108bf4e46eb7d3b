// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace rovanta {

// The program's exit statuses.
enum ExitStatus : int {
    kExitOk = 0,         // the tour ended, or "~Q" ended the program
    kExitFindings = 1,   // --check found something the player will not do
    kExitUsage = 2,      // an unknown option or a missing value
    kExitTimeout = 3,    // a page was not ready within --timeout
    kExitTourFile = 4,   // the tour file is missing or cannot be read
    kExitChanged = 5,    // a step's picture differs from the baseline's (nothing else failed)
    kExitOutput = 6,     // an output asked for (--report, --guide, --screenshots) was not written
    kExitNoSteps = 7,    // the tour played no step (empty, unreadable as a tour)
    kExitStepFailed = 8, // a step failed: its page did not load, or its file token was refused
    kExitNoReport = 9, // a suite's tour process ended before it reported (its engine did not start)
    kExitSignal = 128, // plus the signal's number: ended by a signal
};

// What the command line asks for.
struct CommandLine {
    std::string tourFile;              // the tour to open (the first of tours); empty for none
    std::vector<std::string> tours;    // every tour file or folder named, in order
    bool play = false;                 // --play: start it
    bool headless = false;             // --headless: no display, synthetic input
    bool unattended = false;           // --unattended, also implied by --headless
    bool allowLocalFiles = false;      // --allow-local-files
    std::optional<int> timeoutSeconds; // --timeout SECONDS
    std::string reportFile;            // --report FILE
    std::string guideFolder;           // --guide DIR: the run's guide goes there
    std::string screenshots;           // --screenshots DIR: a picture of each step
    std::string checkFile;             // --check FILE: check the tour, play nothing
    std::string baseline;              // --baseline DIR: step pictures compared with these
    bool updateBaseline = false;       // --update-baseline: this run's pictures become them
    double threshold = 0.1;            // --threshold: colour distance a pixel may differ by
    std::int64_t maxDiffPixels = 0;    // --max-diff-pixels: changed pixels a step may have
    std::vector<std::string> masks;    // --mask SELECTOR: elements left out of comparisons
    std::optional<int> jobs;           // --jobs N: tours played at once
    std::optional<std::pair<int, int>> shard; // --shard K/N: this machine plays share K of N
    std::string durationsFile;                // --durations FILE: an earlier report's times
    std::vector<std::string> mergeReports;    // --merge-reports OUT IN…: the files, OUT first
    bool verbose = false;                     // --verbose: the engine's own messages too
    bool strict = false;                      // --strict: what --check finds fails the run
    bool help = false;                        // --help
    bool version = false;                     // --version
    std::string error;                        // why the line cannot be used; empty when it can
};

// Reads the arguments after the program's name. Relative paths (the tour,
// --report, --check) are taken from callerFolder, the folder the program was
// started in, as every command-line tool takes them (start-up later makes
// another folder current); an empty callerFolder leaves them as given.
CommandLine parseCommandLine(const std::vector<std::string>& args,
                             const std::string& callerFolder = {});

// True when the line plays a suite rather than one tour in this process:
// several tours, a folder of tours, --jobs or --shard.
bool playsSuite(const CommandLine& line);

// "K/N" with 1 <= K <= N <= 1000; nothing otherwise.
std::optional<std::pair<int, int>> parseShard(const std::string& text);

} // namespace rovanta
