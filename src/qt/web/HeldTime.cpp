// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/web/HeldTime.h"

#include <QTimer>
#include <algorithm>

// The clock starts with the object, so unheld() counts from construction.
HeldTime::HeldTime(QObject* parent) : QObject(parent) {
    m_since.start();
}

void HeldTime::hold(bool on) {
    const int before = m_holds;
    // std::max keeps an unmatched close from driving the count below zero; only the first open (0
    // to 1) and the last close (1 to 0) move the clock, so nested boxes count as one hold.
    m_holds = std::max(0, m_holds + (on ? 1 : -1));
    if (before == 0 && m_holds > 0) {
        m_holdStart = m_since.elapsed();
    } else if (before > 0 && m_holds == 0) {
        m_heldMs += m_since.elapsed() - m_holdStart;
        m_holdStart = -1;
    }
}

void HeldTime::callAfter(int ms, std::function<void()> fn) {
    callAt(unheld() + ms, std::move(fn));
}

qint64 HeldTime::unheld() const {
    const qint64 now = m_since.elapsed();
    // Example: now 5000, ended holds 1000 and a hold running since 4000 give 5000 - 1000 - 1000 =
    // 3000 ms not held.
    return now - m_heldMs - (m_holdStart >= 0 ? now - m_holdStart : 0);
}

void HeldTime::callAt(qint64 deadline, std::function<void()> fn) {
    const qint64 left = deadline - unheld();
    if (left <= 0) {
        fn();
        return;
    }
    // The timer waits `left` wall-clock ms; if a hold began meanwhile, less unheld time has
    // passed, so callAt measures again and waits the rest instead of calling early.
    QTimer::singleShot(
        static_cast<int>(left), this,
        [this, deadline, fn = std::move(fn)]() mutable { callAt(deadline, std::move(fn)); });
}
