// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/services/PageInputWatch.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <chrono>

// The watch is parented to the view and so goes with it. The filter sees every event in the
// application, so it also sees widgets the view gains later.
PageInputWatch::PageInputWatch(QWidget* view) : QObject(view), m_view(view) {
    // The view's input widget changes with its renderer: the application
    // sees every one of them.
    QCoreApplication::instance()->installEventFilter(this);
}

std::int64_t PageInputWatch::now() {
    // Steady-clock milliseconds do not jump when the wall clock is set; only differences between
    // them mean anything.
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool PageInputWatch::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // Only presses are counted, only on the view or its descendants. Every event still passes on,
    // since the base filter is returned.
    if ((type == QEvent::KeyPress || type == QEvent::MouseButtonPress) && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (widget == m_view || m_view->isAncestorOf(widget)) {
            m_gestures.input(now());
        }
    }
    return QObject::eventFilter(watched, event);
}
