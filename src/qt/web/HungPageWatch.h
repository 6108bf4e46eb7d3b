// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <QUrl>

class QWebEnginePage;

// Asks the shown page every second for a sign of life (a script of its
// own, in a world apart); a page that gives none for hungAfter ms, its
// script looping, is hung: its renderer is ended so the program, and the
// tour, can go on. A new document or renderer starts the count anew.
class HungPageWatch : public QObject {
    Q_OBJECT
public:
    static constexpr int kHungAfter = 10000; // ms without a sign of life
    static constexpr int kAskEvery = 1000;   // ms between two questions

    explicit HungPageWatch(QWebEnginePage* page, int hungAfter = kHungAfter);

    // While paused (a person answers the page's box, which holds its
    // script) the page owes no answer.
    void setPaused(bool paused);

signals:
    // The page at url was hung; its renderer is being ended.
    void hung(const QUrl& url);

private:
    // Asks for a sign of life and ends a renderer that has given none too long.
    void ask();
    // The page is known to be alive now.
    void alive() { m_quiet.restart(); }

    QWebEnginePage* m_page;
    int m_hungAfter;
    bool m_paused = false;
    QTimer m_asking;
    QElapsedTimer m_quiet; // since the last sign of life
};
