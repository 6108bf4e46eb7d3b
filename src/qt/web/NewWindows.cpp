// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/web/NewWindows.h"

#include "app/PageNotices.h"
#include "qt/input/PageInputWatch.h"
#include "qt/system/Logging.h"

#include <QPointer>
#include <QTimer>
#include <QWebEngineNavigationRequest>
#include <memory>

namespace {

// How long a new window may take to name its address, in ms; one that
// never does (a script writing into an empty window) is let go.
constexpr int kAddressWait = 10000;

} // namespace

NewWindows::NewWindows(QWebEnginePage* page, PageInputWatch& input,
                       std::function<void(const QString&)> notice)
    : QObject(page), m_page(page), m_input(input), m_notice(std::move(notice)) {}

QWebEnginePage* NewWindows::create() {
    // Decided now: the click or key counts when the window is asked for.
    const bool allowed = m_input.gestures().allowPopup(PageInputWatch::now());
    auto* window = new QWebEnginePage(m_page->profile(), this);
    QPointer<QWebEnginePage> guard(window);
    // Only its first address counts (a redirect would ask again).
    auto taken = std::make_shared<bool>(false);
    connect(window, &QWebEnginePage::navigationRequested, this,
            [this, window, allowed, taken](QWebEngineNavigationRequest& request) {
                request.reject();
                window->deleteLater();
                if (*taken) {
                    return;
                }
                *taken = true;
                const QUrl url = request.url();
                if (allowed) {
                    qCInfo(lcBrowser) << "New window opened in the view:" << url.toString();
                    m_page->setUrl(url);
                } else {
                    m_notice(QString::fromStdString(
                        rovanta::pagenotices::popupDropped(url.toString().toStdString())));
                }
            });
    QTimer::singleShot(kAddressWait, this, [guard] {
        if (guard) {
            guard->deleteLater();
        }
    });
    return window;
}
