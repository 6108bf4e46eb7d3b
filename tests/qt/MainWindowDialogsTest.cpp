// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's dialogs: the options window, the slide show dialog and
// the local page dialog.
#include "MainWindowTestApp.h"
#include "qt/windows/OptionsWindow.h"
#include "qt/windows/SlideShowWindow.h"
#include "util/DialogFilter.h"
#include "util/TextFile.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

using namespace rovanta;

TEST(MainWindow, theOptionsWindowIsModelessAndSwapsItsBoxes) {
    QTemporaryDir dir;
    App a(dir.path());
    EXPECT_FALSE(a.options->isVisible()) << "created hidden";
    a.click("cmdOpt");
    EXPECT_TRUE(a.options->isVisible());
    EXPECT_EQ(a.options->windowTitle(), QStringLiteral("Einstellungen"));
    auto* pfad = a.options->findChild<QLineEdit*>("txtPfad");
    auto* url = a.options->findChild<QLineEdit*>("txtURL");
    EXPECT_TRUE(pfad->isVisible());
    EXPECT_FALSE(url->isVisible());
    a.options->findChild<QAbstractButton*>("DataWeb")->click();
    QApplication::processEvents();
    EXPECT_FALSE(pfad->isVisible());
    EXPECT_TRUE(url->isVisible());
    EXPECT_EQ(pfad->x(), url->x()) << "the two boxes share one spot";
    EXPECT_EQ(pfad->width(), url->width());
    a.options->grab().save(QStringLiteral(ROVANTA_ARTIFACTS "/options_dialog.png"));
    a.options->findChild<QPushButton*>("cmdClose")->click();
    QApplication::processEvents();
    EXPECT_FALSE(a.options->isVisible());
    EXPECT_TRUE(QFile::exists(dir.filePath("Rovanta.cfg")));
    // "[sichern]" with "Web": a web tour can be loaded, not edited or saved.
    EXPECT_EQ(a.find<QLineEdit>("TourFile")->text(), url->text());
    for (const char* name : {"Command2", "Command3", "Command5", "Command7"}) {
        EXPECT_FALSE(a.find<QPushButton>(name)->isEnabled()) << name;
    }
    EXPECT_TRUE(a.find<QPushButton>("Command6")->isEnabled());
    a.click("cmdOpt");
    a.options->findChild<QAbstractButton*>("DataLok")->click();
    a.options->findChild<QPushButton*>("cmdClose")->click();
    QApplication::processEvents();
    EXPECT_EQ(a.find<QLineEdit>("TourFile")->text(), pfad->text());
    for (const char* name : {"Command2", "Command3", "Command5", "Command6", "Command7"}) {
        EXPECT_TRUE(a.find<QPushButton>(name)->isEnabled()) << name;
    }
}

// The format box is read only when it loses the focus, so the test gives it the focus, changes its
// text and then moves the focus away before any file is asked for.
TEST(MainWindow, theSlideShowFormatIsTakenWhenItsBoxLosesTheFocusAndAClosedDialogStartsAfresh) {
    QTemporaryDir dir;
    App a(dir.path());
    a.window.show();
    a.click("cmdPicTour");
    SlideShowWindow& w = *a.slideShow;
    // Focus events reach widgets only in the active window, so the dialog is made active before
    // the focus is moved between its boxes.
    QApplication::setActiveWindow(&w);
    auto* format = w.findChild<QComboBox*>("txtForm");
    format->setFocus();
    QApplication::processEvents();
    // setCurrentText alone moves no focus; the new format may only be taken on the focus change
    // that follows.
    format->setCurrentText(QStringLiteral("*.gif"));
    w.findChild<QLineEdit*>("txtFirstPic")->setFocus(); // the format box loses the focus
    QApplication::processEvents();
    // a.dialog records each file request it gets; the filter of the last one shows which format
    // the dialog passed on, here "Bild |*.gif".
    w.findChild<QPushButton*>("cmdSelFile")->click();
    QApplication::processEvents();
    ASSERT_FALSE(a.dialog.requests.empty());
    EXPECT_EQ(a.dialog.requests.back().filter, "Bild |*.gif");

    // Hidden by "[schließen]", it keeps its settings; closed by its frame, it
    // starts in its start state.
    w.findChild<QCheckBox*>("ChkFrame")->click();
    // cmdDiaShowLoad hides the dialog, as the next test checks with isVisible, so reopening it
    // with cmdPicTour must find the frame box still checked and "*.gif" still chosen.
    w.findChild<QPushButton*>("cmdDiaShowLoad")->click();
    QApplication::processEvents();
    a.click("cmdPicTour");
    EXPECT_TRUE(w.findChild<QCheckBox*>("ChkFrame")->isChecked());
    EXPECT_EQ(format->currentText(), QStringLiteral("*.gif"));
    // close() goes the way of the window frame's close button; the next open must show the start
    // state again: frame off, path on, format "*.jpg".
    w.close();
    QApplication::processEvents();
    a.click("cmdPicTour");
    QApplication::processEvents();
    EXPECT_FALSE(w.findChild<QCheckBox*>("ChkFrame")->isChecked());
    EXPECT_TRUE(w.findChild<QCheckBox*>("ChkPath")->isChecked());
    EXPECT_EQ(format->currentText(), QStringLiteral("*.jpg"));
    // Clearing the recorded requests makes sure the filter checked below comes from this click and
    // not from the earlier "*.gif" request.
    a.dialog.requests.clear();
    w.findChild<QPushButton*>("cmdSelFile")->click();
    QApplication::processEvents();
    ASSERT_FALSE(a.dialog.requests.empty());
    EXPECT_EQ(a.dialog.requests.back().filter, "Bild |*.jpg");
}

// Two 8 by 8 pictures are written to the temporary folder; choosing a.jpg as the first picture
// yields a show whose message counts two pictures.
TEST(MainWindow, theSlideShowDialogStartsInItsStartStateAndMakesAShow) {
    QTemporaryDir dir;
    App a(dir.path());
    for (const char* name : {"a.jpg", "b.jpg"}) {
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::darkBlue);
        ASSERT_TRUE(picture.save(dir.filePath(name)));
    }
    a.click("cmdPicTour");
    SlideShowWindow& w = *a.slideShow;
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("DiaShow erstellen"));
    const auto box = [&w](const char* name) { return w.findChild<QCheckBox*>(name); };
    EXPECT_TRUE(box("ChkILink")->isChecked());
    EXPECT_TRUE(box("ChkPath")->isChecked());
    EXPECT_FALSE(box("ChkFrame")->isChecked());
    // Checking ChkFrame must clear both ChkPath and ChkILink, which start checked.
    box("ChkFrame")->click();
    QApplication::processEvents();
    EXPECT_FALSE(box("ChkPath")->isChecked()) << "In Frame switches the page options off";
    EXPECT_FALSE(box("ChkILink")->isChecked());

    // a.dialog.answer is the path the next file request returns; the chosen picture must then
    // appear in txtFirstPic.
    a.dialog.answer = dir.filePath("a.jpg").toStdString();
    w.findChild<QPushButton*>("cmdSelFile")->click();
    QApplication::processEvents();
    EXPECT_EQ(w.findChild<QLineEdit*>("txtFirstPic")->text(), dir.filePath("a.jpg"));
    w.findChild<QPushButton*>("cmdGenShow")->click();
    QApplication::processEvents();
    EXPECT_TRUE(QFile::exists(dir.filePath("index_tour.html")));
    EXPECT_EQ(a.find<QTableView>("TourURLs")->model()->rowCount(), 3);
    ASSERT_FALSE(a.messages.shown.empty());
    // The message ends with the show's folder followed by a slash.
    EXPECT_EQ(a.messages.shown.back().text,
              "DiaShow(2) angelegt auf: " + dir.path().toStdString() + "/");
    w.grab().save(QStringLiteral(ROVANTA_ARTIFACTS "/slideshow_dialog.png"));
    w.findChild<QPushButton*>("cmdDiaShowLoad")->click();
    QApplication::processEvents();
    EXPECT_FALSE(w.isVisible());

    // The show plays in the browser: its frame and every picture load.
    EXPECT_EQ(frameScript(a, dir.filePath("index_tour.html"),
                          "[...document.images].map(i => i.naturalWidth).join(' ')", 1),
              "8");
}

// No App is built here; the dialog is constructed directly with the filter toolkitFilter makes
// from "*.htm?", as "..." would pass it.
TEST(MainWindow, theLocalPageDialogOffersHtmAndHtmlFilesAndSpeaksGerman) {
    QTemporaryDir dir;
    // Of the four files only a.htm and b.html may be listed; c.txt and d.htmlx must be filtered
    // out.
    for (const char* name : {"a.htm", "b.html", "c.txt", "d.htmlx"}) {
        writeFileAtomic(dir.filePath(name).toStdString(), "x");
    }
    // The dialog that "..." opens, with the filter it is given.
    QFileDialog dialog(nullptr, QString(), dir.path(),
                       QString::fromStdString(toolkitFilter("*.htm?")));
    // Only Qt's own dialog has child widgets that can be found by name; a native dialog would have
    // no "listView".
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    auto* list = dialog.findChild<QListView*>(QStringLiteral("listView"));
    ASSERT_NE(list, nullptr);
    QStringList shown;
    // The dialog's file model fills its list asynchronously, so the rows are read again until at
    // least two are there or five seconds pass; sorting makes the comparison independent of the
    // list's order.
    waitUntil(
        [&] {
            shown.clear();
            const QModelIndex root = list->rootIndex();
            for (int r = 0; r < list->model()->rowCount(root); ++r) {
                shown << list->model()->index(r, 0, root).data().toString();
            }
            shown.sort();
            return shown.size() >= 2;
        },
        5000);
    EXPECT_EQ(shown, (QStringList{"a.htm", "b.html"}));
    // Qt's own dialogs speak the window's German.
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    // Since no App exists in this test, the German texts show that the translation is in place for
    // the whole test process; "&" marks the shortcut letter.
    EXPECT_EQ(buttons->button(QDialogButtonBox::Open)->text(), QStringLiteral("&Öffnen"));
    EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Abbrechen"));
}
