// SPDX-License-Identifier: GPL-3.0-or-later
#include "unattended/UnattendedRun.h"

#include "platform/AppControl.h"
#include "platform/Camera.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "player/SecretText.h"
#include "unattended/BaselineCheck.h"
#include "unattended/CommandLine.h"
#include "unattended/ExitStatusOrder.h"
#include "util/PathHelpers.h"
#include "util/TextFile.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>

namespace rovanta {

UnattendedRun::UnattendedRun(Settings settings, Clock& clock, AppControl& app, std::ostream& errors,
                             Camera* camera)
    : m_settings(std::move(settings)), m_clock(clock), m_app(app), m_errors(errors),
      m_camera(camera), m_report(m_settings.tourFile) {}

std::string UnattendedRun::picture(const std::string& name) {
    if (m_camera == nullptr || m_settings.screenshots.empty()) {
        return {};
    }
    const std::string path = m_settings.screenshots + "/" + name;
    // A picture of an earlier run must not pass for this one's.
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    m_camera->take(path, std::nullopt);
    return path;
}

void UnattendedRun::stepWaiting(int pos, const std::string& address, const std::string& hint,
                                const std::string& action) {
    if (m_ended) {
        return;
    }
    if (m_camera != nullptr && !m_settings.screenshots.empty()) {
        m_camera->holdStill(true); // the pictures of two runs compare alike
    }
    const std::size_t before = m_report.steps().size();
    RunReport::Step& step = m_report.open(pos, address, m_clock.nowMs());
    step.hint = hint;
    step.action = action;
    if (!m_pendingFailure.empty() && m_report.steps().size() > before) {
        failStepUnderWayOrNext(std::exchange(m_pendingFailure, {}),
                               std::exchange(m_pendingAddress, {}));
    }
    if (m_settings.timeoutSeconds && m_report.steps().size() > before) {
        // The whole step is bounded, the wait for its page and its action
        // text alike: a long text or a "~G" loop ends the run too.
        const std::size_t index = m_report.steps().size() - 1;
        m_clock.callAfter(*m_settings.timeoutSeconds * 1000,
                          [this, index, life = std::weak_ptr<int>(m_life)] {
                              if (!life.expired()) {
                                  stepTimedOut(index);
                              }
                          });
    }
}

void UnattendedRun::stepTimedOut(std::size_t index) {
    if (m_ended || index + 1 != m_report.steps().size()) {
        return; // the run has moved on
    }
    RunReport::Step& step = *m_report.current();
    if (step.endMs) {
        return;
    }
    const std::string seconds = std::to_string(*m_settings.timeoutSeconds);
    step.failure += (step.failure.empty() ? "" : "; ") +
                    (step.readyMs ? "Schritt nach " + seconds + " s nicht beendet: Eintrag "
                                  : "Seite nach " + seconds + " s nicht bereit: Eintrag ") +
                    std::to_string(step.entry) + ", " + step.address;
    step.failureType = "timeout";
    m_errors << "Zeitüberschreitung: " << step.failure << std::endl;
    step.picture = picture("zeitueberschreitung.png"); // the page as it stood
    finish(kExitTimeout);
}

void UnattendedRun::stepReady(int pos) {
    if (RunReport::Step* step = m_report.current(); step != nullptr && step->entry == pos) {
        step->readyMs = m_clock.nowMs();
    }
}

void UnattendedRun::stepPlayed(int pos) {
    if (RunReport::Step* step = m_report.current(); step != nullptr && step->entry == pos) {
        step->endMs = m_clock.nowMs();
        char name[32];
        std::snprintf(name, sizeof name, "schritt-%03zu.png", m_report.steps().size());
        step->picture = picture(name);
    }
    writeReport(); // kept current, so a run that is killed leaves its steps
}

std::optional<PageAnswer> UnattendedRun::pageAsked(int pos, const PageDialog& dialog) {
    using Kind = PageDialog::Kind;
    if (dialog.kind == Kind::Leave || m_ended) {
        return PageAnswer{true, {}}; // the run leaves a page without asking anyone
    }
    const char* kind = dialog.kind == Kind::Alert     ? "alert"
                       : dialog.kind == Kind::Confirm ? "confirm"
                                                      : "prompt";
    bool accepted = dialog.kind == Kind::Alert;
    if (m_pageMessages != nullptr) {
        accepted =
            m_pageMessages->show(
                {dialog.text, std::string(kind) + " " + dialog.address, MessageIcon::Information,
                 dialog.kind == Kind::Alert ? MessageButtons::Ok : MessageButtons::OkCancel}) ==
            MessageResult::Ok;
    }
    if (RunReport::Step* step = m_report.current(); step != nullptr && step->entry == pos) {
        step->asked.push_back(std::string(kind) + ": " + dialog.text +
                              (accepted ? " [OK]" : " [Abbrechen]"));
    }
    return PageAnswer{accepted, accepted ? dialog.value : std::string()};
}

void UnattendedRun::stepFailed(int pos, const std::string& why) {
    RunReport::Step* step = m_report.current();
    if (m_ended || step == nullptr || step->entry != pos) {
        return;
    }
    fail(*step, why);
}

void UnattendedRun::tourEnded() {
    finish(kExitOk);
}

void UnattendedRun::finish(int status) {
    if (m_ended) {
        return;
    }
    if (!m_pendingFailure.empty() && m_report.current() != nullptr) {
        // A page that failed after the last step ended fails that step.
        RunReport::Step& last = *m_report.current();
        last.endMs.reset();
        failStepUnderWayOrNext(std::exchange(m_pendingFailure, {}),
                               std::exchange(m_pendingAddress, {}));
        last.endMs = last.endMs.value_or(m_clock.nowMs());
    }
    m_ended = true;
    m_status = status;
    if (RunReport::Step* step = m_report.current(); step != nullptr && !step->endMs) {
        step->endMs = m_clock.nowMs();
    }
    if (m_camera != nullptr) {
        m_camera->flush();
        checkPictures();
    }
    const BaselineCheck::Outcome compared = checkBaseline();
    if (!writeReport()) {
        m_outputMissing = true;
    }
    m_status = finalStatus(compared.changed);
    // Only a run that ended well becomes the baseline: the pictures of a
    // failed step (an error page, a hung page) must not pass for good ones.
    if (compared.toBeWritten && m_status == kExitOk && !m_baseline->write(m_report)) {
        m_errors << "Vergleichsbilder nicht geschrieben: " << m_baseline->folder() << std::endl;
        outputNotWritten("--baseline " + m_baseline->folder());
        m_status = kExitOutput;
        writeReport();
    }
    if (m_status == kExitNoSteps) {
        m_errors << "Keine Schritte gespielt: " << m_settings.tourFile << std::endl;
    }
    m_app.quit();
}

int UnattendedRun::finalStatus(int changed) const {
    // A run passes only when its tour played: a file that holds no step
    // (empty, a header only) and a failed step do not; of what went wrong the
    // run ends with the most serious, as a suite ranks its tours.
    int status = m_status;
    for (const auto& [happened, ending] : {std::pair{m_report.steps().empty(), kExitNoSteps},
                                           {m_stepFailed, kExitStepFailed},
                                           {m_outputMissing, kExitOutput},
                                           {changed > 0, kExitChanged},
                                           {m_findingsFail, kExitFindings}}) {
        status = happened ? moreSerious(status, ending) : status;
    }
    return status;
}

BaselineCheck::Outcome UnattendedRun::checkBaseline() {
    if (m_baseline == nullptr) {
        return {};
    }
    const BaselineCheck::Outcome outcome = m_baseline->check(m_report, m_status == kExitOk);
    for (const RunReport::Step& step : m_report.steps()) {
        if (step.failureType == "changed" && !step.failure.empty()) {
            m_errors << "Eintrag " << step.entry << ": " << step.failure << std::endl;
        }
    }
    return outcome;
}

void UnattendedRun::failStepUnderWayOrNext(const std::string& reason, const std::string& address) {
    RunReport::Step* step = m_report.current();
    if (m_ended) {
        return;
    }
    // A failure always says why, even when the engine gave no reason.
    const std::string why = reason.empty() ? "Grund unbekannt" : reason;
    if (step == nullptr || step->endMs) {
        // The first entry's page is loaded as the tour starts, and a page
        // can fail before its step is taken up: it fails that step.
        m_pendingFailure = why;
        m_pendingAddress = address;
        return;
    }
    // The page that failed, not the entry's "=" (stay on the page), and
    // never with its password.
    fail(*step, why + ": Eintrag " + std::to_string(step->entry) + ", " +
                    (address.empty() ? step->address : addressWithoutPassword(address)));
}

void UnattendedRun::fail(RunReport::Step& step, const std::string& failure) {
    if (step.failure.find(failure) != std::string::npos) {
        return; // the same page again, at a retest
    }
    step.failure += (step.failure.empty() ? "" : "; ") + failure;
    step.failureType = step.failureType.empty() ? "step" : step.failureType;
    m_stepFailed = true;
    m_errors << "Schritt fehlgeschlagen: " << failure << std::endl;
}

void UnattendedRun::noteFindings(const std::vector<std::string>& findings, bool strict) {
    for (const std::string& finding : findings) {
        m_errors << "Prüfung: " << finding << std::endl;
        m_report.addFinding(finding, strict);
    }
    m_findingsFail = strict && !findings.empty();
}

void UnattendedRun::outputNotWritten(const std::string& output) {
    m_outputMissing = true;
    m_report.addUnwrittenOutput(output);
}

void UnattendedRun::checkPictures() {
    for (const RunReport::Step& step : m_report.steps()) {
        std::error_code ignored;
        if (!step.picture.empty() && !std::filesystem::is_regular_file(step.picture, ignored)) {
            m_errors << "Bilder nicht geschrieben: " << m_settings.screenshots << std::endl;
            outputNotWritten("--screenshots " + m_settings.screenshots);
            return;
        }
    }
}

bool UnattendedRun::writeReport() {
    if (m_camera != nullptr) {
        // What reached a password field reads "••••" in the steps' actions,
        // also in those described before the page told it.
        const std::vector<std::string> secrets = m_camera->secrets();
        for (std::size_t index = 0; index < m_report.steps().size(); ++index) {
            RunReport::Step& step = m_report.step(index);
            step.action = maskedPositionEntry(step.action, secrets);
        }
    }
    if (m_settings.reportFile.empty()) {
        return true;
    }
    if (!writeFileAtomic(m_settings.reportFile, m_report.junitXml(m_clock.nowMs()))) {
        m_errors << "Bericht nicht geschrieben: " << m_settings.reportFile << " ("
                 << std::generic_category().message(errno) << ")" << std::endl;
        return false;
    }
    return true;
}

} // namespace rovanta
