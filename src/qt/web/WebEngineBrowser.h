// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Browser.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QWebEnginePage>
#include <functional>
#include <memory>
#include <vector>

class BrowserPage;
class CaptureOverlay;
class FileChooser;
class HeldTime;
class PageInputWatch;
class PageLogin;
class HungPageWatch;
class PageDialogs;
class QWebEngineView;

// The Browser interface on a Qt WebEngine view (the real Chromium engine).
class WebEngineBrowser : public QObject, public rovanta::Browser {
    Q_OBJECT
public:
    // Drives the view; the view and the browser share the view's parent.
    explicit WebEngineBrowser(QWebEngineView* view);

    void navigate(const std::string& address) override;
    void navigateUnasked(const std::string& address) override;
    void goBack() override;
    void goForward() override;
    void refresh() override;
    void stop() override;
    std::string locationUrl() const override;
    int readyState() const override;
    void readField(std::int16_t n, std::function<void(std::string)> done) override;
    void writeField(std::int16_t n, const std::string& value) override;
    void setFocus() override;
    void setCaptureMode(bool on) override;
    void setListener(rovanta::BrowserListener* listener) override;

    // The widget that takes mouse presses while capture is on.
    CaptureOverlay& overlay() { return *m_overlay; }
    // The view the browser drives.
    QWebEngineView& view() { return *m_view; }
    // The page's file chooser (told of the tour's steps in unattended runs).
    FileChooser& fileChooser() { return *m_chooser; }
    // Whether nobody answers the page's requests: no dialog waits for a
    // person, each request is answered and named.
    void setUnattended(bool on);
    // Who answers the page's questions.
    PageDialogs& dialogs() { return *m_dialogs; }

    // The longest wait for a field's value, in ms: longer than a hung page
    // takes to be ended, which answers every read at once.
    static constexpr int kReadWait = 12000;
    // Sets that wait (kReadWait unless changed); it stands still while a
    // person answers the page's box.
    void setReadWait(int ms) { m_readWait = ms; }
    // The longest wait, in ms, for the engine to take up a navigation of a
    // page whose renderer is gone.
    static constexpr int kTakeUpWait = 1000;
    // Called with the reason and the address attempted when the main
    // frame's document fails to load (a network error, an HTTP status of
    // 400 or above).
    void setLoadFailedHandler(
        std::function<void(const std::string& reason, const std::string& address)> handler) {
        m_loadFailed = std::move(handler);
    }

private:
    // Loads address; unasked: without the page's "leave this page?".
    void load(const std::string& address, bool unasked);
    // Runs a "javascript:" address in the shown page; false for any other.
    bool runsScript(const std::string& address);
    // The renderer is gone (ended as hung, or crashed): nothing is loading
    // any more and no field read waits for it; the listener hears of a crash.
    void onRendererGone(QWebEnginePage::RenderProcessTerminationStatus status, int code);
    // Without a live renderer the engine ignores a navigation to an address
    // the renderer itself would handle (chrome://crash and the like): the
    // page stays crashed, and the listener hears so again.
    void onNavigationNotTakenUp();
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
    // Passes a page that failed to load to the handler of failures.
    void watchFailures();
    // Sets up the answers to what the page asks of the browser.
    void answerPageRequests();
    // Tells the listener what the browser did for the page.
    void notice(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWebEngineView* m_view;
    BrowserPage* m_page;
    CaptureOverlay* m_overlay;
    PageInputWatch* m_input = nullptr;
    FileChooser* m_chooser = nullptr;
    PageLogin* m_login = nullptr;
    PageDialogs* m_dialogs;
    HungPageWatch* m_hungWatch;
    HeldTime* m_readTime; // the time field reads wait, held while a person answers
    int m_readWait = kReadWait;
    // Field reads not answered yet; each is answered once, "" when given up.
    std::vector<std::shared_ptr<std::function<void(std::string)>>> m_reads;
    bool m_rendererGone = false;
    // The renderer is being ended as hung: its end is no crash.
    bool m_endingHung = false;
    // How the last renderer ended ("Seite abgestürzt (Status 11)").
    QString m_crashReason;
    // The longest wait for the engine to take up a navigation while the
    // renderer is gone (it does so at once when it does).
    QTimer m_takeUpWait;
    QUrl m_takeUpTarget; // the navigation awaited meanwhile
    rovanta::BrowserListener* m_listener = nullptr;
    int m_readyState = rovanta::Browser::kComplete;
    // navigate() was called and the engine has not yet taken the navigation
    // up: a load that ends meanwhile is the one it replaced, not this one.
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
    std::function<void(const std::string&, const std::string&)> m_loadFailed;
};
