// SPDX-License-Identifier: GPL-3.0-or-later
// Keys the author presses on a page (through the X server, as a person
// does): recorded, and played back into the page.
#include "MainWindowTestApp.h"
#include "util/TextFile.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWebEngineView>
#include <algorithm>

using namespace rovanta;

// Runs xdotool against the test's X server; false when it failed.
static bool xdotool(const QStringList& args) {
    // QProcess::execute blocks until xdotool exits and returns its exit code, or -1 or -2 when it
    // crashed or could not start, so only a clean exit counts as success.
    return QProcess::execute(QStringLiteral("xdotool"), args) == 0;
}

TEST(MainWindow, keysRecordedInAFormPlayBackIntoItAndSubmitIt) {
    // Off X11 (xcb) or without the tools the test is skipped, not failed.
    if (QGuiApplication::platformName() != QLatin1String("xcb") ||
        QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("setxkbmap")).isEmpty()) {
        GTEST_SKIP() << "needs an X server, xdotool and setxkbmap to type as the author does";
    }
    // The author types on a German keyboard, where "ß" has a key of its own.
    ASSERT_EQ(QProcess::execute(QStringLiteral("setxkbmap"), {QStringLiteral("de")}), 0);
    // Puts the US layout back from its destructor, so it also runs when a later ASSERT returns
    // from the test; it is declared only after the switch to "de" has succeeded.
    struct UsAgain {
        ~UsAgain() { QProcess::execute(QStringLiteral("setxkbmap"), {QStringLiteral("us")}); }
    } usAgain;
    QTemporaryDir dir;
    const QString page = dir.filePath("aufnahme.html");
    // With body margin 0 and absolute positions, the name field covers x 20–320, y 20–48 in the
    // view, the address field y 70–98 and the button y 120–148.
    writeFileAtomic(page.toStdString(),
                    "<!doctype html><meta charset=utf-8><style>body{margin:0}"
                    "input,button{position:absolute;left:20px;width:300px;height:28px}</style>"
                    "<form action=aufnahme.html><input name=name style=top:20px>"
                    "<input name=addr style=top:70px><button style=top:120px>OK</button></form>");
    App a(dir.path());
    a.window.activateWindow();
    QWebEngineView& view = a.window.browser().view();
    std::vector<QUrl> visited;
    QObject::connect(&view, &QWebEngineView::urlChanged,
                     [&visited](const QUrl& url) { visited.push_back(url); });
    // Loads the page through the controller's command queue and gives whether the browser showed
    // it, fully loaded, before waitUntil gave up.
    const auto open = [&] {
        a.controller->command([&] { a.controller->urlEntered(page.toStdString()); });
        return waitUntil([&] {
            return a.window.browser().locationUrl() ==
                       QUrl::fromLocalFile(page).toString().toStdString() &&
                   a.window.browser().readyState() == Browser::kComplete;
        });
    };
    ASSERT_TRUE(open());
    // (60, 34) lies inside the name field's box of x 20–320 and y 20–48.
    const QPoint field = view.mapToGlobal(QPoint(60, 34)); // in the name field
    const QStringList at = {QString::number(field.x()), QString::number(field.y())};

    // The author captures the field's point, clicks into it and types.
    a.click("cmdMausAn");
    // Made while capture is on, this click only sets the point that lblPos shows.
    ASSERT_TRUE(xdotool(QStringList{"mousemove"} + at + QStringList{"click", "1"}));
    ASSERT_TRUE(waitUntil([&] { return a.find<QLabel>("lblPos")->text() != "P:"; }, 5000));
    // Capture is switched off again, so the same click now lands in the page and puts the focus
    // into the name field.
    a.click("cmdMausAn");
    ASSERT_TRUE(xdotool(QStringList{"mousemove"} + at + QStringList{"click", "1"}));
    // Recording starts only after both clicks, so neither of them ends up among the keys.
    a.find<QCheckBox>("chkRecKeys")->click();
    for (const QStringList& keys :
         {QStringList{"type", "--delay", "60", "Anna Berg"}, QStringList{"key", "Tab"},
          QStringList{"type", "--delay", "60", "Weg 12ß"}, QStringList{"key", "Return"}}) {
        ASSERT_TRUE(xdotool(keys));
        // The condition never holds: a 200 ms pause between the xdotool calls.
        waitUntil([] { return false; }, 200);
    }
    auto* action = a.find<QLineEdit>("txtKeyPressed");
    ASSERT_TRUE(waitUntil([&] { return action->text().endsWith("~E"); }, 5000));
    // Typed text is put in brackets and closed by ~V, Tab becomes ~T and Return ~E; an empty
    // lblKeyCheck means nothing recorded is flagged as untypeable.
    EXPECT_EQ(action->text(), QStringLiteral("[Anna Berg]~V~T[Weg 12ß]~V~E"));
    EXPECT_EQ(a.find<QLabel>("lblKeyCheck")->text(), QString());

    // The entry is stored on the reloaded, empty form and played.
    ASSERT_TRUE(open());
    a.click("Command2");
    EXPECT_FALSE(a.find<QCheckBox>("chkRecKeys")->isChecked()) << "storing ends the recording";
    // Cleared here so that only the addresses visited during playback are counted.
    visited.clear();
    a.click("Command4");
    ASSERT_TRUE(waitUntil([&] { return !a.messages.shown.empty(); }, 30'000));
    // The form is sent by GET to aufnahme.html, so the first visited address with a query is the
    // submission.
    const auto submitted = std::find_if(visited.begin(), visited.end(),
                                        [](const QUrl& url) { return url.hasQuery(); });
    ASSERT_NE(submitted, visited.end()) << "the form was not submitted";
    // Form encoding turns each space into "+", and the UTF-8 page sends "ß" as its two bytes C3
    // 9F.
    EXPECT_EQ(submitted->query(QUrl::FullyEncoded).toStdString(),
              "name=Anna+Berg&addr=Weg+12%C3%9F");
}

TEST(MainWindow, spaceOnACheckboxIsNotRecordedAndTheCheckLineSaysWhy) {
    if (QGuiApplication::platformName() != QLatin1String("xcb") ||
        QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()) {
        GTEST_SKIP() << "needs an X server and xdotool to press keys as the author does";
    }
    QTemporaryDir dir;
    const QString page = dir.filePath("kasten.html");
    // The checkbox covers x 20–60, y 20–60 and the text field x 20–320, y 80–120; (40, 40) and
    // (60, 100) lie inside them.
    writeFileAtomic(page.toStdString(),
                    "<!doctype html><style>body{margin:0}input{position:absolute;left:20px;"
                    "width:40px;height:40px}</style><input type=checkbox style=top:20px>"
                    "<input style=top:80px;width:300px>");
    App a(dir.path());
    a.window.activateWindow();
    a.controller->command([&] { a.controller->urlEntered(page.toStdString()); });
    ASSERT_TRUE(waitUntil([&] {
        return a.window.browser().locationUrl() ==
                   QUrl::fromLocalFile(page).toString().toStdString() &&
               a.window.browser().readyState() == Browser::kComplete;
    }));
    QWebEngineView& view = a.window.browser().view();
    // A Space before the recording and one the page makes itself are no
    // author's keys: they leave the notes of the recorded ones alone.
    const QPoint box = view.mapToGlobal(QPoint(40, 40));
    ASSERT_TRUE(
        xdotool({"mousemove", QString::number(box.x()), QString::number(box.y()), "click", "1"}));
    ASSERT_TRUE(xdotool({"key", "space"}));
    // A keydown dispatched by the page's own script rather than coming from the keyboard.
    view.page()->runJavaScript(
        QStringLiteral("document.dispatchEvent(new KeyboardEvent('keydown', {key: ' '}))"));
    waitUntil([] { return false; }, 300);
    // Recording starts only now, after both of those Spaces.
    a.find<QCheckBox>("chkRecKeys")->click();
    auto* action = a.find<QLineEdit>("txtKeyPressed");
    // Space on the checkbox, then a blank typed into the text field.
    for (const QPoint& at : {QPoint(40, 40), QPoint(60, 100)}) {
        const QPoint global = view.mapToGlobal(at);
        ASSERT_TRUE(xdotool(
            {"mousemove", QString::number(global.x()), QString::number(global.y()), "click", "1"}));
        waitUntil([] { return false; }, 300);
        ASSERT_TRUE(xdotool({"key", "space"}));
        waitUntil([] { return false; }, 300);
        // Only after the checkbox's Space: the check line explains and the action stays empty.
        if (at.y() == 40) {
            EXPECT_TRUE(waitUntil(
                [&] {
                    return a.find<QLabel>("lblKeyCheck")->text().contains("mit einem Klickpunkt");
                },
                3000));
            EXPECT_EQ(action->text(), QString());
        }
    }
    // Only the blank typed into the text field is recorded, as "[ ]~V".
    EXPECT_TRUE(waitUntil([&] { return action->text() == QStringLiteral("[ ]~V"); }, 3000))
        << action->text().toStdString();
}
