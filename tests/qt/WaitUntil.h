// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <functional>

// Lets the event loop run until pred holds or ms pass; whether it holds.
inline bool waitUntil(const std::function<bool()>& pred, int ms = 20'000) {
    QElapsedTimer timer;
    timer.start();
    while (!pred() && timer.elapsed() < ms) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return pred();
}
