// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QStyledItemDelegate>

// Draws its column's texts cut in the middle instead of at the end.
class MiddleElidingDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // The item's style, its text cut in the middle.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

// Selects the whole text of a line edit when it gets the focus, so typing
// replaces it.
class SelectAllOnFocus : public QObject {
public:
    using QObject::QObject;
    // Selects the watched line edit's text on its focus-in.
    bool eventFilter(QObject* watched, QEvent* event) override;
};
