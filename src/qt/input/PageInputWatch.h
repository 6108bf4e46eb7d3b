// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/PageGestures.h"

#include <QObject>

class QWidget;

// Notes the clicks and keys that reach the browser view (a person's or the
// tour's), so that the page's pop-ups and downloads can be told apart from
// those a page starts by itself.
class PageInputWatch : public QObject {
    Q_OBJECT
public:
    explicit PageInputWatch(QWidget* view);

    // The gestures as of now.
    rovanta::PageGestures& gestures() { return m_gestures; }
    // Milliseconds on a steady clock, the time base of gestures().
    static std::int64_t now();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_view;
    rovanta::PageGestures m_gestures;
};
