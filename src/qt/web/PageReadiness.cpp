// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/web/PageReadiness.h"

#include "platform/Browser.h"
#include "qt/system/Logging.h"
#include "qt/web/BrowserPage.h"
#include "qt/web/LocalPages.h"

#include <QEvent>
#include <QWebEngineView>
#include <QWidget>

using rovanta::Browser;

namespace {

// Whether the engine moves to target within the shown document instead of
// loading it: the same document with another fragment. The very same
// address is loaded again, as a reload.
bool withinDocument(const QUrl& shown, const QUrl& target) {
    return target.hasFragment() && target != shown &&
           target.adjusted(QUrl::RemoveFragment) == shown.adjusted(QUrl::RemoveFragment);
}

// The longest wait for a loaded page to draw its frames, in ms.
constexpr int kShownWait = 1000;
// The longest wait, once drawn, for the frame to reach the view, in ms: a
// page that changes nothing more sends no further frame.
constexpr int kPaintWait = 150;

} // namespace

PageReadiness::PageReadiness(QWebEngineView* view, BrowserPage* page, QObject* parent)
    : QObject(parent), m_view(view), m_page(page), m_state(Browser::kComplete) {
    connect(m_view, &QWebEngineView::loadStarted, this, &PageReadiness::onLoadStarted);
    connect(m_view, &QWebEngineView::loadFinished, this, &PageReadiness::onLoadFinished);
    connect(m_view, &QWebEngineView::urlChanged, this, &PageReadiness::onUrlChanged);
    connect(m_page, &BrowserPage::mainFrameNavigation, this,
            [this] { m_awaitingNavigation = false; });
    connect(m_page, &BrowserPage::frameLoadStarted, this, &PageReadiness::onFrameLoadStarted);
    connect(m_page, &BrowserPage::frameDocumentComplete, this,
            &PageReadiness::onFrameDocumentComplete);
    connect(m_page, &BrowserPage::shown, this, &PageReadiness::onShown);
    m_shownWait.setSingleShot(true);
    connect(&m_shownWait, &QTimer::timeout, this, [this] {
        qCInfo(lcBrowser) << (m_paintedBy ? "No paint of the drawn page" : "The page was not drawn")
                          << "in time";
        complete(m_shownOk);
    });
}

void PageReadiness::navigating(const QUrl& url) {
    m_state = Browser::kLoading;
    m_shownWait.stop();
    m_awaitingNavigation = true;
    m_sameDocumentTarget = withinDocument(m_view->url(), url) ? url : QUrl();
}

bool PageReadiness::giveUpNavigation() {
    if (!m_awaitingNavigation) {
        return false;
    }
    m_awaitingNavigation = false;
    m_state = Browser::kComplete;
    return true;
}

void PageReadiness::rendererGone() {
    m_state = Browser::kComplete;
    m_shownWait.stop();
    stopWatchingPaint();
}

void PageReadiness::onLoadStarted() {
    m_state = Browser::kLoading;
    m_shownWait.stop();
    m_awaitingNavigation = false;
    m_sameDocumentTarget.clear(); // a document is loaded after all
    qCInfo(lcBrowser) << "DownloadBegin";
    if (m_listener != nullptr) {
        m_listener->downloadBegin();
    }
}

void PageReadiness::onLoadFinished(bool ok) {
    if (m_awaitingNavigation) {
        // The end of the load that the navigation asked for replaced: the
        // new address is not loaded yet.
        qCInfo(lcBrowser) << "LoadFinished of the replaced page ignored";
        return;
    }
    completeWhenShown(ok);
}

void PageReadiness::onUrlChanged(const QUrl& url) {
    if (m_state == Browser::kLoading) {
        if (!m_sameDocumentTarget.isEmpty() && url == m_sameDocumentTarget) {
            // A move within the document is complete once the address shows it.
            m_awaitingNavigation = false;
            m_sameDocumentTarget.clear();
            if (m_listener != nullptr) {
                m_listener->downloadBegin();
            }
            completeWhenShown(true);
        }
        return;
    }
    // Nothing is loading: the page moved within itself (a link to a
    // fragment, history.pushState); the address box follows.
    if (m_listener != nullptr) {
        m_listener->documentComplete(location());
    }
}

void PageReadiness::onFrameLoadStarted(const QUrl& url) {
    qCInfo(lcBrowser) << "DownloadBegin (frame)" << url.toString();
    if (m_listener != nullptr) {
        m_listener->downloadBegin();
    }
}

void PageReadiness::onFrameDocumentComplete(const QUrl& url) {
    qCInfo(lcBrowser) << "DocumentComplete (frame)" << url.toString();
    if (m_listener != nullptr) {
        m_listener->downloadComplete();
        m_listener->documentComplete(url.toString().toStdString());
    }
}

void PageReadiness::completeWhenShown(bool ok) {
    // The engine reports a load finished before the page's frames have
    // reached the view (a new renderer shows white until then); the click,
    // the keys and a guide's picture all want the page as the user sees it.
    m_shownOk = ok;
    stopWatchingPaint();
    ++m_shownTicket;
    m_shownWait.start(kShownWait);
    m_page->reportWhenShown(m_shownTicket);
}

void PageReadiness::onShown(int ticket) {
    if (ticket != m_shownTicket || !m_shownWait.isActive() || m_paintedBy) {
        return;
    }
    // The frames are drawn; they reach the view (the widget of the current
    // renderer, which a navigation may replace) with its next paint.
    QWidget* shownBy = m_view->focusProxy();
    if (shownBy == nullptr) {
        complete(m_shownOk);
        return;
    }
    m_paintedBy = shownBy;
    shownBy->installEventFilter(this);
    m_shownWait.start(kPaintWait);
}

void PageReadiness::stopWatchingPaint() {
    if (m_paintedBy) {
        m_paintedBy->removeEventFilter(this);
    }
    m_paintedBy = nullptr;
}

bool PageReadiness::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint && m_paintedBy && watched == m_paintedBy) {
        stopWatchingPaint();
        // Completed once this paint is done, so the view holds the frame.
        QTimer::singleShot(0, this, [this, ticket = m_shownTicket] {
            if (ticket == m_shownTicket && m_shownWait.isActive()) {
                complete(m_shownOk);
            }
        });
    }
    return QObject::eventFilter(watched, event);
}

void PageReadiness::complete(bool ok) {
    m_shownWait.stop();
    stopWatchingPaint();
    // A failed load shows an error page and counts as finished too.
    m_state = Browser::kComplete;
    const std::string url = location();
    qCInfo(lcBrowser) << "DocumentComplete" << QString::fromStdString(url) << "ok:" << ok;
    if (m_listener != nullptr) {
        m_listener->downloadComplete();
        m_listener->documentComplete(url);
    }
}

std::string PageReadiness::location() const {
    return localpages::fileUrl(m_view->url()).toString().toStdString();
}
