// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

// Counts the left-button releases the window system delivers to the
// program, so a click sent through the X server can be known to have
// arrived (a window manager may hold it back for a while).
class ClickArrival : public QObject {
public:
    ClickArrival();
    ~ClickArrival() override;

    // How many left-button releases have arrived so far.
    int released() const { return m_released; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int m_released = 0;
};
