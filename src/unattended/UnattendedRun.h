// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "player/StepObserver.h"
#include "unattended/BaselineCheck.h"
#include "unattended/RunReport.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace rovanta {

class AppControl;
class Camera;
class Clock;
class MessageBox;

// A run nobody watches: it ends the program at the end of the tour, ends it
// with kExitTimeout when a step (its page and its action text) does not end
// in time, and keeps the report of the played steps written.
class UnattendedRun : public StepObserver {
public:
    struct Settings {
        std::string tourFile;
        std::optional<int> timeoutSeconds;
        std::string reportFile;  // empty: no report
        std::string screenshots; // --screenshots: a picture of each step here
    };

    // camera may be null when no screenshots are asked for.
    UnattendedRun(Settings settings, Clock& clock, AppControl& app, std::ostream& errors,
                  Camera* camera = nullptr);

    void stepWaiting(int pos, const std::string& address, const std::string& hint,
                     const std::string& action) override;
    void stepReady(int pos) override;
    void stepPlayed(int pos) override;
    void tourEnded() override;
    // A page's question: printed through the messages given to
    // answerPagesWith() and answered as they answer (OK for an alert,
    // Cancel for confirm and prompt); leaving a page is never asked.
    std::optional<PageAnswer> pageAsked(int pos, const PageDialog& dialog) override;
    // Nobody watches: the run answers for the person.
    bool answersForPerson() const override { return true; }
    // Entry pos failed (its page hung or crashed): fails it at once, when it
    // is the step under way.
    void stepFailed(int pos, const std::string& why) override;
    // The message boxes that print and answer pages' questions.
    void answerPagesWith(MessageBox& messages) { m_pageMessages = &messages; }

    // Ends the run with status (a signal, or "~Q" ending the program):
    // writes the report unless the run has ended already.
    void finish(int status);
    // Something failed without ending the run (a page did not load, a file
    // token was refused): it fails the step under way, or, when no step is
    // under way (before the first, between two), it is held for the next
    // step taken up (or the last, when the run ends first). The report says
    // why and names the page that failed (address, the one attempted or
    // shown; empty: the step's own), and a run that would end well ends with
    // kExitStepFailed. stepFailed() instead fails the given step at once.
    void failStepUnderWayOrNext(const std::string& reason, const std::string& address = {});
    // An output the command line asked for could not be written (option and
    // path, "--guide /x"): a run that would end well ends with kExitOutput.
    void outputNotWritten(const std::string& output);
    // What --check finds in the tour: told on standard error and in the
    // report; strict (--strict): a run that would end well ends with
    // kExitFindings.
    void noteFindings(const std::vector<std::string>& findings, bool strict);
    // Compares each step's picture (--screenshots) with the baseline at the
    // run's end: a run whose steps changed, and that nothing else failed,
    // ends with kExitChanged.
    void compareWith(BaselineCheck* baseline) { m_baseline = baseline; }
    // The status the program should exit with.
    int status() const { return m_status; }
    const RunReport& report() const { return m_report; }

private:
    // Writes the report as it stands; false when it could not be written.
    bool writeReport();
    // After the pictures are flushed: names a step picture that is missing.
    void checkPictures();
    // Checks the steps' pictures against the baseline (written later, by a
    // run that ended well, when there is none yet).
    BaselineCheck::Outcome checkBaseline();
    // The status the run ends with, from how it ended and what failed.
    int finalStatus(int changed) const;
    // A picture of the page as it stands, in the screenshot folder.
    std::string picture(const std::string& name);
    // Adds failure (what failed, "…: Eintrag N, address") to step, once:
    // the run ends with kExitStepFailed unless it ends worse.
    void fail(RunReport::Step& step, const std::string& failure);
    // The time-out of the step at index fell due: ends the run unless that
    // step has ended.
    void stepTimedOut(std::size_t index);

    Settings m_settings;
    Clock& m_clock;
    AppControl& m_app;
    std::ostream& m_errors;
    Camera* m_camera;
    MessageBox* m_pageMessages = nullptr;
    BaselineCheck* m_baseline = nullptr;
    RunReport m_report;
    int m_status = 0;
    bool m_ended = false;
    bool m_outputMissing = false;
    bool m_stepFailed = false;
    bool m_findingsFail = false; // --strict and the check found something
    // A page failed before its step was taken up: why, and its address.
    std::string m_pendingFailure, m_pendingAddress;
    std::shared_ptr<int> m_life = std::make_shared<int>(0); // ends pending time-outs
};

} // namespace rovanta
