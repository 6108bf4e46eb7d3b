// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/web/WebEngineBrowser.h"

#include "app/PageNotices.h"
#include "qt/input/CaptureOverlay.h"
#include "qt/input/PageInputWatch.h"
#include "qt/system/Logging.h"
#include "qt/web/BrowserPage.h"
#include "qt/web/FormFields.h"
#include "qt/web/LocalPages.h"
#include "qt/web/PageDialogs.h"
#include "qt/web/PageReadiness.h"
#include "qt/web/PageRequests.h"
#include "qt/web/RendererWatch.h"
#include "qt/web/ScriptAddresses.h"

#include <QWebEngineLoadingInfo>
#include <QWebEngineProfile>
#include <QWebEngineView>

namespace {

// The address to load: a local page goes straight to the origin of its own.
QUrl toUrl(const std::string& address) {
    const QString text = QString::fromStdString(address);
    return localpages::documentUrl(text.startsWith('/') ? QUrl::fromLocalFile(text)
                                                        : QUrl::fromUserInput(text));
}

} // namespace

WebEngineBrowser::WebEngineBrowser(QWebEngineView* view)
    : QObject(view), m_view(view),
      m_page(new BrowserPage(QWebEngineProfile::defaultProfile(), view)),
      m_overlay(new CaptureOverlay(view)) {
    m_view->setPage(m_page);
    m_requests = new PageRequests(m_view, m_page, this);
    m_renderer = new RendererWatch(m_view, m_page, this);
    m_fields = new FormFields(m_page, kReadWait, this);
    // A page held by its box for the person is not hung, and owes no field's value.
    connect(m_requests, &PageRequests::personAsked, m_renderer, &RendererWatch::setPaused);
    connect(m_requests, &PageRequests::personAsked, m_fields, &FormFields::hold);
    // A new document ends the gestures that were for the one before.
    connect(m_view, &QWebEngineView::urlChanged, this,
            [this] { m_requests->input().gestures().documentReplaced(); });
    m_readiness = new PageReadiness(m_view, m_page, this);
    watchFailures();
    connect(m_page, &BrowserPage::mainFrameNavigation, this,
            [this] { m_requests->dialogs().setLeaveUnasked(false); }); // the page was left
    connect(m_renderer, &RendererWatch::rendererGone, this, [this] {
        m_readiness->rendererGone();
        m_fields->answerAll();
    });
    connect(m_renderer, &RendererWatch::navigationNotTakenUp, this,
            &WebEngineBrowser::onNavigationNotTakenUp);
}

void WebEngineBrowser::watchFailures() {
    connect(
        m_page, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo& info) {
            // A load broken off by the renderer's end is told as the crash.
            if (info.status() != QWebEngineLoadingInfo::LoadFailedStatus || m_renderer->gone()) {
                return;
            }
            const auto reason = rovanta::pagenotices::loadFailure(
                info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain, info.errorCode(),
                info.errorString().toStdString());
            if (!reason) {
                qCInfo(lcBrowser) << "Load broken off" << info.url();
                return;
            }
            // The address attempted, as a local page's file shows it.
            const std::string address = localpages::fileUrl(info.url()).toString().toStdString();
            qCInfo(lcBrowser) << "PageFailed" << info.url() << reason->c_str();
            if (m_loadFailed) {
                m_loadFailed(*reason, address);
            }
        });
}

void WebEngineBrowser::navigate(const std::string& address) {
    load(address, false);
}

void WebEngineBrowser::navigateUnasked(const std::string& address) {
    load(address, true);
}

void WebEngineBrowser::load(const std::string& address, bool unasked) {
    if (scriptaddresses::run(*m_page, address)) {
        return;
    }
    const QUrl url = toUrl(address);
    m_requests->dialogs().setLeaveUnasked(unasked);
    m_readiness->navigating(url);
    m_requests->input().gestures().navigated(PageInputWatch::now());
    m_view->setUrl(url);
    // With the renderer gone the engine takes a navigation up within
    // setUrl(), or ignores it.
    if (m_renderer->gone() && m_readiness->awaitingNavigation()) {
        m_renderer->awaitTakeUp(url);
    }
}

void WebEngineBrowser::onNavigationNotTakenUp(const QUrl& target) {
    if (!m_readiness->giveUpNavigation()) {
        return; // taken up after all
    }
    qCInfo(lcBrowser) << "PageCrashed" << target << "(not taken up without a renderer)";
    if (m_listener != nullptr) {
        m_listener->pageCrashed(localpages::fileUrl(target).toString().toStdString(),
                                m_renderer->crashReason().toStdString());
    }
}

void WebEngineBrowser::goBack() {
    m_view->back();
}

void WebEngineBrowser::goForward() {
    m_view->forward();
}

void WebEngineBrowser::refresh() {
    m_view->reload();
}

void WebEngineBrowser::stop() {
    m_view->stop();
}

std::string WebEngineBrowser::locationUrl() const {
    // Local pages are shown on a scheme of their own; the address is their file's.
    return localpages::fileUrl(m_view->url()).toString().toStdString();
}

int WebEngineBrowser::readyState() const {
    return m_readiness->state();
}

void WebEngineBrowser::readField(std::int16_t n, std::function<void(std::string)> done) {
    if (m_renderer->gone()) {
        done({}); // no page to ask
        return;
    }
    m_fields->read(n, std::move(done));
}

void WebEngineBrowser::writeField(std::int16_t n, const std::string& value) {
    m_fields->write(n, value);
}

void WebEngineBrowser::setReadWait(int ms) {
    m_fields->setReadWait(ms);
}

void WebEngineBrowser::setFocus() {
    m_view->setFocus(Qt::OtherFocusReason);
}

void WebEngineBrowser::setCaptureMode(bool on) {
    m_overlay->setGeometry(m_view->geometry());
    m_overlay->setVisible(on);
    if (on) {
        m_overlay->raise();
    }
}

void WebEngineBrowser::setListener(rovanta::BrowserListener* listener) {
    m_listener = listener;
    m_requests->setListener(listener);
    m_renderer->setListener(listener);
    m_readiness->setListener(listener);
}

FileChooser& WebEngineBrowser::fileChooser() {
    return m_requests->fileChooser();
}

PageDialogs& WebEngineBrowser::dialogs() {
    return m_requests->dialogs();
}
