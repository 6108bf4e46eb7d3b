// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/web/RendererWatch.h"

#include "platform/Browser.h"
#include "qt/system/Logging.h"
#include "qt/web/HungPageWatch.h"
#include "qt/web/LocalPages.h"

#include <QWebEngineView>

// The hung watch and the termination signal share m_endingHung: the hung handler sets it before
// the renderer ends, and onTerminated reads it so that this end is not reported as a crash.
RendererWatch::RendererWatch(QWebEngineView* view, QWebEnginePage* page, QObject* parent)
    : QObject(parent), m_page(page), m_hungWatch(new HungPageWatch(page)) {
    connect(m_hungWatch, &HungPageWatch::hung, this, [this](const QUrl& url) {
        m_endingHung = true;
        if (m_listener != nullptr) {
            m_listener->pageHung(localpages::fileUrl(url).toString().toStdString());
        }
    });
    connect(m_page, &QWebEnginePage::renderProcessTerminated, this, &RendererWatch::onTerminated);
    connect(m_page, &QWebEnginePage::renderProcessPidChanged, this,
            [](qint64 pid) { qCInfo(lcBrowser) << "Renderer" << pid; });
    connect(view, &QWebEngineView::loadStarted, this, &RendererWatch::onLoadStarted);
    m_takeUpWait.setSingleShot(true);
    // A load that starts stops this timer and clears m_gone. The timeout therefore fires only when
    // no load began within kTakeUpWait, for example 1000 ms after awaitTakeUp with no loadStarted
    // in between.
    connect(&m_takeUpWait, &QTimer::timeout, this, [this] {
        if (m_gone) {
            emit navigationNotTakenUp(m_takeUpTarget);
        }
    });
}

void RendererWatch::awaitTakeUp(const QUrl& url) {
    // Calling this again before the timeout replaces the target and restarts the full wait.
    m_takeUpTarget = url;
    m_takeUpWait.start(kTakeUpWait);
}

void RendererWatch::setPaused(bool paused) {
    m_hungWatch->setPaused(paused);
}

void RendererWatch::onTerminated(QWebEnginePage::RenderProcessTerminationStatus status, int code) {
    qCInfo(lcBrowser) << "Renderer gone" << status << code;
    // m_gone and rendererGone are set for every end, including a normal one and one ended as hung.
    m_gone = true;
    emit rendererGone();
    // The reason is stored even when no crash is reported, so onNavigationNotTakenUp can still
    // pass the last end's reason to the listener.
    m_crashReason = QStringLiteral("Seite abgestürzt (Status %1)").arg(code);
    // std::exchange reads and clears the hung flag together, so the flag excuses only one abnormal
    // end.
    const bool crashed =
        status != QWebEnginePage::NormalTerminationStatus && !std::exchange(m_endingHung, false);
    if (!crashed) {
        return;
    }
    qCInfo(lcBrowser) << "PageCrashed" << m_page->url() << m_crashReason;
    if (m_listener != nullptr) {
        m_listener->pageCrashed(localpages::fileUrl(m_page->url()).toString().toStdString(),
                                m_crashReason.toStdString());
    }
}

void RendererWatch::onLoadStarted() {
    m_gone = false;
    m_takeUpWait.stop();
}
