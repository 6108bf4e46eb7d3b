// SPDX-License-Identifier: GPL-3.0-or-later
#include "suite/SuiteReport.h"

#include "unattended/ExitStatusOrder.h"
#include "unattended/ReportText.h"
#include "util/TextFile.h"

#include <array>
#include <cctype>
#include <cstdlib>

namespace rovanta {
namespace {

// A missing or non-numeric attribute counts as 0, since atoi reads nothing.
int count(const std::string& tag, const char* name) {
    return std::atoi(attribute(tag, name).c_str());
}

std::string property(const char* name, const std::string& value) {
    return propertyElement(6, name, value);
}

} // namespace

// The search key ends in a space, so the "<testsuites" root never matches. Each element runs from
// its opening tag to the first "</testsuite>" after that tag, or ends at its own '>' when the tag
// closes itself. An element that is cut off stops the scan, so it and everything after it are left
// out.
std::vector<std::string> testsuiteElements(const std::string& xml) {
    std::vector<std::string> elements;
    std::size_t at = 0;
    while ((at = xml.find("<testsuite ", at)) != std::string::npos) {
        const std::size_t headEnd = xml.find('>', at);
        if (headEnd == std::string::npos) {
            break;
        }
        std::size_t end = headEnd + 1;
        // A '/' just before the '>' marks a self-closing tag with no body. The index stays at or
        // after the match because the head is longer than one character.
        if (xml[headEnd - 1] != '/') {
            const std::size_t close = xml.find("</testsuite>", headEnd);
            if (close == std::string::npos) {
                break; // cut off: not a whole element
            }
            end = close + std::string("</testsuite>").size();
        }
        elements.push_back(xml.substr(at, end - at));
        // The scan goes on after this element, so the same text is never returned twice.
        at = end;
    }
    return elements;
}

// The key has a leading space and ends in '="', so "tests" does not match inside another
// attribute's name. A match after the first '>' belongs to a child element and is rejected. For
// example, '<testsuite name="a" tests="3">' with name "tests" gives "3".
std::string attribute(const std::string& tag, const std::string& name) {
    const std::string key = " " + name + "=\"";
    const std::size_t headEnd = tag.find('>');
    const std::size_t at = tag.find(key);
    if (at == std::string::npos || at > headEnd) {
        return {};
    }
    const std::size_t from = at + key.size();
    const std::size_t end = tag.find('"', from);
    // An opening quote with no closing one gives an empty value.
    return end == std::string::npos ? std::string() : tag.substr(from, end - from);
}

// This is a single pass, and replaced text is not scanned again, so "&amp;lt;" becomes "&lt;". Any
// entity not in the table is copied through unchanged.
std::string xmlUnescape(const std::string& text) {
    static constexpr std::array<std::pair<const char*, char>, 8> kEntities = {{
        {"&amp;", '&'},
        {"&lt;", '<'},
        {"&gt;", '>'},
        {"&quot;", '"'},
        {"&apos;", '\''},
        {"&#9;", '\t'},
        {"&#10;", '\n'},
        {"&#13;", '\r'},
    }};
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        bool replaced = false;
        for (const auto& [entity, c] : kEntities) {
            // Near the end of the text, compare sees only the characters that remain, so a partial
            // entity there does not match.
            if (text.compare(i, std::char_traits<char>::length(entity), entity) == 0) {
                out += c;
                // The minus one allows for the loop's own ++i.
                i += std::char_traits<char>::length(entity) - 1;
                replaced = true;
                break;
            }
        }
        if (!replaced) {
            out += text[i];
        }
    }
    return out;
}

// The last matching changed-steps line wins. A line counts only if it starts with a digit, does
// not start with "0 " and ends with the suffix. So "2 von 3 Schritten geändert" is kept and "0 von
// 3 Schritten geändert" is skipped.
TourSaid tourSaid(const std::string& output) {
    static constexpr std::string_view kSaved = "Download gespeichert: ";
    static constexpr std::string_view kChanged = " Schritten geändert";
    TourSaid said;
    for (const std::string& line : splitLines(output)) {
        // An rfind anchored at 0 is a prefix test, and the file name is the rest of the line.
        if (line.rfind(kSaved, 0) == 0) {
            said.downloads.push_back(line.substr(kSaved.size()));
        } else if (line.size() > kChanged.size() &&
                   line.compare(line.size() - kChanged.size(), kChanged.size(), kChanged) == 0 &&
                   std::isdigit(static_cast<unsigned char>(line.front())) != 0 &&
                   line.rfind("0 ", 0) != 0) {
            said.guideChanged = line; // "N von M Schritten geändert", N above 0
        }
    }
    return said;
}

std::string tourInWords(int status, const TourSaid& said) {
    // The changed-steps line replaces the status words only for status 0.
    return status == 0 && !said.guideChanged.empty() ? said.guideChanged : statusInWords(status);
}

// The counts and test cases come from the first testsuite of the tour's own report. An absent or
// empty report leaves tests and failures at 0 and no cases.
std::string tourSuite(const SuiteTour& tour, int status, std::int64_t ms,
                      const std::optional<std::string>& tourReport, const TourSaid& said) {
    int tests = 0;
    int failures = 0;
    std::string cases;
    const std::vector<std::string> written =
        tourReport ? testsuiteElements(*tourReport) : std::vector<std::string>();
    if (!written.empty()) {
        const std::string& element = written.front();
        tests = count(element, "tests");
        failures = count(element, "failures");
        // A self-closing element has no closing tag, so no cases are taken from it. The check
        // close > from also ensures cases is non-empty before front() is read.
        const std::size_t from = element.find('>') + 1;
        const std::size_t close = element.rfind("</testsuite>");
        if (close != std::string::npos && close > from) {
            cases = element.substr(from, close - from);
            cases = cases.front() == '\n' ? cases.substr(1) : cases;
            while (!cases.empty() && cases.back() == ' ') {
                cases.pop_back(); // the indent of the closing tag, written anew below
            }
        }
    }
    const std::string words = statusInWords(status);
    std::string downloads;
    for (const std::string& file : said.downloads) {
        downloads += property("download", file);
    }
    // The extra case appears only when the status is not 0 and no failure was counted. For
    // example, a report with tests="3" failures="0" and a non-zero status becomes tests="4"
    // failures="1".
    if (status != 0 && failures == 0) {
        ++tests;
        ++failures;
        cases += "    <testcase classname=\"" + xmlEscape(tour.name) +
                 "\" name=\"Tour\" time=\"0.000\">\n      <failure type=\"status\" message=\"" +
                 xmlEscape(words + " (Status " + std::to_string(status) + ")") +
                 "\"/>\n    </testcase>\n";
    }
    // The errors attribute is always written as 0, and the time comes from the measured ms, not
    // from the tour's report.
    return "<testsuite name=\"" + xmlEscape(tour.name) + "\" tests=\"" + std::to_string(tests) +
           "\" failures=\"" + std::to_string(failures) + "\" errors=\"0\" time=\"" +
           msAsSeconds(ms) + "\" file=\"" + xmlEscape(tour.path) + "\">\n    <properties>\n" +
           property("tour", tour.path) + property("status", std::to_string(status)) +
           property("result", tourInWords(status, said)) + downloads + "    </properties>\n" +
           cases + "  </testsuite>";
}

// The totals are summed from each suite's opening-tag attributes. A missing time reads as 0
// through strtod. An empty list still gives a root with tests="0" and no body.
std::string suitesDocument(const std::vector<std::string>& suites) {
    int tests = 0;
    int failures = 0;
    double time = 0;
    std::string body;
    for (const std::string& suite : suites) {
        tests += count(suite, "tests");
        failures += count(suite, "failures");
        time += std::strtod(attribute(suite, "time").c_str(), nullptr);
        body += "  " + suite + "\n";
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<testsuites tests=\"" +
           std::to_string(tests) + "\" failures=\"" + std::to_string(failures) +
           "\" errors=\"0\" time=\"" + secondsText(time) + "\">\n" + body + "</testsuites>\n";
}

} // namespace rovanta
