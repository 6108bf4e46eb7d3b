// SPDX-License-Identifier: GPL-3.0-or-later
// Controls of a playing tour: halt and resume, the interval box and
// "Sichern" while a step types.
#include "MainWindowTestApp.h"
#include "qt/windows/OptionsWindow.h"
#include "util/TextFile.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace rovanta;

// The interval box takes seconds (the next test reads 30 back as a step timer of 30'000 ms), so
// "1" makes a tick each second while the first row's 15 letters are still being typed.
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
    // The condition never holds, so this only lets 2.5 s pass, which is more than two of the 1 s
    // ticks a running tour would have turned into steps.
    waitUntil([] { return false; }, 2500);
    // pos 1 means only the first row has played: its hint "eins" is still in the hint box and no
    // end message has come.
    EXPECT_EQ(a.controller->tour().table().pos(), 1) << "no further step while halted";
    EXPECT_EQ(a.find<QLineEdit>("txtHnw")->text(), "eins");
    EXPECT_TRUE(a.messages.shown.empty());

    // The second click resumes: the caption is "[Halt]" again at once, and the tour runs on to its
    // end message.
    halt->click();
    EXPECT_EQ(halt->text(), QStringLiteral("[Halt]"));
    ASSERT_TRUE(waitUntil([&] { return !a.messages.shown.empty(); }, 10'000));
    EXPECT_EQ(a.messages.shown[0].text, "> TOUR BEENDET! <");
    // After both rows have played, the test expects pos 3.
    EXPECT_EQ(a.controller->tour().table().pos(), 3);
}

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
    // Each refresh comes after a single key, so the first one sees the half-typed "3"; the box
    // must keep it for the second key to make "30".
    a.controller->form().changed();
    QTest::keyClick(interval, Qt::Key_0);
    a.controller->form().changed();
    EXPECT_EQ(interval->text(), QStringLiteral("30"));
    ASSERT_TRUE(waitUntil([&] { return !a.controller->queue().busy(); }, 8000));
    EXPECT_EQ(interval->text(), QStringLiteral("30"));
    // The box's 30 becomes a step timer of 30'000 ms once the typing step is done.
    EXPECT_EQ(a.controller->player().stepTimer().interval(), 30'000);

    // "[sichern]" rebuilds the lists under the playing tour: it ends.
    a.click("cmdOpt");
    // cmdClose is the "[sichern]" button; the end message must come within the 8 s wait, well
    // before the 30 s step timer would fire.
    a.options->findChild<QPushButton*>("cmdClose")->click();
    ASSERT_TRUE(waitUntil([&] { return !a.messages.shown.empty(); }, 8000));
    EXPECT_EQ(a.messages.shown.back().text, "> TOUR BEENDET! <");
    // After the end, start is enabled again and halt is disabled.
    EXPECT_TRUE(a.find<QPushButton>("Command4")->isEnabled());
    EXPECT_FALSE(a.find<QPushButton>("cmdTStop")->isEnabled());
}
