// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

// The pieces of text that a run's report, a suite's report and a suite's
// progress lines share: escaped XML, seconds and properties.
namespace rovanta {

// Text with the five XML special characters escaped, for attributes too;
// control characters other than tab, CR and LF become blanks.
std::string xmlEscape(const std::string& text);
// Seconds with decimals places after the point ("1.250").
std::string secondsText(double seconds, int decimals = 3);
// A duration of ms milliseconds as secondsText() gives it.
std::string msAsSeconds(std::int64_t ms, int decimals = 3);
// A report's <property> element and its line end, indented by indent blanks.
std::string propertyElement(int indent, const char* name, const std::string& value);

} // namespace rovanta
