// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/input/ClickArrival.h"

#include <QCoreApplication>
#include <QMouseEvent>

ClickArrival::ClickArrival() {
    QCoreApplication::instance()->installEventFilter(this);
}

ClickArrival::~ClickArrival() {
    if (QCoreApplication* app = QCoreApplication::instance()) {
        app->removeEventFilter(this);
    }
}

bool ClickArrival::eventFilter(QObject* watched, QEvent* event) {
    // Only the window's own event counts: the release is passed on from it
    // to the widgets below, each a delivery of the same click.
    if (event->type() == QEvent::MouseButtonRelease && event->spontaneous() &&
        watched->isWindowType() && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        ++m_released;
    }
    return QObject::eventFilter(watched, event);
}
