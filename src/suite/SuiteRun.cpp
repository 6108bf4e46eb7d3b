// SPDX-License-Identifier: GPL-3.0-or-later
#include "suite/SuiteRun.h"

#include "platform/TourLauncher.h"
#include "suite/SuiteReport.h"
#include "unattended/CommandLine.h"
#include "unattended/ExitStatusOrder.h"
#include "unattended/ReportText.h"
#include "util/TextFile.h"

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <system_error>

namespace rovanta {
namespace {

// The number of steps a tour's own report shows.
int playedSteps(const std::optional<std::string>& report) {
    if (!report) {
        return 0;
    }
    const std::vector<std::string> suites = testsuiteElements(*report);
    return suites.empty() ? 0 : std::atoi(attribute(suites.front(), "tests").c_str());
}

// The system's reason for the last call that failed.
std::string lastReason() {
    return std::generic_category().message(errno);
}

// The status of a tour whose process wrote no report: one the program gives
// a run that could not report (a wrong call, a missing tour, a report not
// written, a signal) stays; any other (0, 1, an exec that failed) means the process
// died before it could report.
int unreported(int status) {
    const bool own = (status >= kExitUsage && status <= kExitStepFailed) || status > kExitSignal;
    return own ? status : kExitNoReport;
}

// The name as part of an address: letters, digits and "-._~" as they are.
std::string addressPart(const std::string& name) {
    std::string out;
    for (const char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) != 0 || c == '-' || c == '.' || c == '_' || c == '~') {
            out += c;
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", u);
            out += hex;
        }
    }
    return out;
}

} // namespace

SuiteRun::SuiteRun(Settings settings, TourLauncher& launcher, std::ostream& out,
                   std::ostream& errors)
    : m_settings(std::move(settings)), m_launcher(launcher), m_out(out), m_errors(errors),
      m_suites(m_settings.tours.size()), m_statuses(m_settings.tours.size(), 0),
      m_said(m_settings.tours.size()) {
    for (std::size_t i = 0; i < m_settings.tours.size(); ++i) {
        m_waiting.push_back(i);
    }
}

int SuiteRun::run() {
    const int jobs = std::max(1, m_settings.jobs);
    const bool foldersMade = makeOutputFolders();
    while (!m_waiting.empty() || !m_running.empty()) {
        while (!m_waiting.empty() && static_cast<int>(m_running.size()) < jobs) {
            if (!startNext()) {
                break;
            }
        }
        if (const int signal = m_launcher.stopSignal(); signal != 0) {
            // Stopped: the tours not yet begun are reported as not run.
            for (; !m_waiting.empty(); m_waiting.pop_front()) {
                finish({m_waiting.front(), {}, {}, {}}, {-1, kExitSignal + signal, 0});
            }
        }
        showLive();
        if (!m_running.empty()) {
            ended(m_launcher.waitForOne());
        }
    }
    summary();
    bool written = writeReport();
    written = writeIndex(m_settings.guideFolder, "/index.html") && written;
    written = writeIndex(m_settings.screenshots, "/") && written;
    return written && foldersMade ? m_status : moreSerious(m_status, kExitOutput);
}

bool SuiteRun::makeOutputFolders() {
    const std::string reportFolder =
        std::filesystem::path(m_settings.reportFile).parent_path().string();
    bool made = true;
    for (const std::string* folder :
         std::initializer_list<const std::string*>{&reportFolder, &m_settings.guideFolder,
                                                   &m_settings.screenshots, &m_settings.baseline}) {
        std::error_code error;
        if (!folder->empty() && !std::filesystem::create_directories(*folder, error) && error) {
            m_errors << "rovanta: Ordner nicht angelegt: " << *folder << " (" << error.message()
                     << ")" << std::endl;
            made = false;
        }
    }
    return made;
}

bool SuiteRun::startNext() {
    const std::size_t index = m_waiting.front();
    m_waiting.pop_front();
    const SuiteTour& tour = m_settings.tours[index];
    const std::string own = m_settings.workFolder + "/" + std::to_string(index + 1);
    std::vector<std::string> args = m_settings.tourOptions;
    args.insert(args.end(), {"--report", own + ".xml"});
    if (!m_settings.guideFolder.empty()) {
        args.insert(args.end(), {"--guide", m_settings.guideFolder + "/" + tour.name});
    }
    if (!m_settings.screenshots.empty()) {
        args.insert(args.end(), {"--screenshots", m_settings.screenshots + "/" + tour.name});
    }
    if (!m_settings.baseline.empty()) {
        // A run keeps its pictures in BASELINE/<its file's name>, so the
        // tour shares them with its single run; a tour whose name was made
        // unique ("-2") keeps them apart, in a folder of that name.
        const std::string stem = std::filesystem::path(tour.path).stem().string();
        args.insert(args.end(),
                    {"--baseline", stem == tour.name ? m_settings.baseline
                                                     : m_settings.baseline + "/" + tour.name});
    }
    args.push_back(tour.path);
    if (!m_settings.downloads.empty()) {
        // The tour's home is gone when the suite ends: its downloads go
        // where the user finds them, as the XDG folders of its home say.
        std::error_code ignored;
        std::filesystem::create_directories(own + "-home/config", ignored);
        writeFileAtomic(own + "-home/config/user-dirs.dirs",
                        "XDG_DOWNLOAD_DIR=\"" + m_settings.downloads + "\"\n");
    }
    const int job = m_launcher.start(args, own + "-home", own + ".out", own + ".err");
    if (job < 0) {
        // No process for it: the tour did not run, which its status says
        // (a stopped suite reports the tour with the rest below).
        if (m_launcher.stopSignal() != 0) {
            m_waiting.push_front(index);
            return false;
        }
        m_errors << "rovanta: Tour nicht gestartet: " << tour.path << std::endl;
        finish({index, {}, {}, {}}, {job, kExitSignal + SIGABRT, 0});
        return false;
    }
    m_running[job] = {index, own + ".xml", own + ".err", own + ".out"};
    return true;
}

void SuiteRun::ended(const TourEnd& end) {
    const auto found = m_running.find(end.job);
    if (found == m_running.end()) {
        return; // not a tour of this run
    }
    const Running running = found->second;
    m_running.erase(found);
    finish(running, end);
}

void SuiteRun::finish(const Running& running, const TourEnd& end) {
    const SuiteTour& tour = m_settings.tours[running.tour];
    const std::optional<std::string> report =
        running.report.empty() ? std::nullopt : readFileBytes(running.report);
    const int status = running.report.empty() || report ? end.status : unreported(end.status);
    const TourSaid said =
        running.output.empty() ? TourSaid() : tourSaid(readFileBytes(running.output).value_or(""));
    m_suites[running.tour] = tourSuite(tour, status, end.ms, report, said);
    m_statuses[running.tour] = status;
    m_said[running.tour] = said;
    m_status = moreSerious(m_status, status);
    ++m_done;
    if (m_settings.liveLine) {
        m_out << "\r\033[K";
    }
    m_out << "[" << m_done << "/" << m_settings.tours.size() << "] " << tour.name << ": "
          << tourInWords(status, said) << ", " << stepsInWords(playedSteps(report)) << ", "
          << msAsSeconds(end.ms, 1) << " s" << std::endl;
    for (const std::string& file : said.downloads) {
        m_out << tour.name << ": Download gespeichert: " << file << std::endl;
    }
    // A tour that did not end well shows its own lines, named after it.
    if (status != kExitOk && !running.errors.empty()) {
        if (const std::optional<std::string> lines = readFileBytes(running.errors)) {
            std::istringstream in(*lines);
            for (std::string line; std::getline(in, line);) {
                m_errors << tour.name << ": " << line << "\n";
            }
            m_errors.flush();
        }
    }
    writeReport(); // kept current, so a suite that is stopped leaves its tours
}

void SuiteRun::showLive() {
    if (m_settings.liveLine) {
        m_out << "\r\033[K" << m_done << " fertig, " << m_running.size() << " laufen, "
              << m_waiting.size() << " warten" << std::flush;
    }
}

void SuiteRun::summary() {
    if (m_settings.liveLine) {
        m_out << "\r\033[K";
    }
    // By status; tours that passed with changed guide steps apart.
    std::map<std::pair<int, bool>, int> counts;
    for (std::size_t i = 0; i < m_statuses.size(); ++i) {
        ++counts[{m_statuses[i], m_statuses[i] == kExitOk && !m_said[i].guideChanged.empty()}];
    }
    m_out << toursInWords(m_statuses.size());
    bool first = true;
    for (const auto& [key, n] : counts) {
        m_out << (first ? ": " : ", ") << n << " "
              << (key.second ? "mit geänderten Schritten" : statusInWords(key.first));
        first = false;
    }
    m_out << std::endl;
}

bool SuiteRun::writeReport() {
    if (m_settings.reportFile.empty()) {
        return true;
    }
    std::vector<std::string> suites;
    for (const std::string& suite : m_suites) {
        if (!suite.empty()) {
            suites.push_back(suite);
        }
    }
    const bool written = writeFileAtomic(m_settings.reportFile, suitesDocument(suites));
    if (!written && !m_reportFailed) {
        m_errors << "rovanta: Bericht nicht geschrieben: " << m_settings.reportFile << " ("
                 << lastReason() << ")" << std::endl;
    }
    m_reportFailed = m_reportFailed || !written; // said once, not after every tour
    return written;
}

bool SuiteRun::writeIndex(const std::string& folder, const char* target) {
    if (folder.empty()) {
        return true;
    }
    std::string page = "<!DOCTYPE html>\n<html lang=\"de\">\n<head><meta charset=\"utf-8\">"
                       "<title>Touren</title></head>\n<body>\n<h1>Touren</h1>\n<ul>\n";
    for (std::size_t i = 0; i < m_settings.tours.size(); ++i) {
        const SuiteTour& tour = m_settings.tours[i];
        page += "<li><a href=\"" + xmlEscape(addressPart(tour.name) + target) + "\">" +
                xmlEscape(tour.name) + "</a>: " + xmlEscape(tourInWords(m_statuses[i], m_said[i])) +
                "</li>\n";
    }
    page += "</ul>\n</body>\n</html>\n";
    if (!writeFileAtomic(folder + "/index.html", page)) {
        m_errors << "rovanta: Übersicht nicht geschrieben: " << folder << " (" << lastReason()
                 << ")" << std::endl;
        return false;
    }
    return true;
}

} // namespace rovanta
