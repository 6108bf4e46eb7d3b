// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/system/QtWindowGeometry.h"

#include <QWidget>

using rovanta::Point;

QtWindowGeometry::QtWindowGeometry(QWidget* window, const QWidget& browserView)
    : m_window(window), m_browserView(browserView) {}

Point QtWindowGeometry::screenToClient(Point screen) const {
    const QPoint p = m_window->mapFromGlobal(QPoint(screen.x, screen.y));
    return {p.x(), p.y()};
}

bool QtWindowGeometry::isOverBrowser(Point screen) const {
    // The screen point is mapped into the view's own coordinates and tested against its rectangle.
    return m_browserView.rect().contains(m_browserView.mapFromGlobal(QPoint(screen.x, screen.y)));
}

rovanta::TwipSize QtWindowGeometry::clientSizeTwips() const {
    // A reported DPI of 0 or less falls back to 96, which avoids a division by zero.
    const double dpiX = m_window->logicalDpiX() > 0 ? m_window->logicalDpiX() : 96;
    const double dpiY = m_window->logicalDpiY() > 0 ? m_window->logicalDpiY() : 96;
    // Twips are 1440 per inch: 800 pixels at 96 DPI give 800 × 1440 / 96 = 12000 twips.
    return {m_window->width() * 1440.0 / dpiX, m_window->height() * 1440.0 / dpiY};
}
