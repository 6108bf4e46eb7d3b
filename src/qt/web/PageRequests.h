// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

class BrowserPage;
class FileChooser;
class PageDialogs;
class PageInputWatch;
class PageLogin;
class QWebEngineView;

namespace rovanta {
class BrowserListener;
}

// What the page asks of the browser, each answered by its own behaviour:
// its questions (alert, confirm, prompt, "leave this page?"), file
// choosers, logins, downloads and new windows; its requests for local
// files are guarded. The listener hears what the browser did for the page.
class PageRequests : public QObject {
    Q_OBJECT
public:
    PageRequests(QWebEngineView* view, BrowserPage* page, QObject* parent);

    // Who answers the page's questions.
    PageDialogs& dialogs() { return *m_dialogs; }
    // The page's file chooser.
    FileChooser& fileChooser() { return *m_chooser; }
    // The clicks and keys that reached the view.
    PageInputWatch& input() { return *m_input; }
    // Who is asked first and told what the browser did.
    void setListener(rovanta::BrowserListener* listener);

signals:
    // A box for the person opened (true) or closed (false).
    void personAsked(bool open);

private:
    // Local pages keep their frames, links and pictures, but no script of a
    // page reads a local file, and remote pages never reach local files.
    void guardLocalFiles(QWebEngineView* view);
    // Tells the listener what the browser did for the page.
    void notice(const QString& text);

    rovanta::BrowserListener* m_listener = nullptr;
    PageDialogs* m_dialogs;
    PageInputWatch* m_input;
    FileChooser* m_chooser;
    PageLogin* m_login;
};
