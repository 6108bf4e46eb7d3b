// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/windows/MainWindow.h"

#include "Fakes.h"
#include "WaitUntil.h"
#include "app/MainController.h"
#include "qt/Shell.h"
#include "qt/input/CaptureOverlay.h"
#include "qt/web/WebEngineBrowser.h"
#include "qt/windows/DialogTable.h"
#include "qt/windows/MainControls.h"
#include "qt/windows/OptionsWindow.h"
#include "qt/windows/SlideShowWindow.h"
#include "util/DialogFilter.h"
#include "util/TextFile.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>

using namespace rovanta;

#ifndef ROVANTA_ARTIFACTS
// Folder where the options and slideshow tests save their screenshots; the current directory
// unless the build defines it.
#define ROVANTA_ARTIFACTS "."
#endif

namespace {

// The real main window on the real browser and clock, built as the program
// builds it; messages, dialogs and fetches are recording fakes so nothing
// modal blocks the test.
struct App {
    // Shell gets the five fakes and two empty arguments, and startup paths that all lie in
    // startDir; the body then waits for the browser to report a complete load without checking
    // whether that wait succeeded.
    explicit App(const QString& startDir)
        : shell({&messages, &dialog, &internet, &app, &trusted, {}, {}},
                rovanta::StartupPaths{startDir.toStdString(),
                                      (startDir + "/start.html").toStdString(),
                                      (startDir + "/none.txt").toStdString()}),
          window(shell.window()), controller(&shell.controller()) {
        // Pointers to windows the shell owns, taken once the shell is built.
        options = &shell.options();
        slideShow = &shell.slideShow();
        services = &shell.input();
        // 1280×1000 leaves room for the whole panel in most tests; the small-area test resizes it.
        window.resize(1280, 1000);
        window.show();
        waitUntil([&] { return window.browser().readyState() == Browser::kComplete; });
    }
    // Runs before any member is destroyed, while shell still exists; it sets the lookup's current
    // folder back to "/", which the frame-site test points at its temporary folder.
    ~App() { shell.lookup().setCurrentFolder("/"); }

    // Searches the whole tree below the window by object name and gives nullptr when no child
    // matches, which click guards against.
    template <typename T> T* find(const char* name) {
        return window.findChild<T*>(QString::fromUtf8(name));
    }
    void click(const char* name) {
        QPushButton* b = find<QPushButton>(name);
        // A fatal assertion in a void helper returns from click only, so the test goes on after a
        // missing button has been reported.
        ASSERT_NE(b, nullptr) << name;
        b->click();
        // Lets the slots and events the click queued run before the test reads the window.
        QApplication::processEvents();
    }

    // The fakes are declared before shell, so they are built before it and destroyed after it, and
    // outlive the Shell that was given their addresses.
    rovanta::testing::FakeMessageBox messages;
    rovanta::testing::FakeFileDialog dialog;
    rovanta::testing::FakeInternetTransfer internet;
    rovanta::testing::FakeAppControl app;
    rovanta::testing::FakeTrustedTours trusted;
    // window and controller follow shell in declaration order, so the shell is fully built when
    // their initializers call it.
    Shell shell;
    MainWindow& window;
    MainController* controller;
    // Set in the constructor's body and null only until then.
    OptionsWindow* options = nullptr;
    SlideShowWindow* slideShow = nullptr;
    InputInjector* services = nullptr;
};

} // namespace

TEST(MainWindow, theWindowFitsASmallWorkAreaAndItsPanelScrolls) {
    QTemporaryDir dir;
    App a(dir.path());
    // A laptop's or a 720p virtual machine's work area, less a title bar.
    a.window.resize(1024, 570);
    // The resize can take effect later through the window system, so this waits up to 2 s for it.
    waitUntil([&] { return a.window.height() <= 570; }, 2000);
    // The minimum size hint must fit 1024×570, or the window could not get as small as that.
    EXPECT_LE(a.window.minimumSizeHint().width(), 1024);
    EXPECT_LE(a.window.minimumSizeHint().height(), 570);
    EXPECT_EQ(a.window.size(), QSize(1024, 570));
    // Every control of the panel stays reachable by scrolling.
    auto* scroll = a.window.findChild<QScrollArea*>("panelScroll");
    ASSERT_NE(scroll, nullptr);
    // cmdPicTour is the control checked: scrolling to it must bring its centre into the viewport.
    QWidget* generators = a.find<QPushButton>("cmdPicTour");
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
    writeFileAtomic(page.toStdString(), "<input id=f autofocus>");
    // A fresh App for each state; the end of the loop body destroys it while that state is still
    // going, which is the case the sanitizers watch.
    for (const char* state : {"step", "options", "slideshow", "capture"}) {
        SCOPED_TRACE(state);
        App a(dir.path());
        if (std::string(state) == "step") {
            a.controller->tour().lists().assign({{page.toStdString(), "0;0;abcdefghij", "?"}});
            a.click("Command4");
            // "step": a typing step is in the command queue.
            ASSERT_TRUE(waitUntil([&] { return a.controller->queue().busy(); }, 8000));
        } else if (std::string(state) == "options") {
            a.click("cmdOpt");
        } else if (std::string(state) == "slideshow") {
            a.click("cmdPicTour");
        } else {
            a.click("cmdMausAn");
            // "[Aus]" is the capture button's caption while capturing.
            EXPECT_EQ(a.find<QPushButton>("cmdMausAn")->text(), QStringLiteral("[Aus]"));
        }
        a.click("cmdExit");
        // The fake counts quit requests; each App is new, so every state must give exactly one.
        EXPECT_EQ(a.app.quitRequests, 1);
    }
}

TEST(MainWindow, everyControlCarriesItsCaption) {
    QTemporaryDir dir;
    App a(dir.path());
    EXPECT_EQ(a.window.windowTitle(), QStringLiteral("Kelmio"));
    // "&" marks the mnemonic letter Qt underlines and is part of text().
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
    // Halt stays disabled while no tour plays.
    EXPECT_FALSE(a.find<QPushButton>("cmdTStop")->isEnabled());
    EXPECT_TRUE(a.find<QLineEdit>("txtVers")->text().startsWith("RodarAdav-Irozurido ["));
    EXPECT_EQ(a.find<QLabel>("lblMCntr")->text(), QStringLiteral("Capture Point OFF"));
    EXPECT_EQ(a.find<QGroupBox>("fraURL")->title(), QStringLiteral("1) URL:"));
    // cmdLBrowse sits inside the URL group box, not elsewhere in the panel.
    EXPECT_EQ(a.find<QPushButton>("cmdLBrowse")->parentWidget(), a.find<QGroupBox>("fraURL"));

    // Every control of the table is laid out once (a forgotten one would
    // stay a bare child of the window), runs what its trigger fires, and
    // says why when it bypasses the command queue.
    for (const Control& c : mainControls()) {
        // findChildren searches the whole tree, so one match means the name is unique.
        const auto matches = a.window.findChildren<QWidget*>(QString::fromUtf8(c.name));
        ASSERT_EQ(matches.size(), 1) << c.name;
        // A control still parented to the window itself was never placed in the panel's layout.
        EXPECT_NE(matches.front()->parentWidget(), &a.window) << c.name;
        // A control has a run function exactly when it has a trigger.
        EXPECT_EQ(c.trigger == Trigger::None, c.run == nullptr) << c.name;
        // direct holds the reason for bypassing the queue; it is non-empty exactly when the route
        // is Direct.
        EXPECT_EQ(c.route == Route::Direct, *c.direct != '\0') << c.name;
        // A button's standard icon, looked up late, shows the style's picture.
        if (c.kind == ControlKind::Button && c.icon != QStyle::SP_CustomBase) {
            const QIcon shown = static_cast<QPushButton*>(matches.front())->icon();
            // The icons are compared as 16-pixel images.
            EXPECT_EQ(shown.pixmap(16).toImage(),
                      QApplication::style()->standardIcon(c.icon).pixmap(16).toImage())
                << c.name;
        }
    }
}

// The same table checks for the options and slideshow windows, each against its own control table.
TEST(MainWindow, eachDialogLaysOutEveryControlOfItsTableOnce) {
    QTemporaryDir dir;
    App a(dir.path());
    const std::pair<QWidget*, std::span<const DialogControl>> dialogs[] = {
        {a.options, OptionsWindow::controls()}, {a.slideShow, SlideShowWindow::controls()}};
    for (const auto& [dialog, controls] : dialogs) {
        // Every layout below the dialog, gathered once per dialog.
        const auto layouts = dialog->findChildren<QLayout*>();
        for (const DialogControl& c : controls) {
            const auto matches = dialog->findChildren<QWidget*>(QString::fromUtf8(c.name));
            ASSERT_EQ(matches.size(), 1) << c.name;
            QWidget* w = matches.front();
            // indexOf finds only widgets placed directly in that layout, so every control must sit
            // in one of them.
            EXPECT_TRUE(std::any_of(layouts.begin(), layouts.end(),
                                    [w](QLayout* l) { return l->indexOf(w) >= 0; }))
                << c.name << " is not laid out";
            // Only buttons carry a caption to compare.
            if (auto* button = qobject_cast<QAbstractButton*>(w)) {
                EXPECT_EQ(button->text(), QString::fromUtf8(c.caption)) << c.name;
            }
            EXPECT_EQ(c.trigger == DialogTrigger::None, c.run == nullptr) << c.name;
            EXPECT_EQ(c.route == Route::Direct, *c.direct != '\0') << c.name;
        }
    }
}

TEST(MainWindow, recordingAnEntryAndSavingTheTour) {
    QTemporaryDir dir;
    App a(dir.path());
    const QString page = dir.filePath("seite.html");
    writeFileAtomic(page.toStdString(), "<html><body><h1>Seite</h1></body></html>");
    // The address is typed and Return pressed, as a user enters it.
    a.find<QLineEdit>("txtURL")->setText(page);
    QTest::keyClick(a.find<QLineEdit>("txtURL"), Qt::Key_Return);
    // Waits until the box, the ready state and the browser's location all show seite.html.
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
    // The cursor is put at the same point the overlay is clicked at below.
    a.services->setCursorPos({view.mapToGlobal(local).x(), view.mapToGlobal(local).y()});
    CaptureOverlay& overlay = a.window.browser().overlay();
    // While capturing, the overlay covers the browser and takes the click.
    ASSERT_TRUE(overlay.isVisible());
    QTest::mouseClick(&overlay, Qt::LeftButton, {}, overlay.mapFromGlobal(view.mapToGlobal(local)));
    ASSERT_TRUE(waitUntil([&] { return a.find<QLabel>("lblPos")->text() != "P:"; }, 3000));
    const QPoint client = view.mapTo(&a.window, local);
    // The label gives the point in window coordinates with 20 added to y: a point at (310, 260) in
    // the window shows "P: 310/280".
    EXPECT_EQ(a.find<QLabel>("lblPos")->text(),
              QStringLiteral("P: %1/%2").arg(client.x()).arg(client.y() + 20));
    // Capture off again.
    a.click("cmdMausAn");

    // The action text and the hint, then add and save.
    a.click("cmdEnter");
    // [Enter] writes ~E into the action box.
    EXPECT_EQ(a.find<QLineEdit>("txtKeyPressed")->text(), QStringLiteral("~E"));
    QTest::keyClicks(a.find<QLineEdit>("txtHnw"), "x");
    // setText does not emit textEdited, so the test emits it itself to reach the handler a typed
    // edit reaches.
    a.find<QLineEdit>("txtHnw")->setText("Hinweis");
    emit a.find<QLineEdit>("txtHnw")->textEdited("Hinweis");
    // Command2 adds one row to the table and empties the action box.
    a.click("Command2");
    EXPECT_EQ(a.find<QTableView>("TourURLs")->model()->rowCount(), 1);
    EXPECT_EQ(a.find<QLineEdit>("txtKeyPressed")->text(), QString());
    a.find<QLineEdit>("TourFile")->setText("aufnahme.txt");
    emit a.find<QLineEdit>("TourFile")->textEdited("aufnahme.txt");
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

TEST(MainWindow, theOptionsWindowIsModelessAndSwapsItsBoxes) {
    QTemporaryDir dir;
    App a(dir.path());
    // The options window exists from the start but stays hidden until cmdOpt.
    EXPECT_FALSE(a.options->isVisible()) << "created hidden";
    a.click("cmdOpt");
    EXPECT_TRUE(a.options->isVisible());
    EXPECT_EQ(a.options->windowTitle(), QStringLiteral("Einstellungen"));
    auto* pfad = a.options->findChild<QLineEdit*>("txtPfad");
    auto* url = a.options->findChild<QLineEdit*>("txtURL");
    // At first the path box is shown and the URL box hidden; DataWeb swaps them.
    EXPECT_TRUE(pfad->isVisible());
    EXPECT_FALSE(url->isVisible());
    a.options->findChild<QAbstractButton*>("DataWeb")->click();
    QApplication::processEvents();
    EXPECT_FALSE(pfad->isVisible());
    EXPECT_TRUE(url->isVisible());
    // The two boxes share x and width, so the swap shows one in the other's place.
    EXPECT_EQ(pfad->x(), url->x()) << "the two boxes share one spot";
    EXPECT_EQ(pfad->width(), url->width());
    a.options->grab().save(QStringLiteral(ROVANTA_ARTIFACTS "/options_dialog.png"));
    // Closing through cmdClose hides the window and writes Rovanta.cfg into the start folder.
    a.options->findChild<QPushButton*>("cmdClose")->click();
    QApplication::processEvents();
    EXPECT_FALSE(a.options->isVisible());
    EXPECT_TRUE(QFile::exists(dir.filePath("Rovanta.cfg")));
    // "[sichern]" with "Web": a web tour can be loaded, not edited or saved.
    EXPECT_EQ(a.find<QLineEdit>("TourFile")->text(), url->text());
    // With a web tour, adding, deleting a tour, saving and deleting an entry are all disabled.
    for (const char* name : {"Command2", "Command3", "Command5", "Command7"}) {
        EXPECT_FALSE(a.find<QPushButton>(name)->isEnabled()) << name;
    }
    // Loading ("laden") stays enabled.
    EXPECT_TRUE(a.find<QPushButton>("Command6")->isEnabled());
    a.click("cmdOpt");
    a.options->findChild<QAbstractButton*>("DataLok")->click();
    a.options->findChild<QPushButton*>("cmdClose")->click();
    QApplication::processEvents();
    // Back on DataLok, TourFile takes the path box's text and every edit button is enabled again.
    EXPECT_EQ(a.find<QLineEdit>("TourFile")->text(), pfad->text());
    for (const char* name : {"Command2", "Command3", "Command5", "Command6", "Command7"}) {
        EXPECT_TRUE(a.find<QPushButton>(name)->isEnabled()) << name;
    }
}

// Opens the local page in the browser and returns what the script gives
// once the page and its frames have loaded.
std::string pageScript(App& a, const QString& page, const char* script) {
    // The load runs as a controller command, as a typed address does.
    a.controller->command([&] { a.controller->urlEntered(page.toStdString()); });
    QWebEngineView& view = a.window.browser().view();
    // This wait's result is not checked; the script runs afterwards either way.
    waitUntil([&] {
        return a.window.browser().locationUrl() ==
                   QUrl::fromLocalFile(page).toString().toStdString() &&
               a.window.browser().readyState() == Browser::kComplete;
    });
    // "?" means no answer has come yet; the callback replaces it.
    std::string result = "?";
    std::string last;
    // String(...) turns each answer into a string, and a thrown error comes back as "error: ..."
    // instead of no answer.
    const QString wrapped = QStringLiteral("(function(){try{return String(%1)}catch(e){return "
                                           "'error: '+e}})()")
                                .arg(QString::fromUtf8(script));
    // At most 50 attempts, each waiting up to 2 s for the callback; the loop ends as soon as an
    // answer is neither "?" nor empty.
    for (int attempt = 0; attempt < 50 && (result == "?" || result.empty()); ++attempt) {
        result = "?";
        view.page()->runJavaScript(wrapped,
                                   [&](const QVariant& v) { result = v.toString().toStdString(); });
        waitUntil([&] { return result != "?"; }, 2000);
        // An empty answer, an error, or one holding " 0" (such as the width list "8 0" while a
        // picture is still loading) counts as not ready: pause 100 ms, keep it as last and try
        // again.
        if (result.empty() || result.find("error") == 0 || result.find(" 0") != std::string::npos) {
            waitUntil([] { return false; }, 100); // frames and pictures still loading
            last = result;
            result = "?";
        }
    }
    // If no attempt settled, the last not-ready answer is returned, so a failing check prints what
    // the page last gave.
    return result == "?" ? last : result;
}

// Opens the local page and returns what the expression gives in each of its
// frames once they have loaded, joined by "|". Each local page is an origin
// of its own, so a script in every frame posts its answer to the top page;
// a frame sent "klick" follows its last link.
std::string frameScript(App& a, const QString& page, const char* expression, int frames) {
    // Injected at document creation into the top page and every sub-frame, in the page's own
    // world, so it shares the page's window and listeners.
    QWebEngineScript report;
    report.setInjectionPoint(QWebEngineScript::DocumentCreation);
    report.setRunsOnSubFrames(true);
    report.setWorldId(QWebEngineScript::MainWorld);
    // In the top page, reports collects every message; in a frame, the expression's value is
    // posted to the top on load, and a "klick" message makes that frame click its last link.
    report.setSourceCode(
        QStringLiteral("if (window === top) { window.reports = [];"
                       " addEventListener('message', e => reports.push(String(e.data))); }"
                       "else { addEventListener('load', () => top.postMessage(String(%1), '*'));"
                       " addEventListener('message', e => e.data === 'klick' &&"
                       " document.links[document.links.length - 1].click()); }")
            .arg(QString::fromUtf8(expression)));
    // The script stays in the page's collection, so it runs again on every later load in the view.
    a.window.browser().view().page()->scripts().insert(report);
    // For frames 2 the expression is "reports.length >= 2 ? reports.join('|') : ''", which stays
    // empty, and so is retried by pageScript, until two frames have reported.
    const std::string all =
        "reports.length >= " + std::to_string(frames) + " ? reports.join('|') : ''";
    return pageScript(a, page, all.c_str());
}

TEST(MainWindow, aFrameSitePlaysWithItsFrames) {
    QTemporaryDir dir;
    App a(dir.path());
    for (const char* name : {"a.html", "b.html"}) {
        writeFileAtomic(dir.filePath(name).toStdString(), std::string("<p>Seite ") + name + "</p>");
    }
    // Two rows, a.html and b.html, with no keys to type.
    a.controller->tour().lists().assign({{dir.filePath("a.html").toStdString(), "0;0", "A"},
                                         {dir.filePath("b.html").toStdString(), "0;0", "B"}});
    // cmdFrame writes the frame site into the current folder, here the test's folder.
    a.shell.lookup().setCurrentFolder(dir.path().toStdString());
    a.click("cmdFrame");
    ASSERT_TRUE(QFile::exists(dir.filePath("frame_tour.html")));
    const std::string frames =
        frameScript(a, dir.filePath("frame_tour.html"), "document.body.innerText", 2);
    EXPECT_NE(frames.find("Seite a.html"), std::string::npos) << frames;
    EXPECT_NE(frames.find("Wählen Sie"), std::string::npos) << "the navigation frame: " << frames;
    // The navigation's link opens its page in the other frame.
    EXPECT_EQ(pageScript(a, dir.filePath("frame_tour.html"),
                         "(frames[0].postMessage('klick', '*'),"
                         " reports.some(r => r.includes('Seite b.html')) ? 'b' : '')"),
              "b");
    // The address box follows the frame's document, so the entry can be recorded.
    auto* address = a.find<QLineEdit>("txtURL");
    const QString framed = QUrl::fromLocalFile(dir.filePath("b.html")).toString();
    auto* status = a.find<QLabel>("lblStatus");
    // Up to 5 s for the address box to show the framed document's URL and the status to say
    // "Loaded".
    EXPECT_TRUE(
        waitUntil([&] { return address->text() == framed && status->text() == "Loaded"; }, 5000))
        << address->text().toStdString() << " " << status->text().toStdString();
    EXPECT_EQ(a.window.browser().readyState(), Browser::kComplete);
    // "Frame anlegen" selected the frame site's own row: the entry replaces it.
    const int row = a.controller->tour().lists().selectedUrl();
    ASSERT_GE(row, 0);
    a.click("Command2");
    // The row now holds b.html's address in place of the frame site.
    EXPECT_EQ(a.controller->tour().lists().url(row), framed.toStdString());
}

// The second row differs from the first only by "#teil2", so the browser stays on the same
// document; the tour must still move on and end.
TEST(MainWindow, anEntryThatOnlyChangesTheFragmentIsReadyAtOnce) {
    QTemporaryDir dir;
    App a(dir.path());
    const QString page = dir.filePath("lang.html");
    writeFileAtomic(page.toStdString(),
                    "<h1>Teil 1</h1><div style='height:3000px'></div><h2 id=teil2>Teil 2</h2>");
    const std::string file = QUrl::fromLocalFile(page).toString().toStdString();
    a.controller->tour().lists().assign(
        {{file, "0;0;", "eins"}, {file + "#teil2", "0;0;", "zwei"}});
    // Sets the interval through the player rather than through the box.
    a.controller->player().intervalChanged("1");
    a.click("Command4");
    // On failure the message names the row the tour stopped at.
    ASSERT_TRUE(waitUntil([&] { return !a.messages.shown.empty(); }, 8000))
        << "the tour hangs at row " << a.controller->tour().table().pos();
    EXPECT_EQ(a.messages.shown[0].text, "> TOUR BEENDET! <");
}

TEST(MainWindow, theSlideShowFormatIsTakenWhenItsBoxLosesTheFocusAndAClosedDialogStartsAfresh) {
    QTemporaryDir dir;
    App a(dir.path());
    a.window.show();
    a.click("cmdPicTour");
    SlideShowWindow& w = *a.slideShow;
    // Makes the slideshow window active so the focus moves below happen inside it.
    QApplication::setActiveWindow(&w);
    auto* format = w.findChild<QComboBox*>("txtForm");
    format->setFocus();
    QApplication::processEvents();
    format->setCurrentText(QStringLiteral("*.gif"));
    // The format box loses the focus here, which is when its text is taken.
    w.findChild<QLineEdit*>("txtFirstPic")->setFocus(); // the format box loses the focus
    QApplication::processEvents();
    // The fake dialog records each request; its filter shows which format was taken.
    w.findChild<QPushButton*>("cmdSelFile")->click();
    QApplication::processEvents();
    ASSERT_FALSE(a.dialog.requests.empty());
    EXPECT_EQ(a.dialog.requests.back().filter, "Bild |*.gif");

    // Hidden by "[schließen]", it keeps its settings; closed by its frame, it
    // starts in its start state.
    w.findChild<QCheckBox*>("ChkFrame")->click();
    // Hidden through cmdDiaShowLoad, the window keeps ChkFrame and the format when shown again.
    w.findChild<QPushButton*>("cmdDiaShowLoad")->click();
    QApplication::processEvents();
    a.click("cmdPicTour");
    EXPECT_TRUE(w.findChild<QCheckBox*>("ChkFrame")->isChecked());
    EXPECT_EQ(format->currentText(), QStringLiteral("*.gif"));
    // close() closes it as its frame does; shown again, it is back in its start state with
    // ChkFrame off, ChkPath on and "*.jpg".
    w.close();
    QApplication::processEvents();
    a.click("cmdPicTour");
    QApplication::processEvents();
    EXPECT_FALSE(w.findChild<QCheckBox*>("ChkFrame")->isChecked());
    EXPECT_TRUE(w.findChild<QCheckBox*>("ChkPath")->isChecked());
    EXPECT_EQ(format->currentText(), QStringLiteral("*.jpg"));
    a.dialog.requests.clear();
    w.findChild<QPushButton*>("cmdSelFile")->click();
    QApplication::processEvents();
    ASSERT_FALSE(a.dialog.requests.empty());
    // The file dialog asks for "*.jpg" again.
    EXPECT_EQ(a.dialog.requests.back().filter, "Bild |*.jpg");
}

TEST(MainWindow, theSlideShowDialogStartsInItsStartStateAndMakesAShow) {
    QTemporaryDir dir;
    App a(dir.path());
    for (const char* name : {"a.jpg", "b.jpg"}) {
        // Two 8×8 pictures, saved as JPEG after their file extension.
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::darkBlue);
        ASSERT_TRUE(picture.save(dir.filePath(name)));
    }
    a.click("cmdPicTour");
    SlideShowWindow& w = *a.slideShow;
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("DiaShow erstellen"));
    const auto box = [&w](const char* name) { return w.findChild<QCheckBox*>(name); };
    // Start state: ChkILink and ChkPath on, ChkFrame off.
    EXPECT_TRUE(box("ChkILink")->isChecked());
    EXPECT_TRUE(box("ChkPath")->isChecked());
    EXPECT_FALSE(box("ChkFrame")->isChecked());
    // Turning ChkFrame on switches ChkPath and ChkILink off.
    box("ChkFrame")->click();
    QApplication::processEvents();
    EXPECT_FALSE(box("ChkPath")->isChecked()) << "In Frame switches the page options off";
    EXPECT_FALSE(box("ChkILink")->isChecked());

    // The fake dialog will answer with a.jpg.
    a.dialog.answer = dir.filePath("a.jpg").toStdString();
    w.findChild<QPushButton*>("cmdSelFile")->click();
    QApplication::processEvents();
    EXPECT_EQ(w.findChild<QLineEdit*>("txtFirstPic")->text(), dir.filePath("a.jpg"));
    // cmdGenShow writes index_tour.html into the pictures' folder, gives the tour table 3 rows and
    // reports the 2 pictures it found.
    w.findChild<QPushButton*>("cmdGenShow")->click();
    QApplication::processEvents();
    EXPECT_TRUE(QFile::exists(dir.filePath("index_tour.html")));
    EXPECT_EQ(a.find<QTableView>("TourURLs")->model()->rowCount(), 3);
    ASSERT_FALSE(a.messages.shown.empty());
    EXPECT_EQ(a.messages.shown.back().text,
              "DiaShow(2) angelegt auf: " + dir.path().toStdString() + "/");
    w.grab().save(QStringLiteral(ROVANTA_ARTIFACTS "/slideshow_dialog.png"));
    // cmdDiaShowLoad hides the dialog.
    w.findChild<QPushButton*>("cmdDiaShowLoad")->click();
    QApplication::processEvents();
    EXPECT_FALSE(w.isVisible());

    // The show plays in the browser: its frame and every picture load.
    EXPECT_EQ(frameScript(a, dir.filePath("index_tour.html"),
                          "[...document.images].map(i => i.naturalWidth).join(' ')", 1),
              "8");
}

namespace {

// Replaces the text of a box as a user does: select all, type.
void typeInto(QLineEdit* edit, const QString& text) {
    // Select all and Backspace empty the box through key events, then each character is typed, so
    // the box emits its edit signals as it does for a user.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

// Clicks a row of the tour table.
void clickRow(QTableView* table, int row) {
    // Clicks the centre of the row's first cell.
    const QRect cell = table->visualRect(table->model()->index(row, 0));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    QApplication::processEvents();
}

QString hintOf(QTableView* table, int row) {
    // Column 2 holds the hint.
    return table->model()->index(row, 2).data().toString();
}

} // namespace

TEST(MainWindow, replacingAndDeletingTheSelectedRowThenAddingAppends) {
    QTemporaryDir dir;
    App a(dir.path());
    auto* table = a.find<QTableView>("TourURLs");
    auto* hint = a.find<QLineEdit>("txtHnw");
    // Four entries A–D, each added by Command2 from its typed address and hint.
    for (const char* name : {"a", "b", "c", "d"}) {
        writeFileAtomic(dir.filePath(QString(name) + ".html").toStdString(), "<p>x</p>");
        typeInto(a.find<QLineEdit>("txtURL"), QString(name) + ".html");
        typeInto(hint, QString(name).toUpper());
        a.click("Command2");
    }
    ASSERT_EQ(table->model()->rowCount(), 4);

    clickRow(table, 1);
    // Clicking row 1 loads its hint into the editor and ticks cmdEdit.
    ASSERT_TRUE(waitUntil([&] { return hint->text() == "B"; }, 3000));
    EXPECT_TRUE(a.find<QCheckBox>("cmdEdit")->isChecked());
    typeInto(hint, "B2");
    a.click("Command2"); // replaces the selected entry
    EXPECT_EQ(table->model()->rowCount(), 4);
    EXPECT_EQ(hintOf(table, 1), "B2");

    // The row is still selected after the replace, so the delete acts on it.
    ASSERT_EQ(table->selectionModel()->selectedRows().value(0).row(), 1) << "still selected";
    a.click("Command7");                  // "Lösche Eintrag"
    waitUntil([] { return false; }, 300); // let any late selection arrive
    EXPECT_EQ(table->model()->rowCount(), 3);
    // After the delete, no row is selected and selectedUrl is -1.
    EXPECT_TRUE(table->selectionModel()->selectedRows().isEmpty());
    EXPECT_EQ(a.controller->tour().lists().selectedUrl(), -1);
    EXPECT_EQ(hint->text(), QString()) << "no neighbour was loaded into the editor";

    typeInto(a.find<QLineEdit>("txtURL"), "e.html");
    typeInto(hint, "E");
    a.click("Command2");
    // With no selection Command2 appends, giving A, C, D, E.
    ASSERT_EQ(table->model()->rowCount(), 4) << "appended, nothing overwritten";
    EXPECT_EQ(hintOf(table, 0), "A");
    EXPECT_EQ(hintOf(table, 1), "C");
    EXPECT_EQ(hintOf(table, 2), "D");
    EXPECT_EQ(hintOf(table, 3), "E");
}

TEST(MainWindow, aTourOfAFolderOfHtmlFilesPlaysEachPage) {
    QTemporaryDir dir;
    // One .html page and one .htm page; both must become rows.
    writeFileAtomic(dir.filePath("eins.html").toStdString(), "<title>eins</title>");
    writeFileAtomic(dir.filePath("zwei.htm").toStdString(), "<title>zwei</title>");
    App a(dir.path());
    QStringList titles;
    QObject::connect(&a.window.browser().view(), &QWebEngineView::titleChanged,
                     [&titles](const QString& title) { titles.append(title); });
    // The fake dialog answers with one file of the folder; cmdLHTM makes a row for each of the two
    // pages.
    a.dialog.answer = dir.filePath("eins.html").toStdString();
    a.click("cmdLHTM");
    ASSERT_EQ(a.find<QTableView>("TourURLs")->model()->rowCount(), 2);
    // Cleared so the first message shown afterwards is the tour's end.
    a.messages.shown.clear();
    typeInto(a.find<QLineEdit>("Invervall"), "1");
    a.click("Command4");
    ASSERT_TRUE(waitUntil([&] { return !a.messages.shown.empty(); }, 20'000));
    EXPECT_EQ(a.messages.shown[0].text, "> TOUR BEENDET! <");
    // Both pages' titles must have been seen in the view.
    EXPECT_TRUE(titles.contains("eins") && titles.contains("zwei"))
        << titles.join(' ').toStdString();
}

// With "1" in the interval box, ticks come each second while the first row's 15 letters are still
// being typed.
TEST(MainWindow, haltDuringATypingStepFreezesTheTourUntilResumed) {
    QTemporaryDir dir;
    App a(dir.path());
    const QString page = dir.filePath("feld.html");
    writeFileAtomic(page.toStdString(), "<input id=f autofocus>");
    a.controller->tour().lists().assign({{page.toStdString(), "0;0;abcdefghijklmno", "eins"},
                                         {"=", "0;0;pqrstuvwxyzabcd", "zwei"}});
    typeInto(a.find<QLineEdit>("Invervall"), "1");
    a.click("Command4");
    auto* halt = a.find<QPushButton>("cmdTStop");
    // The first step types for 1.5 s; the next tick falls due meanwhile.
    ASSERT_TRUE(waitUntil([&] { return a.controller->queue().busy() && halt->isEnabled(); }, 8000));
    halt->click();
    ASSERT_TRUE(waitUntil([&] { return halt->text() == "[ gestoppt !]"; }, 5000));
    // A condition that never holds: 2.5 s pass, room for two more ticks had the tour not been
    // halted.
    waitUntil([] { return false; }, 2500);
    // Only row one has played; its hint stays in the box and no message has been shown.
    EXPECT_EQ(a.controller->tour().table().pos(), 1) << "no further step while halted";
    EXPECT_EQ(a.find<QLineEdit>("txtHnw")->text(), "eins");
    EXPECT_TRUE(a.messages.shown.empty());

    // Clicking again resumes: the caption goes back at once and the tour goes on to its end.
    halt->click();
    EXPECT_EQ(halt->text(), QStringLiteral("[Halt]"));
    ASSERT_TRUE(waitUntil([&] { return !a.messages.shown.empty(); }, 10'000));
    EXPECT_EQ(a.messages.shown[0].text, "> TOUR BEENDET! <");
    // Both rows played leaves pos at 3.
    EXPECT_EQ(a.controller->tour().table().pos(), 3);
}

// Since the box takes seconds, 30 becomes a step timer of 30'000 ms, as checked below.
TEST(MainWindow, whileAStepTypesTheIntervalBoxKeepsItsTextAndSichernEndsTheTour) {
    QTemporaryDir dir;
    App a(dir.path());
    const QString page = dir.filePath("feld.html");
    writeFileAtomic(page.toStdString(), "<input id=f autofocus>");
    a.controller->tour().lists().assign({{page.toStdString(), "0;0;abcdefghijklmnopqrst", "eins"},
                                         {"=", "0;0;", "zwei"},
                                         {"=", "0;0;", "drei"}});
    auto* interval = a.find<QLineEdit>("Invervall");
    typeInto(interval, "1");
    a.click("Command4");
    ASSERT_TRUE(waitUntil([&] { return a.controller->queue().busy(); }, 8000));
    // Typed while the step runs, with a refresh of the window between keys.
    interval->selectAll();
    QTest::keyClick(interval, Qt::Key_3);
    // The refresh after the first key sees "3"; the box must keep it so that the second key makes
    // "30".
    a.controller->form().changed();
    QTest::keyClick(interval, Qt::Key_0);
    a.controller->form().changed();
    EXPECT_EQ(interval->text(), QStringLiteral("30"));
    ASSERT_TRUE(waitUntil([&] { return !a.controller->queue().busy(); }, 8000));
    EXPECT_EQ(interval->text(), QStringLiteral("30"));
    // The new interval reaches the step timer once the running step has finished.
    EXPECT_EQ(a.controller->player().stepTimer().interval(), 30'000);

    // "[sichern]" rebuilds the lists under the playing tour: it ends.
    a.click("cmdOpt");
    // cmdClose is "[sichern]": the end must come within 8 s, long before the 30 s step timer would
    // fire.
    a.options->findChild<QPushButton*>("cmdClose")->click();
    ASSERT_TRUE(waitUntil([&] { return !a.messages.shown.empty(); }, 8000));
    EXPECT_EQ(a.messages.shown.back().text, "> TOUR BEENDET! <");
    // Start is enabled again and halt disabled, as when a tour ends by itself.
    EXPECT_TRUE(a.find<QPushButton>("Command4")->isEnabled());
    EXPECT_FALSE(a.find<QPushButton>("cmdTStop")->isEnabled());
}

TEST(MainWindow, eachQuickTourButtonFillsItsOwnSlotAndTypedPathsAreNotStored) {
    QTemporaryDir dir;
    App a(dir.path());
    a.click("cmdOpt");
    // slot(n) reads box AkPf n of the options window; choose(n) clicks its cmdTB n button so the
    // fake dialog answers.
    const auto slot = [&](int n) {
        return a.options->findChild<QLineEdit*>(QStringLiteral("AkPf%1").arg(n))->text();
    };
    const auto choose = [&](int n) {
        a.options->findChild<QPushButton*>(QStringLiteral("cmdTB%1").arg(n))->click();
        QApplication::processEvents();
    };
    // Each button gets its own answer, /touren/t1.txt to /touren/t5.txt, and each box must hold
    // only its own.
    for (int n = 1; n <= 5; ++n) {
        a.dialog.answer = "/touren/t" + std::to_string(n) + ".txt";
        choose(n);
    }
    for (int n = 1; n <= 5; ++n) {
        EXPECT_EQ(slot(n), QStringLiteral("/touren/t%1.txt").arg(n));
    }
    a.dialog.answer.reset(); // cancelled: the slot keeps its file
    choose(3);
    EXPECT_EQ(slot(3), QStringLiteral("/touren/t3.txt"));
    // A path typed into the box rather than picked through the dialog.
    typeInto(a.options->findChild<QLineEdit*>("AkPf3"), QStringLiteral("/getippt.txt"));
    a.options->findChild<QPushButton*>("cmdClose")->click();
    QApplication::processEvents();
    // Read after cmdClose has written it; an unreadable file gives an empty string, which fails
    // the first check.
    const std::string cfg = readFileBytes(dir.filePath("Rovanta.cfg").toStdString()).value_or("");
    EXPECT_NE(cfg.find("/touren/t3.txt"), std::string::npos) << cfg;
    // Only the chosen file is stored; the typed one is not.
    EXPECT_EQ(cfg.find("/getippt.txt"), std::string::npos) << cfg;

    // "SET URL": the main address is the web tour address's folder.
    a.click("cmdOpt");
    a.options->findChild<QAbstractButton*>("DataWeb")->click();
    typeInto(a.options->findChild<QLineEdit*>("txtURL"),
             QStringLiteral("http://127.0.0.1:9/touren/rovanta.txt"));
    // cmdSetMURL takes the web address's folder: ".../touren/rovanta.txt" gives ".../touren"
    // without a trailing slash.
    a.options->findChild<QPushButton*>("cmdSetMURL")->click();
    QApplication::processEvents();
    EXPECT_EQ(a.controller->form().mainURL, "http://127.0.0.1:9/touren");
    EXPECT_TRUE(a.options->isVisible()) << "the dialog stays open";
}

TEST(MainWindow, clickingBackIntoTheMainWindowFromAnOpenDialogMakesItActive) {
    QTemporaryDir dir;
    App a(dir.path());
    const QString tour = dir.filePath("auto.txt");
    // A small tour file for the dialog to hand back.
    writeFileAtomic(tour.toStdString(), "1/1\r\n03\r\n");
    a.click("cmdOpt");
    // Waits until the options window holds the focus.
    ASSERT_TRUE(
        waitUntil([&] { return QGuiApplication::focusWindow() == a.options->windowHandle(); }));
    a.dialog.answer = tour.toStdString();
    // cmdSelAutoSt, with the fake answering the tour's path.
    a.options->findChild<QPushButton*>("cmdSelAutoSt")->click();
    QApplication::processEvents();
    auto* tourFile = a.find<QLineEdit>("TourFile");
    // While the options window is active, TourFile does not take the chosen file.
    EXPECT_NE(tourFile->text(), tour) << "offered only when the main window is active";

    a.window.activateWindow();
    ASSERT_TRUE(
        waitUntil([&] { return QGuiApplication::focusWindow() == a.window.windowHandle(); }));
    // Once the main window is active, the chosen file shows in TourFile within 3 s.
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
    // 200 ms for any late offer; the typed text must stay.
    waitUntil([] { return false; }, 200);
    EXPECT_EQ(tourFile->text(), "andere.txt");
}

TEST(MainWindow, theTourTableShowsItsColumnsWhole) {
    QTemporaryDir dir;
    App a(dir.path());
    a.window.resize(1280, 1024);
    auto* table = a.find<QTableView>("TourURLs");
    QApplication::processEvents();
    // processEvents first, so the scroll bar's visibility reflects the laid-out table.
    EXPECT_FALSE(table->horizontalScrollBar()->isVisible()) << "an empty table fits";
    const std::string hint = "Anmelden";
    const std::string longHint(200, 'x');
    // A short hint and one of 200 characters.
    a.controller->tour().lists().assign(
        {{dir.filePath("formular.html").toStdString(), "412;380;~T~E", hint},
         {"b.html", "0;0;", longHint}});
    // 100 ms for the columns to adjust to the new rows.
    waitUntil([] { return false; }, 100);
    const QFontMetrics metrics(table->font());
    // Column 1 fits the action text and column 2 is wider than the short hint.
    EXPECT_GE(table->columnWidth(1), metrics.horizontalAdvance("412;380;~T~E"));
    EXPECT_GT(table->columnWidth(2), metrics.horizontalAdvance(QString::fromStdString(hint)));
    // The long hint must not push column 0 below two fifths of the viewport: with a viewport 1000
    // pixels wide, at least 400.
    EXPECT_GE(table->columnWidth(0), table->viewport()->width() * 2 / 5)
        << "a long hint leaves the address its room";
    EXPECT_FALSE(table->horizontalScrollBar()->isVisible());
    // The tooltip keeps the whole 200-character hint.
    EXPECT_EQ(table->model()->index(1, 2).data(Qt::ToolTipRole).toString().size(), 200);
    // Column 0's tooltip is the path as given to the row.
    EXPECT_EQ(table->model()->index(0, 0).data(Qt::ToolTipRole).toString(),
              dir.filePath("formular.html"));
}

TEST(MainWindow, everyCaptionIsWholeAtTheFirstAndTheSmallestSize) {
    QTemporaryDir dir;
    App a(dir.path());
    // First the size used here, then the smallest size the layout allows.
    for (const QSize size : {QSize(1280, 1024), a.window.minimumSizeHint()}) {
        a.window.resize(size);
        waitUntil([] { return false; }, 200);
        for (QAbstractButton* button : a.window.findChildren<QAbstractButton*>()) {
            // Hidden buttons and buttons without text are skipped.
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

TEST(MainWindow, theLocalPageDialogOffersHtmAndHtmlFilesAndSpeaksGerman) {
    QTemporaryDir dir;
    // Four files; only the .htm and the .html file must be listed.
    for (const char* name : {"a.htm", "b.html", "c.txt", "d.htmlx"}) {
        writeFileAtomic(dir.filePath(name).toStdString(), "x");
    }
    // The dialog that "..." opens, with the filter it is given.
    QFileDialog dialog(nullptr, QString(), dir.path(),
                       QString::fromStdString(toolkitFilter("*.htm?")));
    // Qt's own widget dialog, so that its list view can be read.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // "listView" is the object name of the file list in that dialog.
    auto* list = dialog.findChild<QListView*>(QStringLiteral("listView"));
    ASSERT_NE(list, nullptr);
    QStringList shown;
    // Rebuilds the sorted list of names on each poll until at least two are shown or 5 s pass;
    // then the list must be exactly a.htm and b.html.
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
    // Qt's own captions must come out in German.
    EXPECT_EQ(buttons->button(QDialogButtonBox::Open)->text(), QStringLiteral("&Öffnen"));
    EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Abbrechen"));
}

TEST(MainWindow, theCheckLineSaysWhatThePlayerWillNotTypeWhileTheAuthorTypes) {
    QTemporaryDir dir;
    App a(dir.path());
    auto* keys = a.find<QLineEdit>("txtKeyPressed");
    auto* check = a.find<QLabel>("lblKeyCheck");
    // In "ab c" character 3, counting from 1, is the blank outside brackets, which the check line
    // says will not be typed.
    typeInto(keys, "ab c");
    EXPECT_TRUE(check->text().startsWith(QStringLiteral("Zeichen 3: „ “ wird nicht getippt")))
        << check->text().toStdString();
    // The same blank inside brackets closed by ~V raises no note.
    typeInto(keys, "[ab c]~V");
    EXPECT_EQ(check->text(), QString());
    a.click("cmdBlA"); // a token button leaves a "[" without "]"
    EXPECT_TRUE(check->text().contains(QStringLiteral("„[“ ohne „]“")));
    EXPECT_EQ(keys->text(), QStringLiteral("[ab c]~V[")) << "the check never changes the text";
}

// Runs xdotool against the test's X server; false when it failed.
static bool xdotool(const QStringList& args) {
    // execute blocks until xdotool exits; its exit code 0 is the only success, while a crash or a
    // failed start gives a negative code.
    return QProcess::execute(QStringLiteral("xdotool"), args) == 0;
}

TEST(MainWindow, keysRecordedInAFormPlayBackIntoItAndSubmitIt) {
    // The test is skipped when not on X11 (xcb) or when either tool is missing.
    if (QGuiApplication::platformName() != QLatin1String("xcb") ||
        QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("setxkbmap")).isEmpty()) {
        GTEST_SKIP() << "needs an X server, xdotool and setxkbmap to type as the author does";
    }
    // The author types on a German keyboard, where "ß" has a key of its own.
    ASSERT_EQ(QProcess::execute(QStringLiteral("setxkbmap"), {QStringLiteral("de")}), 0);
    // The destructor restores the US layout whenever the test leaves, including through a failed
    // ASSERT.
    struct UsAgain {
        ~UsAgain() { QProcess::execute(QStringLiteral("setxkbmap"), {QStringLiteral("us")}); }
    } usAgain;
    QTemporaryDir dir;
    const QString page = dir.filePath("aufnahme.html");
    // The name field covers x 20–320, y 20–48 in the view; the address field and button follow at
    // y 70 and y 120.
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
    // Loads the page as a typed address does and reports whether it was shown fully loaded in
    // time.
    const auto open = [&] {
        a.controller->command([&] { a.controller->urlEntered(page.toStdString()); });
        return waitUntil([&] {
            return a.window.browser().locationUrl() ==
                       QUrl::fromLocalFile(page).toString().toStdString() &&
                   a.window.browser().readyState() == Browser::kComplete;
        });
    };
    ASSERT_TRUE(open());
    const QPoint field = view.mapToGlobal(QPoint(60, 34)); // in the name field
    const QStringList at = {QString::number(field.x()), QString::number(field.y())};

    // The author captures the field's point, clicks into it and types.
    a.click("cmdMausAn");
    // With capture on, this click sets the captured point only.
    ASSERT_TRUE(xdotool(QStringList{"mousemove"} + at + QStringList{"click", "1"}));
    ASSERT_TRUE(waitUntil([&] { return a.find<QLabel>("lblPos")->text() != "P:"; }, 5000));
    // With capture off, the same click reaches the page and focuses the name field.
    a.click("cmdMausAn");
    ASSERT_TRUE(xdotool(QStringList{"mousemove"} + at + QStringList{"click", "1"}));
    // Recording starts after the clicks, so only the typed keys are recorded.
    a.find<QCheckBox>("chkRecKeys")->click();
    for (const QStringList& keys :
         {QStringList{"type", "--delay", "60", "Anna Berg"}, QStringList{"key", "Tab"},
          QStringList{"type", "--delay", "60", "Weg 12ß"}, QStringList{"key", "Return"}}) {
        ASSERT_TRUE(xdotool(keys));
        // A 200 ms pause between the xdotool calls.
        waitUntil([] { return false; }, 200);
    }
    auto* action = a.find<QLineEdit>("txtKeyPressed");
    ASSERT_TRUE(waitUntil([&] { return action->text().endsWith("~E"); }, 5000));
    // Brackets and ~V close each typed text, ~T stands for Tab and ~E for Return; the check line
    // must stay empty.
    EXPECT_EQ(action->text(), QStringLiteral("[Anna Berg]~V~T[Weg 12ß]~V~E"));
    EXPECT_EQ(a.find<QLabel>("lblKeyCheck")->text(), QString());

    // The entry is stored on the reloaded, empty form and played.
    ASSERT_TRUE(open());
    a.click("Command2");
    EXPECT_FALSE(a.find<QCheckBox>("chkRecKeys")->isChecked()) << "storing ends the recording";
    // Only addresses visited during playback are kept.
    visited.clear();
    a.click("Command4");
    ASSERT_TRUE(waitUntil([&] { return !a.messages.shown.empty(); }, 30'000));
    // The form submits by GET, so the submission is the first visited address that has a query.
    const auto submitted = std::find_if(visited.begin(), visited.end(),
                                        [](const QUrl& url) { return url.hasQuery(); });
    ASSERT_NE(submitted, visited.end()) << "the form was not submitted";
    // Spaces become "+" and "ß" is sent as its UTF-8 bytes C3 9F.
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
    // Checkbox at x 20–60, y 20–60; text field at x 20–320, y 80–120.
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
    // A keydown raised by the page's own script, not by the keyboard.
    view.page()->runJavaScript(
        QStringLiteral("document.dispatchEvent(new KeyboardEvent('keydown', {key: ' '}))"));
    waitUntil([] { return false; }, 300);
    // Recording starts only after both of those Spaces.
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
        // Checkbox pass: the check line explains, and the action box stays empty.
        if (at.y() == 40) {
            EXPECT_TRUE(waitUntil(
                [&] {
                    return a.find<QLabel>("lblKeyCheck")->text().contains("mit einem Klickpunkt");
                },
                3000));
            EXPECT_EQ(action->text(), QString());
        }
    }
    // The text field's blank is the only key recorded, as "[ ]~V".
    EXPECT_TRUE(waitUntil([&] { return action->text() == QStringLiteral("[ ]~V"); }, 3000))
        << action->text().toStdString();
}

TEST(MainWindow, aLocalPageShowsItsFramesAndPicturesButItsScriptsReadNoOtherLocalFile) {
    QTemporaryDir dir;
    const QString secret = dir.filePath("geheim.txt");
    writeFileAtomic(secret.toStdString(), "geheim");
    writeFileAtomic(dir.filePath("andere.html").toStdString(), "<p>geheim</p>");
    // A named pipe in a frame must not hold the program up.
    ASSERT_EQ(::mkfifo(dir.filePath("rohr").toLocal8Bit().constData(), 0600), 0);
    // The private file as a file URL, for the fetch.
    const QString secretUrl = QUrl::fromLocalFile(secret).toString();
    // A pixel of a PNG, for the picture in the frame and on the canvas.
    const QByteArray png =
        QByteArray::fromBase64("iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwA"
                               "EhQGAhKmMIQAAAABJRU5ErkJggg==");
    writeFileAtomic(dir.filePath("bild.png").toStdString(), png.toStdString());
    // rahmen.html tells its parent, by postMessage, that it ran and whether its picture loaded.
    writeFileAtomic(dir.filePath("rahmen.html").toStdString(),
                    "<script>parent.postMessage('rahmen','*')</script>"
                    "<img src=bild.png onload=\"parent.postMessage('bild','*')\" "
                    "onerror=\"parent.postMessage('kein bild','*')\">");
    // seite.html loads iframes on rahmen.html, the private file, another page and the pipe, the
    // private file as a script, and a picture drawn on a canvas whose pixels are then read; a
    // fetch and a synchronous XMLHttpRequest of the private file would write it into field f, and
    // every outcome is added to seen and shown in the title.
    writeFileAtomic(
        dir.filePath("seite.html").toStdString(),
        ("<input id=f><iframe src=rahmen.html></iframe><iframe id=g src=geheim.txt></iframe>"
         "<iframe id=h src=andere.html></iframe><iframe src=rohr></iframe>"
         "<script src=geheim.txt></script>"
         "<img src=bild.png onload=\"var c=document.createElement('canvas');"
         "c.getContext('2d').drawImage(this,0,0);try{c.getContext('2d').getImageData(0,0,1,1);"
         "seen.push('leinwand gelesen')}catch(e){seen.push('leinwand verweigert')}"
         "document.title=seen.join(' ')\"><script>"
         "var seen=[];onmessage=function(e){seen.push(e.data);document.title=seen.join(' ')};"
         "fetch('" +
         secretUrl +
         "').then(r=>r.text()).then(t=>{f.value=t},"
         "()=>{seen.push('fetch verweigert');document.title=seen.join(' ')});"
         "var x=new XMLHttpRequest();try{x.open('GET','file://localhost" +
         secret +
         "',false);x.send();"
         "f.value+=x.responseText}catch(e){}</script>")
            .toStdString());
    App a(dir.path());
    QWebEngineView& view = a.window.browser().view();
    a.controller->command(
        [&] { a.controller->urlEntered(dir.filePath("seite.html").toStdString()); });
    // Waits until the title shows the frame's message, the picture, the refused fetch and the
    // canvas outcome.
    ASSERT_TRUE(waitUntil([&] {
        return view.title().contains("rahmen") && view.title().contains(" bild") &&
               view.title().contains("fetch verweigert") && view.title().contains("leinwand");
    })) << view.title().toStdString();
    // Reading the canvas pixels must have been refused.
    EXPECT_TRUE(view.title().contains("leinwand verweigert")) << view.title().toStdString();
    std::string field = "?";
    // The field read back must be empty, so neither request wrote the private file into it.
    a.window.browser().readField(0, [&](std::string v) { field = std::move(v); });
    ASSERT_TRUE(waitUntil([&] { return field != "?"; }));
    EXPECT_EQ(field, "") << "the page fetched a local file";
    // Nor through the documents of frames it opened on local files.
    std::string framed = "?";
    // Reading the body of frames g and h throws when access is refused; the catch leaves r without
    // their text.
    view.page()->runJavaScript(
        QStringLiteral("(function(){var r='';for(var e of [g,h]){try{r+=e.contentDocument.body."
                       "innerText}catch(x){}}return r})()"),
        [&](const QVariant& v) { framed = v.toString().toStdString(); });
    ASSERT_TRUE(waitUntil([&] { return framed != "?"; }));
    EXPECT_EQ(framed.find("geheim"), std::string::npos) << framed;
    // After all of this the browser still shows seite.html.
    EXPECT_EQ(a.window.browser().locationUrl(),
              QUrl::fromLocalFile(dir.filePath("seite.html")).toString().toStdString());
}
