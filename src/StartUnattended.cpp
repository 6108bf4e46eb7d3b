// SPDX-License-Identifier: GPL-3.0-or-later
#include "StartUnattended.h"

#include "qt/web/FileChooser.h"
#include "qt/web/WebEngineBrowser.h"

#include <QDir>
#include <QFileInfo>
#include <iostream>
#include <stdlib.h>

namespace {

// Where the run's step pictures go: --screenshots, or with --baseline and
// without it a fresh folder under the temporary one (the report names it).
std::string stepPictureFolder(const rovanta::CommandLine& line) {
    // A --screenshots folder always wins; a temporary folder is made only when it is empty.
    std::string folder = line.screenshots;
    // An attended run with --baseline gets no folder of its own, matching baselineCheck, which
    // builds no comparison outside an unattended run.
    if (folder.empty() && !line.baseline.empty() && line.unattended) {
        std::string pattern = QDir::tempPath().toStdString() + "/rovanta-bilder-XXXXXX";
        // mkdtemp replaces the X's of pattern in place, so on success pattern holds the created
        // folder's name; on failure the folder stays empty, as without --screenshots.
        folder = ::mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
    }
    // mkpath also creates missing parent folders of a --screenshots path.
    if (!folder.empty()) {
        QDir().mkpath(QString::fromStdString(folder));
    }
    return folder;
}

// The comparison with the baseline an unattended run asked for, or none.
std::unique_ptr<rovanta::BaselineCheck> baselineCheck(const rovanta::CommandLine& line,
                                                      const QString& tourFile,
                                                      rovanta::PictureFiles& pictures) {
    // Without this comparison m_run.compareWith receives null.
    if (line.baseline.empty() || !line.unattended) {
        return nullptr;
    }
    // Baseline pictures are keyed by the tour file's complete base name, for example "kunden" for
    // "/x/kunden.txt". The reference to pictures is kept, so it must outlive the check.
    return std::make_unique<rovanta::BaselineCheck>(
        rovanta::BaselineCheck::Settings{line.baseline,
                                         line.updateBaseline,
                                         {line.threshold, line.maxDiffPixels},
                                         QFileInfo(tourFile).completeBaseName().toStdString()},
        pictures);
}

} // namespace

ShellOverrides shellOverrides(const rovanta::CommandLine& line,
                              rovanta::UnattendedMessages& printed) {
    ShellOverrides overrides;
    // Only an unattended run has its messages printed and answered; the guide folder and the
    // comparison limits are set either way.
    if (line.unattended) {
        overrides.messages = &printed;
    }
    overrides.guideFolder = line.guideFolder;
    overrides.comparison = {line.threshold, line.maxDiffPixels};
    return overrides;
}

// Members are built in declaration order: m_run (whose folder comes from stepPictureFolder), then
// m_pictureFiles, then m_baseline. This order lets baselineCheck use m_pictureFiles once it
// exists.
UnattendedStart::UnattendedStart(const rovanta::CommandLine& line, const QString& tourFile,
                                 const std::vector<std::string>& findings, Shell& shell,
                                 rovanta::UnattendedMessages& printed)
    : m_line(line),
      m_run({tourFile.toStdString(), line.timeoutSeconds, line.reportFile, stepPictureFolder(line)},
            shell.clock(), shell.app(), std::cerr, &shell.camera()),
      m_baseline(baselineCheck(line, tourFile, m_pictureFiles)) {
    // This is also called in attended runs, where m_baseline is null.
    m_run.compareWith(m_baseline.get());
    // An attended run installs no handlers, findings or signal watch.
    if (!line.unattended) {
        return;
    }
    m_run.noteFindings(findings, line.strict);
    m_run.answerPagesWith(printed);
    attend(shell);
    // The signal watch comes last, once the handlers are in place. A signal ends the run with
    // kExitSignal plus the signal number, for example kExitSignal + 15 for SIGTERM.
    m_stopSignals = std::make_unique<SignalNotifier>(
        [this](int signal) { m_run.finish(rovanta::kExitSignal + signal); });
}

void UnattendedStart::attend(Shell& shell) {
    // The write-failure handler is installed only when --guide was given.
    if (!m_line.guideFolder.empty()) {
        shell.guide().setWriteFailedHandler(
            [this](const std::string& folder, const std::string& reason) {
                m_run.outputNotWritten("--guide " + folder + " (" + reason + ")");
            });
    }
    WebEngineBrowser& browser = shell.window().browser();
    // A page that did not load and a file token refused fail their step.
    browser.setLoadFailedHandler([this](const std::string& reason, const std::string& address) {
        m_run.failStepUnderWayOrNext(reason, address);
    });
    // A refusal carries no address of its own, so the browser's current location is reported.
    shell.controller().interpreter().setRefusedHandler([this, &browser](const std::string& reason) {
        m_run.failStepUnderWayOrNext(reason, browser.locationUrl());
    });
    shell.controller().printNoticesTo(&std::cout);
    shell.controller().player().addObserver(&browser.fileChooser());
    shell.controller().player().addObserver(&m_run);
}

int UnattendedStart::finish(int status) {
    // An attended run passes the window loop's status through unchanged.
    if (!m_line.unattended) {
        return status;
    }
    // The loop's status is not used here; the returned value comes from m_run.status().
    m_run.finish(rovanta::kExitOk);
    return m_run.status();
}
