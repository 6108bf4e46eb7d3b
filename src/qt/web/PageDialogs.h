// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Browser.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

class QWidget;

// A page's questions: its script's alert, confirm and prompt, and the
// engine's "leave this page?". The program's listener may answer them (an
// unattended run does); else a German box in front of the window, titled
// with the page's host, asks the person. The tour's own navigation leaves
// without asking.
class PageDialogs : public QObject {
    Q_OBJECT
public:
    // Boxes open in front of the window that holds widget.
    explicit PageDialogs(QWidget* widget, QObject* parent = nullptr);

    // The listener asked first (may be null).
    void setListener(rovanta::BrowserListener* listener) { m_listener = listener; }
    // While on, the page is left without its question (a tour's navigation).
    void setLeaveUnasked(bool on) { m_leaveUnasked = on; }
    // Asks kind with text for the page at page; value holds a prompt's
    // proposal and receives its answer. True for OK (leave).
    bool ask(rovanta::PageDialog::Kind kind, const QUrl& page, const QString& text,
             QString* value = nullptr);
    // Whether text is the engine's own "leave this page?" question.
    static bool isLeaveQuestion(const QString& text);

signals:
    // A box for the person opened (true) or closed (false).
    void personAsked(bool open);

private:
    // The person's answer in a German box.
    bool askPerson(rovanta::PageDialog::Kind kind, const QUrl& page, const QString& text,
                   QString* value);

    QPointer<QWidget> m_window;
    rovanta::BrowserListener* m_listener = nullptr;
    bool m_leaveUnasked = false;
};
