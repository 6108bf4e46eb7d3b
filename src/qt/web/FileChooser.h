// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "player/StepObserver.h"

#include <QFileDialog>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>

class QWidget;

// The page's file chooser (an <input type=file>) as the program's own file
// dialog, in German. It is modal and waits in an event loop of its own, so
// the tour goes on meanwhile and its keys go to the dialog: a path pasted
// and Enter choose the file as a person would. In a run nobody watches, a
// chooser still open when its step ends (or opened after it) is cancelled
// and named; it never holds up the run.
class FileChooser : public QObject, public rovanta::StepObserver {
    Q_OBJECT
public:
    FileChooser(QWidget* parent, std::function<void(const QString&)> notice);

    // Asked before the chooser opens: false cancels it (a tour from
    // elsewhere that may not touch local files).
    void setPermission(std::function<bool()> mayChoose) { m_mayChoose = std::move(mayChoose); }
    // Asked whether a person is there to choose (false: a run nobody
    // watches); unset, a person always is.
    void setPersonWatching(std::function<bool()> watching) { m_watching = std::move(watching); }
    // Lets the user or the tour choose one file (several when multiple);
    // returns the chosen paths, none when cancelled.
    QStringList choose(bool multiple, const QStringList& oldFiles);
    // The dialog while it is open, else null.
    QFileDialog* openDialog() const { return m_open; }

    void stepWaiting(int, const std::string&, const std::string&, const std::string&) override {}
    void stepReady(int pos) override;
    void stepPlayed(int pos) override;
    void tourEnded() override;

signals:
    // The question before the chooser opened (true) or was answered (false):
    // the tour waits, so its own keys never answer it.
    void personAsked(bool open);

private:
    // Whether the chooser may open; asks the permission with the tour held.
    bool permitted();
    // The step has ended: in a run nobody watches an open chooser is cancelled.
    void stepEnded();
    // Whether a person is there to choose.
    bool personWatching() const { return !m_watching || m_watching(); }

    QWidget* m_parent;
    std::function<void(const QString&)> m_notice;
    std::function<bool()> m_mayChoose;
    std::function<bool()> m_watching;
    QPointer<QFileDialog> m_open;
    bool m_inStep = false;
};
