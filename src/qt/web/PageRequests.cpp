// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/web/PageRequests.h"

#include "platform/Browser.h"
#include "qt/input/PageInputWatch.h"
#include "qt/system/Logging.h"
#include "qt/web/BrowserPage.h"
#include "qt/web/FileChooser.h"
#include "qt/web/LocalFileGuard.h"
#include "qt/web/LocalPages.h"
#include "qt/web/NewWindows.h"
#include "qt/web/PageDialogs.h"
#include "qt/web/PageDownloads.h"
#include "qt/web/PageLogin.h"

#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

PageRequests::PageRequests(QWebEngineView* view, BrowserPage* page, QObject* parent)
    : QObject(parent), m_dialogs(new PageDialogs(view, this)) {
    page->setDialogs(m_dialogs);
    connect(m_dialogs, &PageDialogs::personAsked, this, &PageRequests::personAsked);
    guardLocalFiles(view);
    const auto tell = [this](const QString& text) { notice(text); };
    QWidget* window = view->window();
    m_input = new PageInputWatch(view);
    m_chooser = new FileChooser(window, tell);
    m_chooser->setPermission(
        [this] { return m_listener == nullptr || m_listener->pageChoosesFile(); });
    connect(m_chooser, &FileChooser::personAsked, this, &PageRequests::personAsked);
    m_login = new PageLogin(page, window, tell);
    // Whether a person is there to choose a file or log in: one question,
    // answered by the listener (no: an unattended run).
    const auto watching = [this] { return m_listener == nullptr || m_listener->personWatching(); };
    m_chooser->setPersonWatching(watching);
    m_login->setPersonWatching(watching);
    new PageDownloads(page, *m_input, tell);
    page->setRequestHandlers(m_chooser, new NewWindows(page, *m_input, tell));
}

void PageRequests::guardLocalFiles(QWebEngineView* view) {
    // (Turning off LocalContentCanAccessFileUrls would also stop the frames
    // and pictures of local pages, which frame sites and slide shows need.)
    view->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    view->page()->setUrlRequestInterceptor(new LocalFileGuard(this));
    QWebEngineProfile* profile = view->page()->profile();
    if (profile->urlSchemeHandler(localpages::kScheme) == nullptr) {
        profile->installUrlSchemeHandler(localpages::kScheme, new LocalPageHandler(profile));
    }
}

void PageRequests::setListener(rovanta::BrowserListener* listener) {
    m_listener = listener;
    m_dialogs->setListener(listener);
}

void PageRequests::notice(const QString& text) {
    qCInfo(lcBrowser) << "Notice:" << text;
    if (m_listener != nullptr) {
        m_listener->pageNotice(text.toStdString());
    }
}
