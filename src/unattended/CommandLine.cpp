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
        {"--baseline", &CommandLine::baseline, "einen Ordner"},
    };
    for (const PathOption& option : kPathOptions) {
        if (arg == option.name) {
            return &option;
        }
    }
    return nullptr;
}

// A number from 0 to 1 (a dot as decimal mark, as scripts write it).
std::optional<double> share(const std::string& text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !(value >= 0 && value <= 1)) {
        return std::nullopt;
    }
    return value;
}

// The options of picture comparisons at args[i], taking their values; false
// for another option. A bad value sets the line's error.
bool comparisonOption(const std::vector<std::string>& args, std::size_t& i, CommandLine& line) {
    const std::string& arg = args[i];
    const std::string* value = i + 1 < args.size() ? &args[i + 1] : nullptr;
    if (arg == "--update-baseline") {
        line.updateBaseline = true;
    } else if (arg == "--threshold") {
        const std::optional<double> threshold = value ? share(*value) : std::nullopt;
        line.threshold = threshold.value_or(0);
        line.error = threshold ? "" : "--threshold erwartet eine Zahl von 0 bis 1";
    } else if (arg == "--max-diff-pixels") {
        std::int64_t count = -1;
        if (value != nullptr) {
            const auto [end, error] =
                std::from_chars(value->data(), value->data() + value->size(), count);
            count = error == std::errc() && end == value->data() + value->size() ? count : -1;
        }
        line.maxDiffPixels = count;
        line.error = count >= 0 ? "" : "--max-diff-pixels erwartet eine Zahl ab 0";
    } else if (arg == "--mask") {
        if (value != nullptr && !value->empty()) {
            line.masks.push_back(*value);
        }
        line.error = value && !value->empty() ? "" : "--mask erwartet einen CSS-Selektor";
    } else {
        return false;
    }
    i += arg == "--update-baseline" ? 0 : 1;
    return true;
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
        } else if (comparisonOption(args, i, line)) {
            continue;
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
                              &line.screenshots, &line.baseline}) {
        *path = fromFolder(*path, callerFolder);
    }
    // An unattended run plays its tour: nobody is there to start it.
    line.play = line.play || line.unattended;
    if (line.error.empty() && line.play && line.tourFile.empty() && !line.help && !line.version) {
        line.error = line.unattended ? "unbeaufsichtigt braucht eine Tour-Datei"
                                     : "--play braucht eine Tour-Datei";
    }
    if (line.error.empty() && line.updateBaseline && line.baseline.empty()) {
        line.error = "--update-baseline braucht --baseline";
    }
    if (line.error.empty() && !line.baseline.empty() && !line.unattended && !line.help) {
        line.error = "--baseline gilt für unbeaufsichtigte Läufe (--unattended, --headless)";
    }
    return line;
}

} // namespace rovanta
