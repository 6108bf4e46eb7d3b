// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/web/PageDownloads.h"

#include "app/DownloadNames.h"
#include "app/PageNotices.h"
#include "qt/input/PageInputWatch.h"
#include "qt/system/Logging.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QWebEngineDownloadRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>

namespace {

// The user's download folder (XDG_DOWNLOAD_DIR), made when missing; the
// home folder when there is none.
QString downloadFolder() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    // mkpath also succeeds when the folder already exists; an empty location or a folder that
    // cannot be made falls back to the home folder.
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        folder = QDir::homePath();
    }
    return folder;
}

// Makes the file at path, empty, unless a file of that name exists: the
// download's name is its own from then on, also against a second download.
rovanta::NameClaim claimFile(const std::string& path) {
    QFile file(QString::fromStdString(path));
    // NewOnly makes the open fail when the file exists, so checking and creating the name are one
    // step; the empty file reserves the name and is closed when QFile goes out of scope.
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        return rovanta::NameClaim::Claimed;
    }
    // Taken means the name exists and another may be tried; Failed means the file could not be
    // made at all.
    return QFileInfo::exists(file.fileName()) ? rovanta::NameClaim::Taken
                                              : rovanta::NameClaim::Failed;
}

} // namespace

PageDownloads::PageDownloads(QWebEnginePage* page, PageInputWatch& input,
                             std::function<void(const QString&)> notice)
    : QObject(page), m_page(page), m_input(input), m_notice(std::move(notice)) {
    connect(page->profile(), &QWebEngineProfile::downloadRequested, this,
            &PageDownloads::onRequested);
}

void PageDownloads::onRequested(QWebEngineDownloadRequest* download) {
    // The profile's signal reaches every page that shares it, so only this page's downloads are
    // handled.
    if (download->page() != m_page) {
        return; // another page's (the profile is shared)
    }
    const std::string url = download->url().toString().toStdString();
    // A download counts only when a recent click or key led to it; otherwise it is cancelled and
    // named in a notice.
    if (!m_input.gestures().allowDownload(PageInputWatch::now())) {
        download->cancel();
        m_notice(QString::fromStdString(rovanta::pagenotices::downloadDropped(url)));
        return;
    }
    const QString folder = downloadFolder();
    // claimDownloadName tries names in the folder through claimFile; an empty result means none
    // could be claimed.
    const std::string name = rovanta::claimDownloadName(
        folder.toStdString(), download->downloadFileName().toStdString(), claimFile);
    if (name.empty()) {
        download->cancel();
        m_notice(
            QString::fromStdString(rovanta::pagenotices::downloadFailed(folder.toStdString())));
        return;
    }
    // The folder and the claimed name are set before accept, so the file lands on the name
    // reserved for it.
    download->setDownloadDirectory(folder);
    download->setDownloadFileName(QString::fromStdString(name));
    const QString path = QDir(folder).filePath(QString::fromStdString(name));
    qCInfo(lcBrowser) << "Download" << download->url().toString() << "to" << path;
    // The handler runs on every change of isFinished, so it returns early until the download has
    // finished.
    connect(download, &QWebEngineDownloadRequest::isFinishedChanged, this, [this, download, path] {
        if (!download->isFinished()) {
            return;
        }
        const std::string where = path.toStdString();
        const bool saved = download->state() == QWebEngineDownloadRequest::DownloadCompleted;
        // A failed or cancelled download whose file is still the empty placeholder has it removed;
        // a file that received data stays.
        if (!saved && QFileInfo(path).size() == 0) {
            QFile::remove(path); // the name claimed for it, left empty
        }
        m_notice(QString::fromStdString(saved ? rovanta::pagenotices::downloadSaved(where)
                                              : rovanta::pagenotices::downloadFailed(where)));
    });
    // accept comes last, after the folder, the name and the finish handler are in place.
    download->accept();
}
