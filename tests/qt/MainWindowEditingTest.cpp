// SPDX-License-Identifier: GPL-3.0-or-later
// Editing a tour in the main window: entries recorded, replaced and
// deleted, quick tours stored, and the check line under the action box.
#include "MainWindowTestApp.h"
#include "qt/input/CaptureOverlay.h"
#include "qt/windows/DialogTable.h"
#include "qt/windows/OptionsWindow.h"
#include "util/TextFile.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineView>

using namespace rovanta;

namespace {

// Clicks a row of the tour table.
void clickRow(QTableView* table, int row) {
    // visualRect is in viewport coordinates, so the click goes to the viewport; processing events
    // afterwards lets the selection's handlers run before the caller checks anything.
    const QRect cell = table->visualRect(table->model()->index(row, 0));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    QApplication::processEvents();
}

// Column 2 holds an entry's hint, the text typed into txtHnw when the entry was added.
QString hintOf(QTableView* table, int row) {
    return table->model()->index(row, 2).data().toString();
}

} // namespace

// Loads a local page, captures a point over it, fills in action and hint, adds the entry and saves
// the tour, then reads the saved lines back.
TEST(MainWindow, recordingAnEntryAndSavingTheTour) {
    QTemporaryDir dir;
    App a(dir.path());
    const QString page = dir.filePath("seite.html");
    writeFileAtomic(page.toStdString(), "<html><body><h1>Seite</h1></body></html>");
    a.find<QLineEdit>("txtURL")->setText(page);
    // Return starts the load; the wait requires the box, the ready state and the location to
    // agree, so the capture acts on the loaded page.
    QTest::keyClick(a.find<QLineEdit>("txtURL"), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] {
        return a.find<QLineEdit>("txtURL")->text().endsWith("seite.html") &&
               a.window.browser().readyState() == Browser::kComplete &&
               a.window.browser().locationUrl().find("seite.html") != std::string::npos;
    }));

    // Capture a point with a click over the browser.
    a.click("cmdMausAn");
    EXPECT_EQ(a.find<QPushButton>("cmdMausAn")->text(), QStringLiteral("[Aus]"));
    QWebEngineView& view = a.window.browser().view();
    const QPoint local(300, 200);
    // The cursor position the services report is set to the same global point that is clicked
    // below, so the two agree.
    a.services->setCursorPos({view.mapToGlobal(local).x(), view.mapToGlobal(local).y()});
    CaptureOverlay& overlay = a.window.browser().overlay();
    // While capture is on, the overlay covers the view, so the click goes to the overlay and not
    // to the web view.
    ASSERT_TRUE(overlay.isVisible());
    QTest::mouseClick(&overlay, Qt::LeftButton, {}, overlay.mapFromGlobal(view.mapToGlobal(local)));
    ASSERT_TRUE(waitUntil([&] { return a.find<QLabel>("lblPos")->text() != "P:"; }, 3000));
    // The label shows the point in main window coordinates with 20 added to y: a point mapped to
    // (310, 150) reads "P: 310/170", and the saved line then starts "310;170;".
    const QPoint client = view.mapTo(&a.window, local);
    EXPECT_EQ(a.find<QLabel>("lblPos")->text(),
              QStringLiteral("P: %1/%2").arg(client.x()).arg(client.y() + 20));
    a.click("cmdMausAn");

    // The action text and the hint, then add and save.
    a.click("cmdEnter");
    EXPECT_EQ(a.find<QLineEdit>("txtKeyPressed")->text(), QStringLiteral("~E"));
    // setText does not emit textEdited, so the signal is emitted by hand to reach whatever reacts
    // to the user's edits.
    QTest::keyClicks(a.find<QLineEdit>("txtHnw"), "x");
    a.find<QLineEdit>("txtHnw")->setText("Hinweis");
    emit a.find<QLineEdit>("txtHnw")->textEdited("Hinweis");
    a.click("Command2");
    EXPECT_EQ(a.find<QTableView>("TourURLs")->model()->rowCount(), 1);
    // Adding an entry empties the action box for the next one.
    EXPECT_EQ(a.find<QLineEdit>("txtKeyPressed")->text(), QString());
    a.find<QLineEdit>("TourFile")->setText("aufnahme.txt");
    emit a.find<QLineEdit>("TourFile")->textEdited("aufnahme.txt");
    // Command5 saves under TourFile's name; the file is then found in the App's folder.
    a.click("Command5");

    const auto saved = readTextLines(dir.filePath("aufnahme.txt").toStdString());
    ASSERT_TRUE(saved.has_value());
    ASSERT_EQ(saved->size(), 5u);
    EXPECT_EQ((*saved)[1], "03");
    EXPECT_EQ((*saved)[2], "file://" + page.toStdString());
    EXPECT_EQ((*saved)[3],
              std::to_string(client.x()) + ";" + std::to_string(client.y() + 20) + ";~E");
    EXPECT_EQ((*saved)[4], "Hinweis");
}

// Four entries, A to D, are added; row 1 is edited in place and deleted, and a later add must
// append rather than refill the deleted row or overwrite a neighbour.
TEST(MainWindow, replacingAndDeletingTheSelectedRowThenAddingAppends) {
    QTemporaryDir dir;
    App a(dir.path());
    auto* table = a.find<QTableView>("TourURLs");
    auto* hint = a.find<QLineEdit>("txtHnw");
    for (const char* name : {"a", "b", "c", "d"}) {
        writeFileAtomic(dir.filePath(QString(name) + ".html").toStdString(), "<p>x</p>");
        typeInto(a.find<QLineEdit>("txtURL"), QString(name) + ".html");
        typeInto(hint, QString(name).toUpper());
        a.click("Command2");
    }
    ASSERT_EQ(table->model()->rowCount(), 4);

    clickRow(table, 1);
    // Selecting a row loads its hint into the editor and checks cmdEdit, and in that mode Command2
    // replaces the selected row instead of appending.
    ASSERT_TRUE(waitUntil([&] { return hint->text() == "B"; }, 3000));
    EXPECT_TRUE(a.find<QCheckBox>("cmdEdit")->isChecked());
    typeInto(hint, "B2");
    a.click("Command2"); // replaces the selected entry
    EXPECT_EQ(table->model()->rowCount(), 4);
    EXPECT_EQ(hintOf(table, 1), "B2");

    ASSERT_EQ(table->selectionModel()->selectedRows().value(0).row(), 1) << "still selected";
    a.click("Command7");                  // "Lösche Eintrag"
    // A condition that never holds turns waitUntil into a plain 300 ms run of the event loop.
    waitUntil([] { return false; }, 300); // let any late selection arrive
    EXPECT_EQ(table->model()->rowCount(), 3);
    EXPECT_TRUE(table->selectionModel()->selectedRows().isEmpty());
    // -1 means the tour lists hold no selected row, so the next add cannot replace anything.
    EXPECT_EQ(a.controller->tour().lists().selectedUrl(), -1);
    EXPECT_EQ(hint->text(), QString()) << "no neighbour was loaded into the editor";

    typeInto(a.find<QLineEdit>("txtURL"), "e.html");
    typeInto(hint, "E");
    a.click("Command2");
    // B2 is gone with its row; E lands after D.
    ASSERT_EQ(table->model()->rowCount(), 4) << "appended, nothing overwritten";
    EXPECT_EQ(hintOf(table, 0), "A");
    EXPECT_EQ(hintOf(table, 1), "C");
    EXPECT_EQ(hintOf(table, 2), "D");
    EXPECT_EQ(hintOf(table, 3), "E");
}

TEST(MainWindow, eachQuickTourButtonFillsItsOwnSlotAndTypedPathsAreNotStored) {
    QTemporaryDir dir;
    App a(dir.path());
    a.click("cmdOpt");
    // slot reads a quick tour's path box in the options window; choose clicks that slot's button,
    // which asks a.dialog for a file.
    const auto slot = [&](int n) {
        return a.options->findChild<QLineEdit*>(QStringLiteral("AkPf%1").arg(n))->text();
    };
    const auto choose = [&](int n) {
        a.options->findChild<QPushButton*>(QStringLiteral("cmdTB%1").arg(n))->click();
        QApplication::processEvents();
    };
    for (int n = 1; n <= 5; ++n) {
        // Each slot gets its own answer, so a button filling another slot would show up as a
        // mismatch below.
        a.dialog.answer = "/touren/t" + std::to_string(n) + ".txt";
        choose(n);
    }
    for (int n = 1; n <= 5; ++n) {
        EXPECT_EQ(slot(n), QStringLiteral("/touren/t%1.txt").arg(n));
    }
    // An empty answer is a cancelled request.
    a.dialog.answer.reset(); // cancelled: the slot keeps its file
    choose(3);
    EXPECT_EQ(slot(3), QStringLiteral("/touren/t3.txt"));
    // Text typed into the box shows there but must not reach Rovanta.cfg; only the file chosen
    // through the dialog is stored.
    typeInto(a.options->findChild<QLineEdit*>("AkPf3"), QStringLiteral("/getippt.txt"));
    a.options->findChild<QPushButton*>("cmdClose")->click();
    QApplication::processEvents();
    // A missing file reads as an empty string, which fails the first check instead of ending the
    // test.
    const std::string cfg = readFileBytes(dir.filePath("Rovanta.cfg").toStdString()).value_or("");
    EXPECT_NE(cfg.find("/touren/t3.txt"), std::string::npos) << cfg;
    EXPECT_EQ(cfg.find("/getippt.txt"), std::string::npos) << cfg;

    // "SET URL": the main address is the web tour address's folder.
    a.click("cmdOpt");
    a.options->findChild<QAbstractButton*>("DataWeb")->click();
    typeInto(a.options->findChild<QLineEdit*>("txtURL"),
             QStringLiteral("http://127.0.0.1:9/touren/rovanta.txt"));
    // cmdSetMURL keeps the address up to its last slash without the slash:
    // ".../touren/rovanta.txt" gives ".../touren".
    a.options->findChild<QPushButton*>("cmdSetMURL")->click();
    QApplication::processEvents();
    EXPECT_EQ(a.controller->form().mainURL, "http://127.0.0.1:9/touren");
    EXPECT_TRUE(a.options->isVisible()) << "the dialog stays open";
}

TEST(MainWindow, theCheckLineSaysWhatThePlayerWillNotTypeWhileTheAuthorTypes) {
    QTemporaryDir dir;
    App a(dir.path());
    auto* keys = a.find<QLineEdit>("txtKeyPressed");
    auto* check = a.find<QLabel>("lblKeyCheck");
    // Counting from 1, the space in "ab c" is character 3, and the label names it as a character
    // that will not be typed.
    typeInto(keys, "ab c");
    EXPECT_TRUE(check->text().startsWith(QStringLiteral("Zeichen 3: „ “ wird nicht getippt")))
        << check->text().toStdString();
    // Inside brackets the space is accepted, and so is the "~V" token, so the label is empty.
    typeInto(keys, "[ab c]~V");
    EXPECT_EQ(check->text(), QString());
    // The token button appends "[", leaving an open bracket that the label reports.
    a.click("cmdBlA"); // a token button leaves a "[" without "]"
    EXPECT_TRUE(check->text().contains(QStringLiteral("„[“ ohne „]“")));
    EXPECT_EQ(keys->text(), QStringLiteral("[ab c]~V[")) << "the check never changes the text";
}
