// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/windows/WidgetBehaviours.h"

#include <QEvent>
#include <QLineEdit>
#include <QTimer>

void MiddleElidingDelegate::initStyleOption(QStyleOptionViewItem* option,
                                            const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    // The base fills in the option first; only the elide mode is overridden afterwards.
    option->textElideMode = Qt::ElideMiddle;
}

bool SelectAllOnFocus::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        // Assumes the filter is installed only on line edits.
        auto* edit = static_cast<QLineEdit*>(watched);
        // Deferred until the event has been handled, so the edit's own focus handling cannot undo
        // the selection.
        QTimer::singleShot(0, edit, [edit] { edit->selectAll(); });
    }
    // False: the edit still gets every event.
    return false;
}
