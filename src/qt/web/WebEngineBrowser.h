// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Browser.h"

#include <QObject>
#include <QUrl>
#include <functional>
#include <string>

class BrowserPage;
class CaptureOverlay;
class FileChooser;
class FormFields;
class PageDialogs;
class PageReadiness;
class PageRequests;
class QWebEngineView;
class RendererWatch;

// The Browser interface on a Qt WebEngine view (the real Chromium engine).
// It composes one part a job: the page's readiness (load and paint), its
// renderer (crash and hang), its form fields and its requests; it loads
// addresses, runs "javascript:" ones in the shown page and captures points.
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
    FileChooser& fileChooser();
    // Who answers the page's questions.
    PageDialogs& dialogs();

    // The longest wait for a field's value, in ms: longer than a hung page
    // takes to be ended, which answers every read at once.
    static constexpr int kReadWait = 12000;
    // Sets that wait (kReadWait unless changed); it stands still while a
    // person answers the page's box.
    void setReadWait(int ms);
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
    // Without a live renderer the engine ignores a navigation to an address
    // the renderer itself would handle (chrome://crash and the like): the
    // page stays crashed, and the listener hears so again.
    void onNavigationNotTakenUp(const QUrl& target);
    // Passes a page that failed to load to the handler of failures.
    void watchFailures();

    QWebEngineView* m_view;
    BrowserPage* m_page;
    CaptureOverlay* m_overlay;
    PageRequests* m_requests;
    RendererWatch* m_renderer;
    PageReadiness* m_readiness;
    FormFields* m_fields;
    rovanta::BrowserListener* m_listener = nullptr;
    std::function<void(const std::string&, const std::string&)> m_loadFailed;
};
