// SPDX-License-Identifier: GPL-3.0-or-later
#include "suite/SuiteCommand.h"

#include "suite/SuitePlan.h"
#include "suite/SuiteReport.h"
#include "suite/SuiteRun.h"
#include "unattended/CommandLine.h"
#include "util/TextFile.h"

#include <charconv>

namespace rovanta {
namespace {

// The options every tour's process gets from the suite's line.
std::vector<std::string> tourOptions(const CommandLine& line) {
    // The first option picks the mode: --headless when the suite runs headless, else --unattended.
    std::vector<std::string> options{line.headless ? "--headless" : "--unattended"};
    if (line.timeoutSeconds) {
        options.insert(options.end(), {"--timeout", std::to_string(*line.timeoutSeconds)});
    }
    if (line.allowLocalFiles) {
        options.push_back("--allow-local-files");
    }
    if (line.verbose) {
        options.push_back("--verbose");
    }
    if (line.strict) {
        options.push_back("--strict");
    }
    // How pictures are compared (with the baseline and with an earlier
    // guide); the baseline folder itself is the tour's own (SuiteRun).
    if (line.updateBaseline) {
        options.push_back("--update-baseline");
    }
    // The threshold is passed on only when it differs from a default-built CommandLine, so an
    // unchanged value leaves each tour at its own default.
    if (line.threshold != CommandLine().threshold) {
        char text[32];
        // std::to_chars writes the shortest text that reads back to the same double, free of the
        // locale.
        const auto written = std::to_chars(text, text + sizeof text, line.threshold);
        options.insert(options.end(), {"--threshold", std::string(text, written.ptr)});
    }
    if (line.maxDiffPixels != CommandLine().maxDiffPixels) {
        options.insert(options.end(), {"--max-diff-pixels", std::to_string(line.maxDiffPixels)});
    }
    // Each mask becomes its own --mask pair, in the order given.
    for (const std::string& mask : line.masks) {
        options.insert(options.end(), {"--mask", mask});
    }
    return options;
}

// The share this machine plays: --shard, else the CI system's node, else all.
std::optional<std::pair<int, int>> share(const CommandLine& line, const SuiteSurroundings& where) {
    // An explicit --shard wins. If either CI variable is empty, the result is line.shard, and
    // nullopt means all tours.
    if (line.shard || where.nodeIndex.empty() || where.nodeTotal.empty()) {
        return line.shard;
    }
    // Parsed like --shard. For example, CI_NODE_INDEX=2 and CI_NODE_TOTAL=4 give "2/4".
    return parseShard(where.nodeIndex + "/" + where.nodeTotal);
}

} // namespace

int playSuite(const CommandLine& line, TourLauncher& launcher, const SuiteSurroundings& where,
              std::ostream& out, std::ostream& errors) {
    std::vector<SuiteTour> tours = collectTours(line.tours);
    if (tours.empty()) {
        errors << "rovanta: keine Tour gefunden" << std::endl;
        return kExitNoSteps;
    }
    std::map<std::string, double> durations;
    if (!line.durationsFile.empty()) {
        // Every machine of a shared suite must deal the same shares: a
        // report named that one machine cannot read is a wrong call on all.
        const std::optional<std::string> report = readFileBytes(line.durationsFile);
        // A file that cannot be read and a file with no testsuite elements are both a usage error;
        // the message tells which of the two it was.
        if (!report || testsuiteElements(*report).empty()) {
            errors << "rovanta: --durations erwartet einen Bericht (--report) eines früheren "
                      "Laufs: "
                   << line.durationsFile
                   << (report ? " ist keiner" : " fehlt oder ist nicht lesbar")
                   << "\nHilfe: rovanta --help" << std::endl;
            return kExitUsage;
        }
        // Keyed by testsuite name, which shardOf matches against the tour names collectTours
        // gives.
        durations = reportDurations(*report);
    }
    if (const auto shard = share(line, where)) {
        // The shares are dealt only after the durations are known, so every machine weighs the
        // tours alike.
        tours = shardOf(tours, shard->first, shard->second, durations);
        out << "Teil " << shard->first << "/" << shard->second << ": " << toursInWords(tours.size())
            << std::endl;
    }
    SuiteRun::Settings settings;
    settings.tours = std::move(tours);
    // An explicit --jobs wins; otherwise kDefaultJobs when headless and 1 otherwise.
    settings.jobs = line.jobs.value_or(line.headless ? kDefaultJobs : 1);
    settings.tourOptions = tourOptions(line);
    settings.reportFile = line.reportFile;
    settings.guideFolder = line.guideFolder;
    settings.screenshots = line.screenshots;
    settings.baseline = line.baseline;
    settings.downloads = where.downloadFolder;
    settings.workFolder = where.workFolder;
    settings.liveLine = where.terminal;
    // SuiteRun's result is the status to exit with.
    return SuiteRun(std::move(settings), launcher, out, errors).run();
}

int mergeReportFiles(const std::vector<std::string>& files, std::ostream& errors) {
    int status = kExitOk;
    std::vector<std::string> suites;
    // Starts at 1 because files[0] is the output. A missing input sets kExitOutput but the rest
    // are still merged. An input with no testsuites adds nothing, without a message.
    for (std::size_t i = 1; i < files.size(); ++i) {
        const std::optional<std::string> report = readFileBytes(files[i]);
        if (!report) {
            errors << "rovanta: Bericht fehlt: " << files[i] << std::endl;
            status = kExitOutput;
            continue;
        }
        const std::vector<std::string> found = testsuiteElements(*report);
        suites.insert(suites.end(), found.begin(), found.end());
    }
    // The output is written even after a missing input.
    if (!writeFileAtomic(files.front(), suitesDocument(suites))) {
        errors << "rovanta: Bericht nicht geschrieben: " << files.front() << std::endl;
        status = kExitOutput;
    }
    return status;
}

} // namespace rovanta
