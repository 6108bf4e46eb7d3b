// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QSet>
#include <QUrl>
#include <QWebEnginePage>
#include <string>
#include <vector>

class FileChooser;
class NewWindows;

// The browser's page: reports what Qt WebEngine has no frame objects for,
// the navigation and the completed document of every frame.
class PageDialogs;

class BrowserPage : public QWebEnginePage {
    Q_OBJECT
public:
    explicit BrowserPage(QWebEngineProfile* profile, QObject* parent);

    // Asks the main document to report (shown(ticket)) once it has drawn
    // its next two frames, that is once it is on the screen.
    void reportWhenShown(int ticket);
    // Who answers the page's file choosers and new windows (none: refused).
    void setRequestHandlers(FileChooser* chooser, NewWindows* windows);
    // Who answers the page's alert, confirm, prompt and "leave this page?".
    void setDialogs(PageDialogs* dialogs) { m_dialogs = dialogs; }
    // What reached the password fields of the pages shown so far: each
    // field's last value that was not empty.
    std::vector<std::string> secrets() const;

signals:
    // The main document is about to be replaced by url (any navigation that
    // loads a document: typed, a link, a script, history).
    void mainFrameNavigation(const QUrl& url);
    // A frame (not the main document) starts loading url.
    void frameLoadStarted(const QUrl& url);
    // A frame's document has completed loading (its load event).
    void frameDocumentComplete(const QUrl& url);
    // The main document asked by reportWhenShown(ticket) has been drawn.
    void shown(int ticket);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message,
                                  int line, const QString& source) override;
    QStringList chooseFiles(FileSelectionMode mode, const QStringList& oldFiles,
                            const QStringList& acceptedMimeTypes) override;
    QWebEnginePage* createWindow(WebWindowType type) override;
    void javaScriptAlert(const QUrl& origin, const QString& text) override;
    bool javaScriptConfirm(const QUrl& origin, const QString& text) override;
    bool javaScriptPrompt(const QUrl& origin, const QString& text, const QString& proposal,
                          QString* answer) override;

private:
    // Frame addresses (as file: addresses for local pages) whose navigation
    // was seen and whose completion is awaited: a report for any other
    // address (a page's script writing to the console) is ignored.
    QSet<QUrl> m_framesLoading;
    QHash<QString, QString> m_secrets; // the password fields' values by field
    FileChooser* m_chooser = nullptr;
    NewWindows* m_windows = nullptr;
    PageDialogs* m_dialogs = nullptr;
};
