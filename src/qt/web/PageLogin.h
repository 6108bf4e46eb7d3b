// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <functional>

class QAuthenticator;
class QUrl;
class QWebEnginePage;
class QWidget;

// A page behind an HTTP login. Credentials in the address
// (http://user:pass@host/…) are sent by the engine itself; when the page
// still asks, a German login dialog asks the user, and in a run nobody
// watches the login is cancelled and named (never its password).
class PageLogin : public QObject {
    Q_OBJECT
public:
    PageLogin(QWebEnginePage* page, QWidget* parent, std::function<void(const QString&)> notice);

    // Asked whether a person is there to answer (false: a run nobody
    // watches); unset, a person always is.
    void setPersonWatching(std::function<bool()> watching) { m_watching = std::move(watching); }
    // Answers the page's login for url: fills in authenticator, or leaves
    // it null (cancelled).
    void answer(const QUrl& url, QAuthenticator* authenticator);

private:
    // The login dialog; false when the user cancelled it.
    bool ask(const QUrl& url, QAuthenticator* authenticator);

    QWidget* m_parent;
    std::function<void(const QString&)> m_notice;
    std::function<bool()> m_watching;
};
