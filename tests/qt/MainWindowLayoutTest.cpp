// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's layout: it fits small screens, shows every caption and
// control whole, and ends clean from every state.
#include "MainWindowTestApp.h"
#include "qt/windows/DialogTable.h"
#include "qt/windows/MainControls.h"
#include "qt/windows/OptionsWindow.h"
#include "qt/windows/SlideShowWindow.h"
#include "util/TextFile.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <algorithm>

using namespace rovanta;

TEST(MainWindow, theWindowFitsASmallWorkAreaAndItsPanelScrolls) {
    QTemporaryDir dir;
    App a(dir.path());
    // A laptop's or a 720p virtual machine's work area, less a title bar.
    a.window.resize(1024, 570);
    // The window system may apply the resize later, so the test waits up to two seconds for the
    // new height.
    waitUntil([&] { return a.window.height() <= 570; }, 2000);
    // If the minimum size hint were larger than the work area, the window could not shrink to 1024
    // by 570.
    EXPECT_LE(a.window.minimumSizeHint().width(), 1024);
    EXPECT_LE(a.window.minimumSizeHint().height(), 570);
    EXPECT_EQ(a.window.size(), QSize(1024, 570));
    // Every control of the panel stays reachable by scrolling.
    auto* scroll = a.window.findChild<QScrollArea*>("panelScroll");
    ASSERT_NE(scroll, nullptr);
    QWidget* generators = a.find<QPushButton>("cmdPicTour");
    // ensureWidgetVisible scrolls cmdPicTour into view; its centre, mapped into the viewport, must
    // then lie inside the viewport's rectangle.
    scroll->ensureWidgetVisible(generators);
    QApplication::processEvents();
    EXPECT_TRUE(scroll->viewport()->rect().contains(
        generators->mapTo(scroll->viewport(), generators->rect().center())));
}

// Under the sanitizers this is what shows a use after free or a leak when
// the program is left in the middle of something.
TEST(MainWindow, quittingFromEveryStateTheUserCanReachEndsClean) {
    QTemporaryDir dir;
    const QString page = dir.filePath("feld.html");
    // The page's autofocused input is the field the "step" state types into.
    writeFileAtomic(page.toStdString(), "<input id=f autofocus>");
    // Each state gets a fresh App that is destroyed at the end of its iteration, in the middle of
    // that state; SCOPED_TRACE names the state in any failure.
    for (const char* state : {"step", "options", "slideshow", "capture"}) {
        SCOPED_TRACE(state);
        App a(dir.path());
        if (std::string(state) == "step") {
            // One entry with ten characters to type; the wait makes sure the command queue is busy
            // before cmdExit arrives.
            a.controller->tour().lists().assign({{page.toStdString(), "0;0;abcdefghij", "?"}});
            a.click("Command4");
            ASSERT_TRUE(waitUntil([&] { return a.controller->queue().busy(); }, 8000));
        } else if (std::string(state) == "options") {
            a.click("cmdOpt");
        } else if (std::string(state) == "slideshow") {
            a.click("cmdPicTour");
        } else {
            a.click("cmdMausAn");
            // "[Aus]" confirms capture is on when the exit is clicked.
            EXPECT_EQ(a.find<QPushButton>("cmdMausAn")->text(), QStringLiteral("[Aus]"));
        }
        a.click("cmdExit");
        // cmdExit must ask the app to quit exactly once.
        EXPECT_EQ(a.app.quitRequests, 1);
    }
}

TEST(MainWindow, everyControlCarriesItsCaption) {
    QTemporaryDir dir;
    App a(dir.path());
    EXPECT_EQ(a.window.windowTitle(), QStringLiteral("Kelmio"));
    // Captions are compared whole, so "&" must stand before the same letter as here.
    const std::pair<const char*, const char*> captions[] = {{"cmdBack", "&Zurück"},
                                                            {"cmdForward", "&Vor"},
                                                            {"cmdRefresh", "&Refresh"},
                                                            {"cmdHome", "&Home"},
                                                            {"cmdStop", "&Stop"},
                                                            {"Command6", "laden"},
                                                            {"Command5", "speichern"},
                                                            {"cmdFileDlg", "..."},
                                                            {"cmdTB1", "Tour_1"},
                                                            {"cmdTB5", "Tour_5"},
                                                            {"Command4", "> Tour starten"},
                                                            {"cmdTStop", "[Halt]"},
                                                            {"Command2", "> URL zu Tour <"},
                                                            {"Command7", "Lösche Eintrag"},
                                                            {"Command3", "Lösche Tour"},
                                                            {"cmdNoEdit", "[no edit]"},
                                                            {"cmdBlIn", "[Enf_BL]"},
                                                            {"cmdEnter", "[Enter]"},
                                                            {"cmdTab", "[TAB]"},
                                                            {"cmdField", "Flx"},
                                                            {"cmdClearTxt", "C"},
                                                            {"cmdMausAn", "[An]"},
                                                            {"cmdGoTo", "[GoTo]"},
                                                            {"Command9", "Load"},
                                                            {"cmdOpt", "> Optionen <"},
                                                            {"txtInfo", "[Info]"},
                                                            {"cmdExit", "X"}};
    for (const auto& [name, caption] : captions) {
        QPushButton* b = a.find<QPushButton>(name);
        ASSERT_NE(b, nullptr) << name;
        EXPECT_EQ(b->text(), QString::fromUtf8(caption)) << name;
    }
    EXPECT_EQ(a.find<QCheckBox>("cmdEdit")->text(), QStringLiteral("Edit"));
    EXPECT_EQ(a.find<QCheckBox>("HoldURL")->toolTip(),
              QStringLiteral("Hält die bestehende URL im Browser!"));
    // cmdTStop starts disabled, before any tour runs.
    EXPECT_FALSE(a.find<QPushButton>("cmdTStop")->isEnabled());
    // Only the start of the version text is fixed.
    EXPECT_TRUE(a.find<QLineEdit>("txtVers")->text().startsWith("RodarAdav-Irozurido ["));
    EXPECT_EQ(a.find<QLabel>("lblMCntr")->text(), QStringLiteral("Capture Point OFF"));
    EXPECT_EQ(a.find<QGroupBox>("fraURL")->title(), QStringLiteral("1) URL:"));
    // The browse button must sit inside the URL group, not beside it.
    EXPECT_EQ(a.find<QPushButton>("cmdLBrowse")->parentWidget(), a.find<QGroupBox>("fraURL"));

    // Every control of the table is laid out once (a forgotten one would
    // stay a bare child of the window), runs what its trigger fires, and
    // says why when it bypasses the command queue.
    for (const Control& c : mainControls()) {
        // findChildren searches all descendants, so exactly one match means the name is unique in
        // the window.
        const auto matches = a.window.findChildren<QWidget*>(QString::fromUtf8(c.name));
        ASSERT_EQ(matches.size(), 1) << c.name;
        EXPECT_NE(matches.front()->parentWidget(), &a.window) << c.name;
        // A control has a run function exactly when it has a trigger.
        EXPECT_EQ(c.trigger == Trigger::None, c.run == nullptr) << c.name;
        // c.direct is dereferenced, so it must never be null; it is non-empty exactly for controls
        // routed directly.
        EXPECT_EQ(c.route == Route::Direct, *c.direct != '\0') << c.name;
        // A button's standard icon, looked up late, shows the style's picture.
        if (c.kind == ControlKind::Button && c.icon != QStyle::SP_CustomBase) {
            const QIcon shown = static_cast<QPushButton*>(matches.front())->icon();
            EXPECT_EQ(shown.pixmap(16).toImage(),
                      QApplication::style()->standardIcon(c.icon).pixmap(16).toImage())
                << c.name;
        }
    }
}

TEST(MainWindow, eachDialogLaysOutEveryControlOfItsTableOnce) {
    QTemporaryDir dir;
    App a(dir.path());
    const std::pair<QWidget*, std::span<const DialogControl>> dialogs[] = {
        {a.options, OptionsWindow::controls()}, {a.slideShow, SlideShowWindow::controls()}};
    for (const auto& [dialog, controls] : dialogs) {
        // The dialog's layouts are collected once; a control counts as laid out when one of them
        // holds it as an item.
        const auto layouts = dialog->findChildren<QLayout*>();
        for (const DialogControl& c : controls) {
            const auto matches = dialog->findChildren<QWidget*>(QString::fromUtf8(c.name));
            ASSERT_EQ(matches.size(), 1) << c.name;
            QWidget* w = matches.front();
            EXPECT_TRUE(std::any_of(layouts.begin(), layouts.end(),
                                    [w](QLayout* l) { return l->indexOf(w) >= 0; }))
                << c.name << " is not laid out";
            // Only buttons have their captions compared; for other controls the caption in the
            // table is not checked.
            if (auto* button = qobject_cast<QAbstractButton*>(w)) {
                EXPECT_EQ(button->text(), QString::fromUtf8(c.caption)) << c.name;
            }
            // Same rules as for the main window's table: run exactly with a trigger, a direct
            // reason exactly for directly routed controls.
            EXPECT_EQ(c.trigger == DialogTrigger::None, c.run == nullptr) << c.name;
            EXPECT_EQ(c.route == Route::Direct, *c.direct != '\0') << c.name;
        }
    }
}

TEST(MainWindow, clickingBackIntoTheMainWindowFromAnOpenDialogMakesItActive) {
    QTemporaryDir dir;
    App a(dir.path());
    const QString tour = dir.filePath("auto.txt");
    writeFileAtomic(tour.toStdString(), "1/1\r\n03\r\n");
    a.click("cmdOpt");
    // The dialog must be the active window before a file is chosen, or the test would not show the
    // offer waiting.
    ASSERT_TRUE(
        waitUntil([&] { return QGuiApplication::focusWindow() == a.options->windowHandle(); }));
    a.dialog.answer = tour.toStdString();
    // While the dialog is active, choosing the file must leave TourFile unchanged; the file is
    // offered once the main window becomes active.
    a.options->findChild<QPushButton*>("cmdSelAutoSt")->click();
    QApplication::processEvents();
    auto* tourFile = a.find<QLineEdit>("TourFile");
    EXPECT_NE(tourFile->text(), tour) << "offered only when the main window is active";

    a.window.activateWindow();
    ASSERT_TRUE(
        waitUntil([&] { return QGuiApplication::focusWindow() == a.window.windowHandle(); }));
    ASSERT_TRUE(waitUntil([&] { return tourFile->text() == tour; }, 3000));
    EXPECT_TRUE(a.options->isVisible()) << "the dialog stays open";

    // Offered once: back to the dialog and again into the main window.
    typeInto(tourFile, "andere.txt");
    a.options->activateWindow();
    ASSERT_TRUE(
        waitUntil([&] { return QGuiApplication::focusWindow() == a.options->windowHandle(); }));
    a.window.activateWindow();
    ASSERT_TRUE(
        waitUntil([&] { return QGuiApplication::focusWindow() == a.window.windowHandle(); }));
    // A fixed 200 ms run of the event loop gives a late offer the time it would need to show.
    waitUntil([] { return false; }, 200);
    EXPECT_EQ(tourFile->text(), "andere.txt");
}

TEST(MainWindow, theTourTableShowsItsColumnsWhole) {
    QTemporaryDir dir;
    App a(dir.path());
    a.window.resize(1280, 1024);
    auto* table = a.find<QTableView>("TourURLs");
    QApplication::processEvents();
    // At 1280 by 1024 an empty table fits without a horizontal scroll bar.
    EXPECT_FALSE(table->horizontalScrollBar()->isVisible()) << "an empty table fits";
    const std::string hint = "Anmelden";
    const std::string longHint(200, 'x');
    // One short hint and one of 200 characters, to see that the long one does not push the other
    // columns out.
    a.controller->tour().lists().assign(
        {{dir.filePath("formular.html").toStdString(), "412;380;~T~E", hint},
         {"b.html", "0;0;", longHint}});
    // A 100 ms run of the event loop lets the table fit its columns to the new rows.
    waitUntil([] { return false; }, 100);
    const QFontMetrics metrics(table->font());
    EXPECT_GE(table->columnWidth(1), metrics.horizontalAdvance("412;380;~T~E"));
    EXPECT_GT(table->columnWidth(2), metrics.horizontalAdvance(QString::fromStdString(hint)));
    // The address column keeps at least two fifths of the viewport: with a viewport 1000 pixels
    // wide, at least 400.
    EXPECT_GE(table->columnWidth(0), table->viewport()->width() * 2 / 5)
        << "a long hint leaves the address its room";
    EXPECT_FALSE(table->horizontalScrollBar()->isVisible());
    // A hint cut short in its column stays whole in its tooltip: all 200 characters.
    EXPECT_EQ(table->model()->index(1, 2).data(Qt::ToolTipRole).toString().size(), 200);
    EXPECT_EQ(table->model()->index(0, 0).data(Qt::ToolTipRole).toString(),
              dir.filePath("formular.html"));
}

TEST(MainWindow, everyCaptionIsWholeAtTheFirstAndTheSmallestSize) {
    QTemporaryDir dir;
    App a(dir.path());
    // Checked at 1280 by 1024 and at the minimum size hint, which is read once when the loop
    // starts.
    for (const QSize size : {QSize(1280, 1024), a.window.minimumSizeHint()}) {
        a.window.resize(size);
        waitUntil([] { return false; }, 200);
        for (QAbstractButton* button : a.window.findChildren<QAbstractButton*>()) {
            // Hidden buttons and buttons without text have no caption that could be cut.
            if (!button->isVisible() || button->text().isEmpty()) {
                continue;
            }
            // A check box needs its indicator beside the text, a push
            // button its frame around it.
            const int room = qobject_cast<QCheckBox*>(button) != nullptr
                                 ? button->sizeHint().width()
                                 : button->fontMetrics().horizontalAdvance(button->text()) + 8;
            EXPECT_GE(button->width(), room) << button->objectName().toStdString() << " at "
                                             << size.width() << "x" << size.height();
        }
    }
}
