// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/web/PageLogin.h"

#include "app/PageNotices.h"
#include "qt/system/Logging.h"

#include <QAuthenticator>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QUrl>
#include <QWebEnginePage>

PageLogin::PageLogin(QWebEnginePage* page, QWidget* parent,
                     std::function<void(const QString&)> notice)
    : QObject(page), m_parent(parent), m_notice(std::move(notice)) {
    connect(page, &QWebEnginePage::authenticationRequired, this, &PageLogin::answer);
}

void PageLogin::answer(const QUrl& url, QAuthenticator* authenticator) {
    const QString host =
        url.port() < 0 ? url.host() : url.host() + ':' + QString::number(url.port());
    const bool watched = !m_watching || m_watching();
    if (!watched || !ask(url, authenticator)) {
        if (!watched) {
            m_notice(QString::fromStdString(rovanta::pagenotices::loginCancelled(
                host.toStdString(), authenticator->realm().toStdString())));
        }
        qCInfo(lcBrowser) << "Login cancelled for" << host;
        *authenticator = QAuthenticator(); // a null authenticator cancels the login
    }
}

bool PageLogin::ask(const QUrl& url, QAuthenticator* authenticator) {
    QDialog dialog(m_parent);
    dialog.setWindowTitle(tr("Anmeldung"));
    auto* form = new QFormLayout(&dialog);
    const QString realm = authenticator->realm();
    form->addRow(new QLabel(realm.isEmpty() ? tr("%1 verlangt eine Anmeldung.").arg(url.host())
                                            : tr("%1 verlangt eine Anmeldung (\u201E%2\u201C).")
                                                  .arg(url.host(), realm.toHtmlEscaped())));
    auto* user = new QLineEdit(url.userName());
    user->setObjectName(QStringLiteral("user"));
    auto* password = new QLineEdit;
    password->setObjectName(QStringLiteral("password"));
    password->setEchoMode(QLineEdit::Password);
    form->addRow(tr("Benutzername:"), user);
    form->addRow(tr("Passwort:"), password);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);
    dialog.setWindowModality(Qt::ApplicationModal);
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    authenticator->setUser(user->text());
    authenticator->setPassword(password->text());
    return true;
}
