// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/services/PageDownloads.h"

#include "app/DownloadNames.h"
#include "app/PageNotices.h"
#include "qt/services/Logging.h"
#include "qt/services/PageInputWatch.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QWebEngineDownloadRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>

namespace {

// The user's download folder (XDG_DOWNLOAD_DIR), made when missing; the
// home folder when there is none.
QString downloadFolder() {
    // writableLocation may be empty, and mkpath fails when the folder cannot be made; either way
    // the home folder is used.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        folder = QDir::homePath();
    }
    return folder;
}

} // namespace

// The object is parented to the page, so it is destroyed with it. The input watch is held by
// reference and must outlive it.
PageDownloads::PageDownloads(QWebEnginePage* page, PageInputWatch& input,
                             std::function<void(const QString&)> notice)
    : QObject(page), m_page(page), m_input(input), m_notice(std::move(notice)) {
    // The profile sends the requests of every page that uses it, hence the page check in
    // onRequested.
    connect(page->profile(), &QWebEngineProfile::downloadRequested, this,
            &PageDownloads::onRequested);
}

void PageDownloads::onRequested(QWebEngineDownloadRequest* download) {
    if (download->page() != m_page) {
        return; // another page's (the profile is shared)
    }
    const std::string url = download->url().toString().toStdString();
    // A download the gesture record does not allow at this moment is cancelled, and the user is
    // told which address was dropped.
    if (!m_input.gestures().allowDownload(PageInputWatch::now())) {
        download->cancel();
        m_notice(QString::fromStdString(rovanta::pagenotices::downloadDropped(url)));
        return;
    }
    const QString folder = downloadFolder();
    // The lambda lets freeDownloadName test candidate paths against the disk.
    const std::string name = rovanta::freeDownloadName(
        folder.toStdString(), download->downloadFileName().toStdString(),
        [](const std::string& path) { return QFileInfo::exists(QString::fromStdString(path)); });
    download->setDownloadDirectory(folder);
    download->setDownloadFileName(QString::fromStdString(name));
    const QString path = QDir(folder).filePath(QString::fromStdString(name));
    qCInfo(lcBrowser) << "Download" << download->url().toString() << "to" << path;
    // The handler may run for more than the finish, so it waits for isFinished. A completed
    // download reports "saved"; any other end state reports "failed".
    connect(download, &QWebEngineDownloadRequest::isFinishedChanged, this, [this, download, path] {
        if (!download->isFinished()) {
            return;
        }
        const std::string where = path.toStdString();
        m_notice(
            QString::fromStdString(download->state() == QWebEngineDownloadRequest::DownloadCompleted
                                       ? rovanta::pagenotices::downloadSaved(where)
                                       : rovanta::pagenotices::downloadFailed(where)));
    });
    // accept comes after the folder, the name and the handler are set, so the download lands at
    // the path logged above.
    download->accept();
}
