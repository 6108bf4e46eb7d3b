// SPDX-License-Identifier: GPL-3.0-or-later
#include "unattended/CommandLine.h"

#include "unattended/CommandLineHelp.h"

#include <algorithm>
#include <charconv>

namespace rovanta {
namespace {

// A whole number of seconds from 1 to one day.
std::optional<int> seconds(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > 86400) {
        return std::nullopt;
    }
    return value;
}

// True for an option --help names (and "-h"): the parser takes no other, so
// an option cannot exist without its help.
bool documented(const std::string& arg) {
    const auto options = commandLineOptions();
    return arg == "-h" || std::any_of(options.begin(), options.end(),
                                      [&arg](const OptionHelp& o) { return arg == o.name; });
}

// An option whose value is a file or folder.
struct PathOption {
    const char* name;
    std::string CommandLine::*value;
    const char* expects; // what a missing value is said to be
};

const PathOption* pathOption(const std::string& arg) {
    static constexpr PathOption kPathOptions[] = {
        {"--check", &CommandLine::checkFile, "eine Tour-Datei"},
        {"--report", &CommandLine::reportFile, "einen Dateinamen"},
        {"--guide", &CommandLine::guideFolder, "einen Ordner"},
        {"--screenshots", &CommandLine::screenshots, "einen Ordner"},
    };
    for (const PathOption& option : kPathOptions) {
        if (arg == option.name) {
            return &option;
        }
    }
    return nullptr;
}

// The path as seen from folder: a relative one is joined to it.
std::string fromFolder(const std::string& path, const std::string& folder) {
    if (path.empty() || path.front() == '/' || folder.empty()) {
        return path;
    }
    return folder.back() == '/' ? folder + path : folder + "/" + path;
}

} // namespace

CommandLine parseCommandLine(const std::vector<std::string>& args,
                             const std::string& callerFolder) {
    CommandLine line;
    for (std::size_t i = 0; i < args.size() && line.error.empty(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg.size() > 1 && arg[0] == '-' && !documented(arg)) {
            line.error = "unbekannte Option: " + arg;
        } else if (arg == "--play") {
            line.play = true;
        } else if (arg == "--headless") {
            line.headless = true;
            line.unattended = true;
        } else if (arg == "--unattended") {
            line.unattended = true;
        } else if (arg == "--allow-local-files") {
            line.allowLocalFiles = true;
        } else if (arg == "--help" || arg == "-h") {
            line.help = true;
        } else if (arg == "--version") {
            line.version = true;
        } else if (arg == "--timeout") {
            line.timeoutSeconds = hasValue ? seconds(args[++i]) : std::nullopt;
            if (!line.timeoutSeconds) {
                line.error = "--timeout erwartet eine Zahl von Sekunden (1 bis 86400)";
            }
        } else if (const PathOption* option = pathOption(arg)) {
            if (hasValue && !args[i + 1].empty()) {
                line.*(option->value) = args[++i];
            } else {
                line.error = arg + " erwartet " + option->expects;
            }
        } else if (arg.size() > 1 && arg[0] == '-') {
            line.error = "unbekannte Option: " + arg;
        } else if (line.tourFile.empty()) {
            line.tourFile = arg;
        } else {
            line.error = "nur eine Tour-Datei erlaubt: " + arg;
        }
    }
    for (std::string* path : {&line.tourFile, &line.reportFile, &line.checkFile, &line.guideFolder,
                              &line.screenshots}) {
        *path = fromFolder(*path, callerFolder);
    }
    // An unattended run plays its tour: nobody is there to start it.
    line.play = line.play || line.unattended;
    if (line.error.empty() && line.play && line.tourFile.empty() && !line.help && !line.version) {
        line.error = line.unattended ? "unbeaufsichtigt braucht eine Tour-Datei"
                                     : "--play braucht eine Tour-Datei";
    }
    return line;
}

} // namespace rovanta
