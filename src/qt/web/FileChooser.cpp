// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/web/FileChooser.h"

#include "app/PageNotices.h"
#include "qt/system/Logging.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

FileChooser::FileChooser(QWidget* parent, std::function<void(const QString&)> notice)
    : QObject(parent), m_parent(parent), m_notice(std::move(notice)) {}

QStringList FileChooser::choose(bool multiple, const QStringList& oldFiles) {
    // Outside a step the chooser proceeds only when personWatching() holds; otherwise it is
    // cancelled at once with a notice.
    if (!personWatching() && !m_inStep) {
        // Opened after its step had ended: nobody would ever choose.
        m_notice(QString::fromStdString(rovanta::pagenotices::chooserCancelled()));
        return {};
    }
    // Permission is asked before any dialog opens; a refusal returns no files and posts its own
    // notice.
    if (!permitted()) {
        m_notice(QString::fromStdString(rovanta::pagenotices::chooserRefused()));
        return {};
    }
    QFileDialog dialog(m_parent, multiple ? tr("Dateien zum Hochladen wählen")
                                          : tr("Datei zum Hochladen wählen"));
    // Always the program's own dialog, so the tour's keys reach its widgets.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Opens in the folder of the first file chosen before, otherwise in the home folder.
    dialog.setDirectory(oldFiles.isEmpty() ? QDir::homePath()
                                           : QFileInfo(oldFiles.first()).absolutePath());
    dialog.setWindowModality(Qt::ApplicationModal);
    // Lets stepEnded() reject this dialog while exec() runs; reset right after, so it never points
    // at the finished local dialog.
    m_open = &dialog;
    qCInfo(lcBrowser) << "File chooser opened";
    const bool chosen = dialog.exec() == QDialog::Accepted;
    m_open = nullptr;
    // Only an accepted dialog yields files; a rejection returns an empty list.
    const QStringList files = chosen ? dialog.selectedFiles() : QStringList();
    qCInfo(lcBrowser) << "File chooser closed:" << files;
    return files;
}

bool FileChooser::permitted() {
    // With no m_mayChoose set, every chooser is permitted; otherwise personAsked(true) and
    // personAsked(false) bracket the question.
    if (!m_mayChoose) {
        return true;
    }
    emit personAsked(true);
    const bool allowed = m_mayChoose();
    emit personAsked(false);
    return allowed;
}

void FileChooser::stepReady(int /*pos*/) {
    // A step counts as running from stepReady until stepPlayed or tourEnded.
    m_inStep = true;
}

void FileChooser::stepPlayed(int /*pos*/) {
    stepEnded();
}

void FileChooser::tourEnded() {
    stepEnded();
}

void FileChooser::stepEnded() {
    m_inStep = false;
    // A dialog still open when its step ends with no personWatching() is rejected, so choose()
    // returns no files.
    if (m_open && !personWatching()) {
        m_notice(QString::fromStdString(rovanta::pagenotices::chooserCancelled()));
        m_open->reject();
    }
}
