// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/web/FileChooser.h"
#include "qt/web/PageLogin.h"

#include <QApplication>
#include <QAuthenticator>
#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWebEnginePage>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Runs act on the modal dialog once it is open (nothing when none opens).
void whenModalOpens(std::function<void(QWidget*)> act) {
    // The timer has no parent: it deletes itself once a dialog is found, or after ten seconds if
    // none opens, so it never lingers beyond that.
    auto* poll = new QTimer;
    // act is captured by copy, so it stays valid after the caller has returned and the timer fires
    // from inside the dialog's own event loop.
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            // Stopped before act runs, so an event loop spun inside act cannot fire the timer
            // again; deleteLater defers the deletion until control is back in an event loop, so
            // poll is still valid while act runs.
            poll->stop();
            poll->deleteLater();
            act(modal);
        }
    });
    poll->start(20);
    // Tied to poll as its context: if poll was already deleted, this call is dropped.
    QTimer::singleShot(10'000, poll, &QObject::deleteLater);
}

} // namespace

TEST(FileChooser, aPathTypedIntoTheDialogIsChosenAndUnattendedItNeverWaits) {
    QWidget window;
    QStringList notices;
    FileChooser chooser(&window, [&notices](const QString& text) { notices << text; });
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bericht.pdf"));
    // An empty file, so the typed path names a real file.
    QFile(file).open(QIODevice::WriteOnly);
    // Armed before choose, which blocks while its dialog is open; the timer fires inside that
    // dialog's loop.
    whenModalOpens([&file](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Datei zum Hochladen wählen"));
        auto* name = qobject_cast<QLineEdit*>(dialog->focusWidget());
        ASSERT_NE(name, nullptr) << "the keys go to the name box";
        name->setText(file);
        QTest::keyClick(name, Qt::Key_Return); // as the tour presses Enter
    });
    EXPECT_EQ(chooser.choose(false, {}), QStringList{file});
    EXPECT_TRUE(notices.isEmpty());

    chooser.setPersonWatching([] { return false; });
    // With nobody watching, the dialog for step 1 is cancelled once stepPlayed(1) reports the step
    // over, and a choice asked after that returns empty without opening a dialog; each of the two
    // leaves a notice.
    chooser.stepReady(1);
    whenModalOpens([&chooser](QWidget*) { chooser.stepPlayed(1); });
    EXPECT_TRUE(chooser.choose(false, {}).isEmpty()) << "cancelled when its step ended";
    EXPECT_EQ(chooser.choose(false, {}), QStringList()) << "opened after its step: at once";
    EXPECT_EQ(notices.size(), 2);
    EXPECT_TRUE(notices.value(0).startsWith(QStringLiteral("Dateiauswahl abgebrochen")));
}

TEST(PageLogin, theDialogAsksInGermanAndUnattendedTheLoginIsCancelledUnasked) {
    QWidget window;
    QWebEnginePage page;
    QStringList notices;
    PageLogin login(&page, &window, [&notices](const QString& text) { notices << text; });
    const QUrl url(QStringLiteral("http://intranet:8080/x"));
    QAuthenticator asked;
    whenModalOpens([](QWidget* modal) {
        QStringList labels;
        for (auto* label : modal->findChildren<QLabel*>()) {
            labels << label->text();
        }
        EXPECT_TRUE(labels.contains(QStringLiteral("Benutzername:")))
            << labels.join('|').toStdString();
        EXPECT_TRUE(labels.contains(QStringLiteral("Passwort:")));
        modal->findChild<QLineEdit*>(QStringLiteral("user"))->setText(QStringLiteral("anna"));
        modal->findChild<QLineEdit*>(QStringLiteral("password"))->setText(QStringLiteral("geheim"));
        static_cast<QDialog*>(modal)->accept();
    });
    // Blocks while the login dialog is open and fills asked from its fields.
    login.answer(url, &asked);
    EXPECT_EQ(asked.user(), QStringLiteral("anna"));
    EXPECT_EQ(asked.password(), QStringLiteral("geheim"));
    EXPECT_TRUE(notices.isEmpty());

    login.setPersonWatching([] { return false; });
    QAuthenticator unasked;
    // Made non-null first, so isNull below shows that answer cleared it.
    unasked.setUser(QStringLiteral("x"));
    login.answer(url, &unasked);
    EXPECT_TRUE(unasked.isNull()) << "a null authenticator cancels the login";
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices[0].startsWith(QStringLiteral("Anmeldung abgebrochen: intranet:8080")));
}
