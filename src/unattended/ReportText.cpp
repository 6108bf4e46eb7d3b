// SPDX-License-Identifier: GPL-3.0-or-later
#include "unattended/ReportText.h"

#include "util/MarkupText.h"

#include <cstdio>

namespace rovanta {

std::string xmlEscape(const std::string& text) {
    return escapeMarkup(text, Markup::Xml);
}

std::string secondsText(double seconds, int decimals) {
    char text[32];
    // "%.*f" takes its precision from decimals, so 1.25 with 3 gives "1.250".
    std::snprintf(text, sizeof text, "%.*f", decimals, seconds);
    return text;
}

std::string msAsSeconds(std::int64_t ms, int decimals) {
    // 1250 ms becomes 1.25 and then "1.250".
    return secondsText(static_cast<double>(ms) / 1000.0, decimals);
}

std::string propertyElement(int indent, const char* name, const std::string& value) {
    // Only value is escaped; name goes in as given.
    return std::string(static_cast<std::size_t>(indent), ' ') + "<property name=\"" + name +
           "\" value=\"" + xmlEscape(value) + "\"/>\n";
}

} // namespace rovanta
