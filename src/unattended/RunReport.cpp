// SPDX-License-Identifier: GPL-3.0-or-later
#include "unattended/RunReport.h"

#include "unattended/ReportText.h"

#include <map>

namespace rovanta {
namespace {

// A step's properties sit at 8 blanks, inside the <properties> element at 6.
std::string property(const char* name, const std::string& value) {
    return propertyElement(8, name, value);
}

// The pictures of a test case, in the form in which CI servers attach files.
std::string attachments(const std::vector<std::string>& pictures) {
    // A case without pictures gets no <system-out> element at all.
    if (pictures.empty()) {
        return {};
    }
    std::string out = "      <system-out>";
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        // Pictures are one per line, each as "[[ATTACHMENT|path]]".
        out += (i == 0 ? "" : "\n") + std::string("[[ATTACHMENT|") + xmlEscape(pictures[i]) + "]]";
    }
    return out + "</system-out>\n";
}

} // namespace

RunReport::Step& RunReport::open(int entry, const std::string& address, std::int64_t nowMs) {
    // A new step is begun unless the last one is for the same entry and has no endMs yet. Calling
    // open(2) twice before the step ends returns the same step. After it ends, open(2) from a loop
    // appends a second step.
    if (m_steps.empty() || m_steps.back().entry != entry || m_steps.back().endMs) {
        Step step;
        step.entry = entry;
        step.address = address;
        step.startMs = nowMs;
        m_steps.push_back(std::move(step));
    }
    // The reference points into m_steps, and any later push_back can invalidate it.
    return m_steps.back();
}

std::string RunReport::findingProperties() const {
    if (m_findings.empty()) {
        return {};
    }
    // Findings go into the testsuite's own <properties>, written before any test case.
    std::string out = "    <properties>\n";
    for (const std::string& finding : m_findings) {
        out += "  " + property("finding", finding);
    }
    return out + "    </properties>\n";
}

// tests and failures arrive holding the step counts; each extra case adds one to both.
std::string RunReport::ownCases(std::size_t& tests, int& failures) const {
    std::string cases;
    if (!m_unwritten.empty()) {
        // Outputs the command line asked for and did not get fail a case of
        // their own, so CI shows which.
        ++tests;
        ++failures;
        std::string which;
        for (const std::string& output : m_unwritten) {
            which += (which.empty() ? "" : ", ") + output;
        }
        cases += "    <testcase classname=\"" + xmlEscape(m_suite) +
                 "\" name=\"Ausgaben\" time=\"0.000\">\n      <failure type=\"output\" "
                 "message=\"Nicht geschrieben: " +
                 xmlEscape(which) + "\"/>\n    </testcase>\n";
    }
    // Only --strict findings fail a case, and its message names only the first finding.
    if (m_findingsFail && !m_findings.empty()) {
        // --strict: what --check finds fails a case of its own.
        ++tests;
        ++failures;
        cases += "    <testcase classname=\"" + xmlEscape(m_suite) +
                 "\" name=\"Prüfung\" time=\"0.000\">\n      <failure type=\"check\" "
                 "message=\"" +
                 xmlEscape(m_findings.front()) + "\"/>\n    </testcase>\n";
    }
    return cases;
}

std::string RunReport::junitXml(std::int64_t nowMs) const {
    std::int64_t total = 0;
    int failures = 0;
    std::string cases;
    std::map<int, int> runs; // how often each entry has played so far
    for (const Step& s : m_steps) {
        // A step still open counts up to nowMs. With startMs 1000 and nowMs 3500, time is "2.500".
        const std::int64_t took = s.endMs.value_or(nowMs) - s.startMs;
        total += took;
        std::string name = "Eintrag " + std::to_string(s.entry);
        if (!s.hint.empty()) {
            name += ": " + s.hint;
        }
        // A loop plays an entry again; each run is a test case of its own name.
        if (const int run = ++runs[s.entry]; run > 1) {
            name += " (" + std::to_string(run) + ". Durchlauf)";
        }
        cases += "    <testcase classname=\"" + xmlEscape(m_suite) + "\" name=\"" +
                 xmlEscape(name) + "\" time=\"" + msAsSeconds(took) + "\">\n";
        cases +=
            "      <properties>\n" + property("address", s.address) + property("action", s.action);
        if (s.readyMs) {
            // ready_after is measured from the step's start, not from the start of the run.
            cases += property("ready_after", msAsSeconds(*s.readyMs - s.startMs));
        }
        for (const std::string& asked : s.asked) {
            cases += property("page_asked", asked);
        }
        cases += "      </properties>\n";
        if (!s.failure.empty()) {
            ++failures;
            // A failure with no type is reported as "timeout".
            const std::string type = s.failureType.empty() ? "timeout" : s.failureType;
            cases += "      <failure type=\"" + xmlEscape(type) + "\" message=\"" +
                     xmlEscape(s.failure) + "\"/>\n";
        }
        // attachments win; picture is attached alone only when there are no attachments.
        cases += attachments(s.attachments.empty() && !s.picture.empty()
                                 ? std::vector<std::string>{s.picture}
                                 : s.attachments);
        cases += "    </testcase>\n";
    }
    // tests counts every step, unplayed baseline steps included.
    std::size_t tests = m_steps.size();
    cases += ownCases(tests, failures);
    // errors is always 0, and time sums only the steps, since the extra cases add nothing to it.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<testsuites>\n  <testsuite name=\"" +
           xmlEscape(m_suite) + "\" tests=\"" + std::to_string(tests) + "\" failures=\"" +
           std::to_string(failures) + "\" errors=\"0\" time=\"" + msAsSeconds(total) + "\">\n" +
           findingProperties() + cases + "  </testsuite>\n</testsuites>\n";
}

} // namespace rovanta
