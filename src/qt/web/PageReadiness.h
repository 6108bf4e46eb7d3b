// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <string>

class BrowserPage;
class QWebEngineView;
class QWidget;

namespace rovanta {
class BrowserListener;
}

// Whether the shown page is ready: a document is complete once it has
// loaded and its frames have reached the view, as the user sees it. The
// listener hears each load begin and each document (and frame) complete.
class PageReadiness : public QObject {
    Q_OBJECT
public:
    PageReadiness(QWebEngineView* view, BrowserPage* page, QObject* parent);

    // The ready state, as Browser::readyState() gives it.
    int state() const { return m_state; }
    // A navigation to url was asked for: loading until its document is shown.
    void navigating(const QUrl& url);
    // Whether the engine has not yet taken up the navigation asked for.
    bool awaitingNavigation() const { return m_awaitingNavigation; }
    // Gives the navigation awaited up: nothing is loading; false when none was awaited.
    bool giveUpNavigation();
    // The renderer is gone: nothing will load until the next navigation.
    void rendererGone();
    // Who hears of loads and completed documents.
    void setListener(rovanta::BrowserListener* listener) { m_listener = listener; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onLoadStarted();
    void onLoadFinished(bool ok);
    void onUrlChanged(const QUrl& url);
    void onFrameLoadStarted(const QUrl& url);
    void onFrameDocumentComplete(const QUrl& url);
    // The document has loaded (or failed): it completes once it is shown.
    void completeWhenShown(bool ok);
    // The page has drawn its frames: it completes once the view has painted.
    void onShown(int ticket);
    // No paint of the view is awaited any more.
    void stopWatchingPaint();
    // The document has loaded and is shown: ready, and the listener is told.
    void complete(bool ok);
    // The shown address, a local page's as its file's.
    std::string location() const;

    QWebEngineView* m_view;
    BrowserPage* m_page;
    rovanta::BrowserListener* m_listener = nullptr;
    int m_state;
    // A navigation was asked for and the engine has not yet taken it up: a
    // load that ends meanwhile is the one it replaced, not this one.
    bool m_awaitingNavigation = false;
    // The address of a navigation that only moves within the shown document
    // (another fragment): the engine loads nothing and reports only the
    // changed address, which completes it.
    QUrl m_sameDocumentTarget;
    // The loaded document waiting to be shown: its ticket (a newer load
    // makes an older report void), the load's outcome, the view's render
    // widget whose next paint is awaited once the frames are drawn, and the
    // longest wait (a page never drawn, in a hidden window, completes anyway).
    int m_shownTicket = 0;
    bool m_shownOk = true;
    QPointer<QWidget> m_paintedBy;
    QTimer m_shownWait;
};
