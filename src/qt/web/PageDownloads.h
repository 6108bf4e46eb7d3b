// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <functional>

class PageInputWatch;
class QWebEngineDownloadRequest;
class QWebEnginePage;

// Files the page offers for download (an attachment, a link with
// "download") are saved into the user's download folder without a dialog,
// under a name of their own ("name (1).ext" when the name is taken); the
// status says where. After the first, a download no click or key led to is
// named and dropped.
class PageDownloads : public QObject {
    Q_OBJECT
public:
    PageDownloads(QWebEnginePage* page, PageInputWatch& input,
                  std::function<void(const QString&)> notice);

private:
    void onRequested(QWebEngineDownloadRequest* download);

    QWebEnginePage* m_page;
    PageInputWatch& m_input;
    std::function<void(const QString&)> m_notice;
};
