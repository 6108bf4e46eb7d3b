// SPDX-License-Identifier: GPL-3.0-or-later
#include "suite/SuiteCommand.h"

#include "suite/SuitePlan.h"
#include "suite/SuiteReport.h"
#include "suite/SuiteRun.h"
#include "unattended/CommandLine.h"
#include "util/TextFile.h"

namespace rovanta {
namespace {

// The options every tour's process gets from the suite's line.
std::vector<std::string> tourOptions(const CommandLine& line) {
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
    return options;
}

// The share this machine plays: --shard, else the CI system's node, else all.
std::optional<std::pair<int, int>> share(const CommandLine& line, const SuiteSurroundings& where) {
    if (line.shard || where.nodeIndex.empty() || where.nodeTotal.empty()) {
        return line.shard;
    }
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
    if (const auto shard = share(line, where)) {
        std::map<std::string, double> durations;
        if (!line.durationsFile.empty()) {
            const std::optional<std::string> report = readFileBytes(line.durationsFile);
            if (!report) {
                errors << "rovanta: Zeiten nicht lesbar, Teilung nach Namen: " << line.durationsFile
                       << std::endl;
            }
            durations = report ? reportDurations(*report) : durations;
        }
        tours = shardOf(tours, shard->first, shard->second, durations);
        out << "Teil " << shard->first << "/" << shard->second << ": " << tours.size() << " Touren"
            << std::endl;
    }
    SuiteRun::Settings settings;
    settings.tours = std::move(tours);
    settings.jobs = line.jobs.value_or(line.headless ? kDefaultJobs : 1);
    settings.tourOptions = tourOptions(line);
    settings.reportFile = line.reportFile;
    settings.guideFolder = line.guideFolder;
    settings.screenshots = line.screenshots;
    settings.workFolder = where.workFolder;
    settings.liveLine = where.terminal;
    return SuiteRun(std::move(settings), launcher, out, errors).run();
}

int mergeReportFiles(const std::vector<std::string>& files, std::ostream& errors) {
    int status = kExitOk;
    std::vector<std::string> suites;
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
    if (!writeFileAtomic(files.front(), suitesDocument(suites))) {
        errors << "rovanta: Bericht nicht geschrieben: " << files.front() << std::endl;
        status = kExitOutput;
    }
    return status;
}

} // namespace rovanta
