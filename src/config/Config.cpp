// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/Config.h"

#include "util/TextFile.h"

namespace rovanta {

// The folder is always joined with "/", so a folder that already ends in "/" gives a doubled
// slash.
std::string configPath(const std::string& folder) {
    return folder + "/" + kConfigFileName;
}

Settings settingsFromLines(const std::vector<std::string>& lines, const Settings& defaults) {
    Settings settings = defaults;
    if (!lines.empty()) {
        settings.autoStartPfad = lines[0];
    }
    if (lines.size() > 1) {
        settings.mainURL = lines[1];
    }
    for (std::size_t k = 1; k <= 5 && k + 1 < lines.size(); ++k) {
        settings.quickTour[k] = lines[k + 1];
    }
    return settings;
}

Settings loadCfg(const std::string& folder, const Settings& defaults) {
    // The program alone writes its settings, in Windows-1252: reading them
    // as written keeps every value it saved.
    const auto lines = readTextLines(configPath(folder), TextEncoding::Windows1252);
    // An unreadable file yields the defaults unchanged.
    return lines ? settingsFromLines(*lines, defaults) : defaults;
}

// Writes the same seven CRLF-ended lines that settingsFromLines reads, including empty quick-tour
// slots.
bool saveCfg(const std::string& folder, const Settings& settings) {
    std::string text = settings.autoStartPfad + "\r\n" + settings.mainURL + "\r\n";
    for (std::size_t k = 1; k <= 5; ++k) {
        text += settings.quickTour[k] + "\r\n";
    }
    return writeTextFile(configPath(folder), text);
}

} // namespace rovanta
