// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <QWebEnginePage>

class HungPageWatch;
class QWebEngineView;

namespace rovanta {
class BrowserListener;
}

// The page's renderer: whether it is gone, ended as hung or crashed, and a
// navigation the engine does not take up while it is gone. The listener
// hears of a hung page and of a crash.
class RendererWatch : public QObject {
    Q_OBJECT
public:
    // The longest wait, in ms, for the engine to take up a navigation of a
    // page whose renderer is gone.
    static constexpr int kTakeUpWait = 1000;

    RendererWatch(QWebEngineView* view, QWebEnginePage* page, QObject* parent);

    // Whether the renderer is gone and no load has started since.
    bool gone() const { return m_gone; }
    // Waits for the engine to take up the navigation to url, asked for while
    // the renderer is gone (it takes one up at once, or ignores it).
    void awaitTakeUp(const QUrl& url);
    // While paused (a person answers the page's box) the page is not hung.
    void setPaused(bool paused);
    // Who hears of hung and crashed pages.
    void setListener(rovanta::BrowserListener* listener) { m_listener = listener; }
    // How the last renderer ended ("Seite abgestürzt (Status 11)").
    const QString& crashReason() const { return m_crashReason; }

signals:
    // The renderer is gone (ended as hung, or crashed): nothing is loading
    // any more and no field read waits for it.
    void rendererGone();
    // The navigation to url was not taken up in time, the renderer gone.
    void navigationNotTakenUp(const QUrl& url);

private:
    // The renderer ended; the listener hears of a crash.
    void onTerminated(QWebEnginePage::RenderProcessTerminationStatus status, int code);
    // A load started: there is a renderer again.
    void onLoadStarted();

    QWebEnginePage* m_page;
    HungPageWatch* m_hungWatch;
    rovanta::BrowserListener* m_listener = nullptr;
    bool m_gone = false;
    // The renderer is being ended as hung: its end is no crash.
    bool m_endingHung = false;
    QString m_crashReason;
    // The longest wait for the engine to take up a navigation while the
    // renderer is gone (it does so at once when it does).
    QTimer m_takeUpWait;
    QUrl m_takeUpTarget; // the navigation awaited meanwhile
};
