// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rovanta {

// The played steps of a run, written as a JUnit report: one test case per
// step, a failure element for a step whose page was never ready or whose
// picture changed.
class RunReport {
public:
    struct Step {
        int entry = 0; // 1-based entry number
        std::string hint;
        std::string address;
        std::string action;                   // the entry's position and action text
        std::int64_t startMs = 0;             // when the step took up the entry
        std::optional<std::int64_t> readyMs;  // when its page was ready
        std::optional<std::int64_t> endMs;    // when the step ended
        std::string failure;                  // why it failed; empty when it did not
        std::string failureType;              // "timeout", "step", "changed"; empty: "timeout"
        std::string picture;                  // a picture of the step (--screenshots), or empty
        std::vector<std::string> attachments; // pictures shown instead of picture, or none
        std::vector<std::string> asked;       // what the page asked, and the answer
    };

    explicit RunReport(std::string suiteName) : m_suite(std::move(suiteName)) {}

    // The step for entry, begun at nowMs unless it is the one already open.
    Step& open(int entry, const std::string& address, std::int64_t nowMs);
    // The step taken up last, or nullptr before the first.
    Step* current() { return m_steps.empty() ? nullptr : &m_steps.back(); }
    // The step at index (0-based), to add what was found about it.
    Step& step(std::size_t index) { return m_steps.at(index); }
    // Adds a step the run did not play (one its baseline has).
    void add(Step step) { m_steps.push_back(std::move(step)); }
    // Notes an output of the run that could not be written ("--guide DIR").
    void addUnwrittenOutput(const std::string& output) { m_unwritten.push_back(output); }
    // Notes what --check finds in the tour ("Eintrag 2: …"); failing: each
    // fails the run (--strict), else they are only told.
    void addFinding(const std::string& finding, bool failing) {
        m_findings.push_back(finding);
        m_findingsFail = failing;
    }
    const std::vector<Step>& steps() const { return m_steps; }

    // The report as JUnit XML; open steps count up to nowMs.
    std::string junitXml(std::int64_t nowMs) const;

private:
    // The testsuite's properties: the findings of the tour's check.
    std::string findingProperties() const;
    // The cases that are not steps (outputs not written, --strict findings),
    // counted into tests and failures.
    std::string ownCases(std::size_t& tests, int& failures) const;

    std::string m_suite;
    std::vector<Step> m_steps;
    std::vector<std::string> m_unwritten; // outputs that could not be written
    std::vector<std::string> m_findings;  // what --check finds in the tour
    bool m_findingsFail = false;          // --strict: the findings fail the run
};

} // namespace rovanta
