// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QWebEnginePage>
#include <functional>

class PageInputWatch;

// Pop-ups and links into a new window open in the one browser view, as
// long as a click or key led to them; one the page opens by itself is
// named and dropped.
class NewWindows : public QObject {
    Q_OBJECT
public:
    NewWindows(QWebEnginePage* page, PageInputWatch& input,
               std::function<void(const QString&)> notice);

    // The page asks for a new window: a page that only catches the address
    // it is to show (owned here; the engine drops it when done).
    QWebEnginePage* create();

private:
    QWebEnginePage* m_page;
    PageInputWatch& m_input;
    std::function<void(const QString&)> m_notice;
};
