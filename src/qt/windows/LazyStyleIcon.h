// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QIconEngine>
#include <QStyle>
#include <optional>

// A standard icon of the application's style, looked up in the desktop's
// icon theme only when it is first drawn or measured: a window being built
// (before its first page is shown) saves the milliseconds of the lookups.
// It is never null, as the style has an icon of its own for each.
class LazyStyleIcon : public QIconEngine {
public:
    explicit LazyStyleIcon(QStyle::StandardPixmap which);

    // Draws the looked-up icon.
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    // The looked-up icon's size for the size asked for.
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    // The looked-up icon's picture at a size.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    // The looked-up icon's picture at a size and device pixel ratio.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override;
    // The sizes the looked-up icon has pictures for.
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    // False without a lookup (see the class comment).
    bool isNull() override;
    // The same icon, looked up again when needed.
    QIconEngine* clone() const override;

private:
    // The style's icon, looked up the first time.
    const QIcon& icon();

    QStyle::StandardPixmap m_which;
    std::optional<QIcon> m_icon;
};
