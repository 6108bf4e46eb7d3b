// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/web/WebEngineBrowser.h"

#include "app/PageNotices.h"
#include "qt/input/CaptureOverlay.h"
#include "qt/input/PageInputWatch.h"
#include "qt/system/Logging.h"
#include "qt/web/BrowserPage.h"
#include "qt/web/FileChooser.h"
#include "qt/web/HeldTime.h"
#include "qt/web/HungPageWatch.h"
#include "qt/web/LocalFileGuard.h"
#include "qt/web/LocalPages.h"
#include "qt/web/NewWindows.h"
#include "qt/web/PageDialogs.h"
#include "qt/web/PageDownloads.h"
#include "qt/web/PageLogin.h"
#include "unattended/UnattendedRun.h"

#include <QEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <QWidget>
#include <utility>

namespace {

// A text as a JavaScript string literal (JSON-encoded, never spliced raw).
QString jsString(const QString& text) {
    const QByteArray json = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(json.mid(1, json.size() - 2));
}

// The address to load: a local page goes straight to the origin of its own.
QUrl toUrl(const std::string& address) {
    const QString text = QString::fromStdString(address);
    return localpages::documentUrl(text.startsWith('/') ? QUrl::fromLocalFile(text)
                                                        : QUrl::fromUserInput(text));
}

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

WebEngineBrowser::WebEngineBrowser(QWebEngineView* view)
    : QObject(view), m_view(view),
      m_page(new BrowserPage(QWebEngineProfile::defaultProfile(), view)),
      m_overlay(new CaptureOverlay(view)), m_dialogs(new PageDialogs(view, this)),
      m_hungWatch(new HungPageWatch(m_page)), m_readTime(new HeldTime(this)) {
    m_view->setPage(m_page);
    m_page->setDialogs(m_dialogs);
    // A page held by its box for the person is not hung.
    connect(m_dialogs, &PageDialogs::personAsked, m_hungWatch, &HungPageWatch::setPaused);
    connect(m_dialogs, &PageDialogs::personAsked, m_readTime, &HeldTime::hold);
    connect(m_hungWatch, &HungPageWatch::hung, this, [this](const QUrl& url) {
        m_endingHung = true;
        if (m_listener != nullptr) {
            m_listener->pageHung(localpages::fileUrl(url).toString().toStdString());
        }
    });
    connect(m_page, &QWebEnginePage::renderProcessTerminated, this,
            &WebEngineBrowser::onRendererGone);
    connect(m_page, &QWebEnginePage::renderProcessPidChanged, this,
            [](qint64 pid) { qCInfo(lcBrowser) << "Renderer" << pid; });
    // Local pages keep their frames, links and pictures, but no script of a
    // page reads a local file, and remote pages never reach local files.
    // (Turning off LocalContentCanAccessFileUrls would also stop the frames
    // and pictures of local pages, which frame sites and slide shows need.)
    m_view->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    m_view->page()->setUrlRequestInterceptor(new LocalFileGuard(this));
    QWebEngineProfile* profile = m_view->page()->profile();
    if (profile->urlSchemeHandler(localpages::kScheme) == nullptr) {
        profile->installUrlSchemeHandler(localpages::kScheme, new LocalPageHandler(profile));
    }
    answerPageRequests();
    connect(m_view, &QWebEngineView::loadStarted, this, &WebEngineBrowser::onLoadStarted);
    watchFailures();
    connect(m_view, &QWebEngineView::loadFinished, this, &WebEngineBrowser::onLoadFinished);
    connect(m_view, &QWebEngineView::urlChanged, this, &WebEngineBrowser::onUrlChanged);
    connect(m_page, &BrowserPage::mainFrameNavigation, this, [this] {
        m_awaitingNavigation = false;
        m_dialogs->setLeaveUnasked(false); // the page was left
    });
    connect(m_page, &BrowserPage::frameLoadStarted, this, &WebEngineBrowser::onFrameLoadStarted);
    connect(m_page, &BrowserPage::frameDocumentComplete, this,
            &WebEngineBrowser::onFrameDocumentComplete);
    connect(m_page, &BrowserPage::shown, this, &WebEngineBrowser::onShown);
    m_shownWait.setSingleShot(true);
    m_takeUpWait.setSingleShot(true);
    connect(&m_takeUpWait, &QTimer::timeout, this, &WebEngineBrowser::onNavigationNotTakenUp);
    connect(&m_shownWait, &QTimer::timeout, this, [this] {
        qCInfo(lcBrowser) << (m_paintedBy ? "No paint of the drawn page" : "The page was not drawn")
                          << "in time";
        complete(m_shownOk);
    });
}

void WebEngineBrowser::watchFailures() {
    connect(
        m_page, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo& info) {
            // A load broken off by the renderer's end is told as the crash.
            if (info.status() != QWebEngineLoadingInfo::LoadFailedStatus || m_rendererGone) {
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
    if (runsScript(address)) {
        return;
    }
    const QUrl url = toUrl(address);
    m_dialogs->setLeaveUnasked(unasked);
    m_readyState = kLoading;
    m_shownWait.stop();
    m_awaitingNavigation = true;
    m_sameDocumentTarget = withinDocument(m_view->url(), url) ? url : QUrl();
    m_input->gestures().navigated(PageInputWatch::now());
    m_view->setUrl(url);
    // With the renderer gone the engine takes a navigation up within
    // setUrl(), or ignores it.
    if (m_rendererGone && m_awaitingNavigation) {
        m_takeUpTarget = url;
        m_takeUpWait.start(kTakeUpWait);
    }
}

bool WebEngineBrowser::runsScript(const std::string& address) {
    const QString text = QString::fromStdString(address).trimmed();
    const QLatin1String scheme("javascript:");
    if (!text.startsWith(scheme, Qt::CaseInsensitive)) {
        return false;
    }
    // A script address loads no document: its script runs in the shown page,
    // as a bookmarklet does, and the page stays as ready as it was (the
    // engine starts no load for it, so waiting for one would never end).
    const QString code = QUrl::fromPercentEncoding(text.mid(scheme.size()).toUtf8());
    qCInfo(lcBrowser) << "Script address run in the shown page";
    m_page->runJavaScript(code);
    return true;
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
    return m_readyState;
}

void WebEngineBrowser::readField(std::int16_t n, std::function<void(std::string)> done) {
    const QString script = QStringLiteral("(function(){var f=document.forms[0];if(!f)return '';"
                                          "var e=f.elements[%1];"
                                          "if(!e||e.value===undefined||e.value===null)return '';"
                                          "return String(e.value);})()")
                               .arg(n);
    auto answer = std::make_shared<std::function<void(std::string)>>(std::move(done));
    if (m_rendererGone) {
        (*answer)({}); // no page to ask
        return;
    }
    m_reads.push_back(answer);
    const auto answerOnce = [this, answer](const std::string& value) {
        if (*answer) {
            auto reply = std::exchange(*answer, nullptr);
            std::erase(m_reads, answer);
            reply(value);
        }
    };
    m_view->page()->runJavaScript(script, [answerOnce](const QVariant& result) {
        answerOnce(result.toString().toStdString());
    });
    // A page that does not answer (its script busy) gives the empty text;
    // a page held by a person's box owes no answer meanwhile.
    m_readTime->callAfter(m_readWait, [answerOnce] { answerOnce({}); });
}

void WebEngineBrowser::onRendererGone(QWebEnginePage::RenderProcessTerminationStatus status,
                                      int code) {
    qCInfo(lcBrowser) << "Renderer gone" << status << code;
    m_rendererGone = true;
    m_readyState = kComplete; // nothing will load until the next navigation
    m_shownWait.stop();
    stopWatchingPaint();
    for (const auto& read : std::exchange(m_reads, {})) {
        if (*read) {
            std::exchange(*read, nullptr)({});
        }
    }
    m_crashReason = QStringLiteral("Seite abgestürzt (Status %1)").arg(code);
    const bool crashed =
        status != QWebEnginePage::NormalTerminationStatus && !std::exchange(m_endingHung, false);
    if (!crashed) {
        return;
    }
    qCInfo(lcBrowser) << "PageCrashed" << m_view->url() << m_crashReason;
    if (m_listener != nullptr) {
        m_listener->pageCrashed(locationUrl(), m_crashReason.toStdString());
    }
}

void WebEngineBrowser::onNavigationNotTakenUp() {
    if (!m_rendererGone || !m_awaitingNavigation) {
        return; // taken up after all
    }
    m_awaitingNavigation = false;
    m_readyState = kComplete;
    qCInfo(lcBrowser) << "PageCrashed" << m_takeUpTarget << "(not taken up without a renderer)";
    if (m_listener != nullptr) {
        m_listener->pageCrashed(localpages::fileUrl(m_takeUpTarget).toString().toStdString(),
                                m_crashReason.toStdString());
    }
}

void WebEngineBrowser::writeField(std::int16_t n, const std::string& value) {
    // The field is written as a user's edit writes it: through the value
    // setter of its element type's prototype, not the element's own
    // property, which a framework may have wrapped to track the value
    // (React then takes the input event for no change), followed by the
    // events an edit fires.
    const QString script =
        QStringLiteral("(function(){var f=document.forms[0];if(!f)return;"
                       "var e=f.elements[%1];if(!e||!('value' in e))return;"
                       "var p=[HTMLInputElement,HTMLTextAreaElement,HTMLSelectElement]"
                       ".map(function(t){return t.prototype;})"
                       ".find(function(q){return q.isPrototypeOf(e);});"
                       "var d=p&&Object.getOwnPropertyDescriptor(p,'value');"
                       "if(d&&d.set){d.set.call(e,%2);}else{e.value=%2;}"
                       "e.dispatchEvent(new "
                       "InputEvent('input',{bubbles:true,inputType:'insertReplacementText',"
                       "data:%2}));"
                       "e.dispatchEvent(new Event('change',{bubbles:true}));})()")
            .arg(n)
            .arg(jsString(QString::fromStdString(value)));
    m_view->page()->runJavaScript(script);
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
    m_dialogs->setListener(listener);
}

void WebEngineBrowser::onLoadStarted() {
    m_rendererGone = false;
    m_takeUpWait.stop();
    m_readyState = kLoading;
    m_shownWait.stop();
    m_awaitingNavigation = false;
    m_sameDocumentTarget.clear(); // a document is loaded after all
    qCInfo(lcBrowser) << "DownloadBegin";
    if (m_listener != nullptr) {
        m_listener->downloadBegin();
    }
}

void WebEngineBrowser::onLoadFinished(bool ok) {
    if (m_awaitingNavigation) {
        // The end of the load that navigate() replaced: the new address is
        // not loaded yet.
        qCInfo(lcBrowser) << "LoadFinished of the replaced page ignored";
        return;
    }
    completeWhenShown(ok);
}

void WebEngineBrowser::onUrlChanged(const QUrl& url) {
    m_input->gestures().documentReplaced();
    if (m_readyState == kLoading) {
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
        m_listener->documentComplete(locationUrl());
    }
}

void WebEngineBrowser::onFrameLoadStarted(const QUrl& url) {
    qCInfo(lcBrowser) << "DownloadBegin (frame)" << url.toString();
    if (m_listener != nullptr) {
        m_listener->downloadBegin();
    }
}

void WebEngineBrowser::onFrameDocumentComplete(const QUrl& url) {
    qCInfo(lcBrowser) << "DocumentComplete (frame)" << url.toString();
    if (m_listener != nullptr) {
        m_listener->downloadComplete();
        m_listener->documentComplete(url.toString().toStdString());
    }
}

void WebEngineBrowser::completeWhenShown(bool ok) {
    // The engine reports a load finished before the page's frames have
    // reached the view (a new renderer shows white until then); the click,
    // the keys and a guide's picture all want the page as the user sees it.
    m_shownOk = ok;
    stopWatchingPaint();
    ++m_shownTicket;
    m_shownWait.start(kShownWait);
    m_page->reportWhenShown(m_shownTicket);
}

void WebEngineBrowser::onShown(int ticket) {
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

void WebEngineBrowser::stopWatchingPaint() {
    if (m_paintedBy) {
        m_paintedBy->removeEventFilter(this);
    }
    m_paintedBy = nullptr;
}

bool WebEngineBrowser::eventFilter(QObject* watched, QEvent* event) {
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

void WebEngineBrowser::complete(bool ok) {
    m_shownWait.stop();
    stopWatchingPaint();
    // A failed load shows an error page and counts as finished too.
    m_readyState = kComplete;
    const std::string url = locationUrl();
    qCInfo(lcBrowser) << "DocumentComplete" << QString::fromStdString(url) << "ok:" << ok;
    if (m_listener != nullptr) {
        m_listener->downloadComplete();
        m_listener->documentComplete(url);
    }
}

void WebEngineBrowser::answerPageRequests() {
    const auto tell = [this](const QString& text) { notice(text); };
    QWidget* window = m_view->window();
    m_input = new PageInputWatch(m_view);
    m_chooser = new FileChooser(window, tell);
    m_chooser->setPermission(
        [this] { return m_listener == nullptr || m_listener->pageChoosesFile(); });
    connect(m_chooser, &FileChooser::personAsked, m_hungWatch, &HungPageWatch::setPaused);
    connect(m_chooser, &FileChooser::personAsked, m_readTime, &HeldTime::hold);
    m_login = new PageLogin(m_page, window, tell);
    new PageDownloads(m_page, *m_input, tell);
    m_page->setRequestHandlers(m_chooser, new NewWindows(m_page, *m_input, tell));
}

void WebEngineBrowser::setUnattended(bool on) {
    m_chooser->setUnattended(on);
    m_login->setUnattended(on);
}

void WebEngineBrowser::notice(const QString& text) {
    qCInfo(lcBrowser) << "Notice:" << text;
    if (m_listener != nullptr) {
        m_listener->pageNotice(text.toStdString());
    }
}
