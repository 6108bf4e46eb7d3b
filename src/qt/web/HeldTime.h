// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <functional>

// Time that counts only while no person holds the page: while the page's own
// box waits for an answer, the page cannot answer anything, so waits for the
// page stand still and go on once the box is closed.
class HeldTime : public QObject {
public:
    explicit HeldTime(QObject* parent);

    // A person's box opened (true) or closed (false); boxes may nest.
    void hold(bool on);
    // Calls fn once ms milliseconds of time not held have passed.
    void callAfter(int ms, std::function<void()> fn);

private:
    // Milliseconds not held since this object was made.
    qint64 unheld() const;
    // Calls fn at deadline (in unheld time), checking again while held.
    void callAt(qint64 deadline, std::function<void()> fn);

    QElapsedTimer m_since;
    qint64 m_heldMs = 0;     // held time of the holds that have ended
    qint64 m_holdStart = -1; // when the current hold began; -1: none
    int m_holds = 0;
};
