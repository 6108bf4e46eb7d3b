// SPDX-License-Identifier: GPL-3.0-or-later
#include "unattended/CommandLine.h"

#include "unattended/CommandLineHelp.h"

#include <algorithm>
#include <charconv>
#include <filesystem>

namespace rovanta {
namespace {

// A whole number of seconds from 1 to one day.
std::optional<int> seconds(const std::string& text) {
    // std::from_chars reads no blanks and no plus sign, and the end check rejects any trailing
    // text, so only plain digits pass. "90" gives 90, while "90s", " 90", "0" and "86401" give
    // nothing; a number too big for int fails as out of range.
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
    // The parser checks each argument that starts with a dash here before any table is tried. "-h"
    // is tested by hand because the options table names only "--help".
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
    // Scanned in order, and the first equal name wins. The table is static, so the returned
    // pointer stays valid after the call.
    static constexpr PathOption kPathOptions[] = {
        {"--check", &CommandLine::checkFile, "eine Tour-Datei"},
        {"--report", &CommandLine::reportFile, "einen Dateinamen"},
        {"--guide", &CommandLine::guideFolder, "einen Ordner"},
        {"--screenshots", &CommandLine::screenshots, "einen Ordner"},
        {"--baseline", &CommandLine::baseline, "einen Ordner"},
        {"--durations", &CommandLine::durationsFile, "einen Bericht"},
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
    // from_chars for double ignores the locale, so "0,5" stops at the comma and fails the end
    // check. The range test is written negated so that a NaN read from "nan" fails it too.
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
        // A bad value leaves threshold at 0, but the error set next ends the parse loop.
        line.threshold = threshold.value_or(0);
        line.error = threshold ? "" : "--threshold erwartet eine Zahl von 0 bis 1";
    } else if (arg == "--max-diff-pixels") {
        // -1 marks an unreadable count. The signed parse accepts "-5", and the count >= 0 test
        // below rejects it together with "", "12px" and a missing value.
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
    // Skips the value of every option here except --update-baseline, even when the value was
    // missing. With a missing value, i reaches args.size() and the error already set ends the
    // loop.
    i += arg == "--update-baseline" ? 0 : 1;
    return true;
}

// The path as seen from folder: a relative one is joined to it.
std::string fromFolder(const std::string& path, const std::string& folder) {
    // Empty and absolute paths stay as given, and so does any path when no folder is known.
    // "t.txt" with "/home/u" or with "/home/u/" becomes "/home/u/t.txt".
    if (path.empty() || path.front() == '/' || folder.empty()) {
        return path;
    }
    return folder.back() == '/' ? folder + path : folder + "/" + path;
}

// Options without a value; false for any other argument.
bool takeFlag(const std::string& arg, CommandLine& line) {
    // The table holds pointers to bool members, so one loop sets whichever flag matches. "--help"
    // and "-h" set the same member.
    static constexpr std::pair<const char*, bool CommandLine::*> kFlags[] = {
        {"--play", &CommandLine::play},
        {"--headless", &CommandLine::headless},
        {"--unattended", &CommandLine::unattended},
        {"--allow-local-files", &CommandLine::allowLocalFiles},
        {"--verbose", &CommandLine::verbose},
        {"--strict", &CommandLine::strict},
        {"--help", &CommandLine::help},
        {"-h", &CommandLine::help},
        {"--version", &CommandLine::version},
    };
    for (const auto& [name, member] : kFlags) {
        if (arg == name) {
            line.*member = true;
            return true;
        }
    }
    return false;
}

// Options with a number or a share as their value; false for any other.
bool takeCount(const std::string& arg, const std::string* value, CommandLine& line) {
    // Returns true for these three options even when the value is bad, so the caller's ++i still
    // skips the value. The error set here stops the parse.
    if (arg == "--timeout") {
        line.timeoutSeconds = value != nullptr ? seconds(*value) : std::nullopt;
        if (!line.timeoutSeconds) {
            line.error = "--timeout erwartet eine Zahl von Sekunden (1 bis 86400)";
        }
    } else if (arg == "--jobs") {
        // Reuses the 1-to-86400 reader, then caps the result. "--jobs 65" reads as 65, fails the
        // <= 64 test and becomes an error.
        const std::optional<int> jobs = value != nullptr ? seconds(*value) : std::nullopt;
        line.jobs = jobs && *jobs <= 64 ? jobs : std::nullopt;
        if (!line.jobs) {
            line.error = "--jobs erwartet eine Zahl von 1 bis 64";
        }
    } else if (arg == "--shard") {
        line.shard = value != nullptr ? parseShard(*value) : std::nullopt;
        if (!line.shard) {
            line.error = "--shard erwartet K/N, etwa 1/2";
        }
    } else {
        return false;
    }
    return true;
}

// What the options say together that each alone does not.
std::string conflicts(const CommandLine& line) {
    // Only the first conflict found is returned, so the order of these tests decides which message
    // is shown. mergeReports holds OUT followed by the reports, so fewer than two entries means
    // there is nothing to merge.
    if (!line.mergeReports.empty()) {
        return line.mergeReports.size() < 2 ? "--merge-reports erwartet AUSGABE und Berichte" : "";
    }
    // parseCommandLine has already made --headless imply --unattended, so a headless suite passes
    // this test.
    if (playsSuite(line) && !line.unattended) {
        return "mehrere Touren, --jobs und --shard nur mit --headless oder --unattended";
    }
    if (line.unattended && !line.headless && line.jobs.value_or(1) > 1) {
        // One display has one keyboard and one clipboard.
        return "im Fenster spielt eine Tour nach der anderen: --jobs 1 oder --headless";
    }
    if (line.play && line.tourFile.empty() && !line.help && !line.version) {
        return line.unattended ? "unbeaufsichtigt braucht eine Tour-Datei"
                               : "--play braucht eine Tour-Datei";
    }
    return {};
}

} // namespace

// Only the first slash splits the text. In "1/2/3", N stops at the second slash and fails the end
// test. "1/2" gives (1, 2), while "0/2", "3/2", "1/1001" and "/2" give nothing.
std::optional<std::pair<int, int>> parseShard(const std::string& text) {
    const std::size_t slash = text.find('/');
    if (slash == std::string::npos) {
        return std::nullopt;
    }
    int k = 0;
    int n = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    const auto [kEnd, kError] = std::from_chars(begin, begin + slash, k);
    const auto [nEnd, nError] = std::from_chars(begin + slash + 1, end, n);
    if (kError != std::errc() || nError != std::errc() || kEnd != begin + slash || nEnd != end ||
        k < 1 || n > 1000 || k > n) {
        return std::nullopt;
    }
    return std::pair{k, n};
}

// The error_code overload makes a missing tour path count as no folder instead of throwing. A
// --jobs value alone, even --jobs 1, makes the line a suite.
bool playsSuite(const CommandLine& line) {
    std::error_code ignored;
    return line.tours.size() > 1 || line.jobs || line.shard ||
           (!line.tourFile.empty() && std::filesystem::is_directory(line.tourFile, ignored));
}

CommandLine parseCommandLine(const std::vector<std::string>& args,
                             const std::string& callerFolder) {
    CommandLine line;
    bool merging = false;
    // The loop stops at the first error, so that error is the one reported.
    for (std::size_t i = 0; i < args.size() && line.error.empty(); ++i) {
        const std::string& arg = args[i];
        const std::string* value = i + 1 < args.size() ? &args[i + 1] : nullptr;
        // A lone "-" is not taken as an option; it goes on as a tour or report path.
        if (arg.size() > 1 && arg[0] == '-' && !documented(arg)) {
            line.error = "unbekannte Option: " + arg;
        } else if (takeFlag(arg, line)) {
        } else if (takeCount(arg, value, line)) {
            ++i;
        } else if (arg == "--merge-reports") {
            // From here on, every non-option argument goes to mergeReports, the first of them
            // being the output file. Options after it are still read.
            merging = true;
        } else if (comparisonOption(args, i, line)) {
            continue;
        } else if (const PathOption* option = pathOption(arg)) {
            if (value != nullptr && !value->empty()) {
                // The next argument is taken as the value whatever it is, so "--report --play"
                // stores "--play" as the report file.
                line.*(option->value) = args[++i];
            } else {
                line.error = arg + " erwartet " + option->expects;
            }
        } else {
            (merging ? line.mergeReports : line.tours).push_back(fromFolder(arg, callerFolder));
        }
    }
    // Tours were joined to callerFolder when they were pushed; the path options are joined below.
    line.tourFile = line.tours.empty() ? std::string() : line.tours.front();
    for (std::string* path : {&line.reportFile, &line.checkFile, &line.guideFolder,
                              &line.screenshots, &line.durationsFile, &line.baseline}) {
        *path = fromFolder(*path, callerFolder);
    }
    // A headless run is unattended, and an unattended run plays its tour:
    // nobody is there to start it.
    line.unattended = line.unattended || line.headless;
    // These implications must come before conflicts(), which reads unattended and play.
    line.play = line.play || line.unattended;
    if (line.error.empty()) {
        line.error = conflicts(line);
    }
    // Checked only when nothing earlier failed, so a conflict's message takes precedence over
    // these two.
    if (line.error.empty() && line.updateBaseline && line.baseline.empty()) {
        line.error = "--update-baseline braucht --baseline";
    }
    if (line.error.empty() && !line.baseline.empty() && !line.unattended && !line.help) {
        line.error = "--baseline gilt für unbeaufsichtigte Läufe (--unattended, --headless)";
    }
    return line;
}

} // namespace rovanta
