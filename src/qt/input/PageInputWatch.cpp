// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/input/PageInputWatch.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <chrono>

PageInputWatch::PageInputWatch(QWidget* view) : QObject(view), m_view(view) {
    // The view's input widget changes with its renderer: the application
    // sees every one of them.
    QCoreApplication::instance()->installEventFilter(this);
}

std::int64_t PageInputWatch::now() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool PageInputWatch::eventFilter(QObject* watched, QEvent* event) {
    // The receiver is only compared, never called: events also reach
    // objects Qt is destroying (a page's render widget being replaced). The
    // page's keys and clicks go to the view's render widget, its focus proxy.
    const QEvent::Type type = event->type();
    if ((type == QEvent::KeyPress || type == QEvent::MouseButtonPress) &&
        (watched == m_view || watched == m_view->focusProxy())) {
        m_gestures.input(now());
    }
    return QObject::eventFilter(watched, event);
}
