// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/web/HungPageWatch.h"

#include "qt/system/Logging.h"
#include "qt/web/LocalPages.h"

#include <QPointer>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <algorithm>
#include <csignal>

HungPageWatch::HungPageWatch(QWebEnginePage* page, int hungAfter)
    : QObject(page), m_page(page), m_hungAfter(hungAfter) {
    m_quiet.start();
    connect(page, &QWebEnginePage::loadStarted, this, &HungPageWatch::alive);
    connect(page, &QWebEnginePage::renderProcessPidChanged, this, &HungPageWatch::alive);
    connect(page, &QWebEnginePage::renderProcessTerminated, this, &HungPageWatch::alive);
    connect(&m_asking, &QTimer::timeout, this, &HungPageWatch::ask);
    // The page is asked at least twice per hung period: the defaults give min(1000, 5000) = 1000
    // ms, and hungAfter 1000 gives every 500 ms.
    m_asking.start(std::min(kAskEvery, m_hungAfter / 2));
}

void HungPageWatch::setPaused(bool paused) {
    m_paused = paused;
    alive();
}

void HungPageWatch::ask() {
    const qint64 renderer = m_page->renderProcessPid();
    // A paused page, or one with no renderer (pid 0 or less), owes no answer, so its quiet time is
    // cleared and never counts towards a hang.
    if (m_paused || renderer <= 0) {
        alive();
        return;
    }
    if (m_quiet.elapsed() >= m_hungAfter) {
        qCWarning(lcBrowser) << "Hung page, renderer" << renderer
                             << "ended:" << localpages::fileUrl(m_page->url()).toString();
        // The count is restarted before the signal and the kill, so the next question does not
        // find the same quiet time and kill again.
        alive();
        emit hung(m_page->url());
        ::kill(static_cast<pid_t>(renderer), SIGKILL);
        return;
    }
    // A trivial script in the application's world: its callback only comes back once the renderer
    // runs it, so a page script that loops keeps it waiting.
    m_page->runJavaScript(QStringLiteral("0"), QWebEngineScript::ApplicationWorld,
                          [watch = QPointer<HungPageWatch>(this)](const QVariant&) {
                              if (watch) {
                                  watch->alive();
                              }
                          });
}
