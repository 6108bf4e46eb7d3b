// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/windows/LazyStyleIcon.h"

#include <QApplication>
#include <QPainter>

LazyStyleIcon::LazyStyleIcon(QStyle::StandardPixmap which) : m_which(which) {}

// The lookup runs on the first draw or measure. Later calls reuse the cached QIcon.
const QIcon& LazyStyleIcon::icon() {
    if (!m_icon) {
        m_icon = QApplication::style()->standardIcon(m_which);
    }
    return *m_icon;
}

void LazyStyleIcon::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
                          QIcon::State state) {
    // The icon is centred in rect when its picture does not fill the rect.
    icon().paint(painter, rect, Qt::AlignCenter, mode, state);
}

QSize LazyStyleIcon::actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) {
    return icon().actualSize(size, mode, state);
}

QPixmap LazyStyleIcon::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) {
    return icon().pixmap(size, mode, state);
}

QPixmap LazyStyleIcon::scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                                    qreal scale) {
    // This passes scale as the device pixel ratio to QIcon::pixmap.
    return icon().pixmap(size, scale, mode, state);
}

QList<QSize> LazyStyleIcon::availableSizes(QIcon::Mode mode, QIcon::State state) {
    return icon().availableSizes(mode, state);
}

// This answers without calling icon(), so a null check does not force the lookup.
bool LazyStyleIcon::isNull() {
    return false;
}

// The copy starts with an empty cache and does its own lookup on first use, without sharing this
// engine's icon.
QIconEngine* LazyStyleIcon::clone() const {
    return new LazyStyleIcon(m_which);
}
