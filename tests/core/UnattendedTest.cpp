// SPDX-License-Identifier: GPL-3.0-or-later
#include "FakePictureFiles.h"
#include "PlaybackRig.h"
#include "TempDir.h"
#include "unattended/CommandLine.h"
#include "unattended/CommandLineHelp.h"
#include "unattended/TourCheckCommand.h"
#include "unattended/UnattendedMessages.h"
#include "unattended/UnattendedRun.h"
#include "util/TextFile.h"

#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>

using namespace rovanta;
using namespace rovanta::testing;
using ::testing::Contains;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;

TEST(CommandLine, readsTheOptionsAndRefusesWhatItCannotUse) {
    const CommandLine full = parseCommandLine(
        {"--headless", "--timeout", "30", "--report", "r.xml", "--allow-local-files", "t.txt"});
    EXPECT_TRUE(full.error.empty()) << full.error;
    EXPECT_TRUE(full.headless && full.unattended && full.play && full.allowLocalFiles);
    EXPECT_EQ(full.timeoutSeconds, 30);
    EXPECT_EQ(full.reportFile, "r.xml");
    EXPECT_EQ(full.tourFile, "t.txt");

    const CommandLine plain = parseCommandLine({"t.txt"});
    EXPECT_TRUE(plain.error.empty());
    EXPECT_FALSE(plain.play || plain.unattended);
    EXPECT_TRUE(parseCommandLine({"--help"}).help);
    EXPECT_EQ(parseCommandLine({"--check", "t.txt"}).checkFile, "t.txt");
    // Relative paths are the caller's, whatever folder start-up makes current.
    const CommandLine caller =
        parseCommandLine({"--report", "r.xml", "--check", "../c.txt", "sub/t.txt"}, "/home/u");
    EXPECT_EQ(caller.reportFile, "/home/u/r.xml");
    EXPECT_EQ(caller.checkFile, "/home/u/../c.txt");
    EXPECT_EQ(caller.tourFile, "/home/u/sub/t.txt");
    EXPECT_EQ(parseCommandLine({"/abs/t.txt"}, "/home/u").tourFile, "/abs/t.txt");
    EXPECT_TRUE(parseCommandLine({}).error.empty());
    const CommandLine compare = parseCommandLine(
        {"--headless", "--baseline", "b", "--update-baseline", "--threshold", "0.25",
         "--max-diff-pixels", "7", "--mask", "#uhr", "--mask", ".banner", "t.txt"},
        "/home/u");
    EXPECT_TRUE(compare.error.empty()) << compare.error;
    EXPECT_EQ(compare.baseline, "/home/u/b");
    EXPECT_TRUE(compare.updateBaseline);
    EXPECT_DOUBLE_EQ(compare.threshold, 0.25);
    EXPECT_EQ(compare.maxDiffPixels, 7);
    EXPECT_EQ(compare.masks, (std::vector<std::string>{"#uhr", ".banner"}));

    for (const std::vector<std::string>& bad : {std::vector<std::string>{"--bogus"},
                                                {"--timeout"},
                                                {"--timeout", "0", "t"},
                                                {"--timeout", "5s", "t"},
                                                {"--report"},
                                                {"--check"},
                                                {"--headless"},
                                                {"--play"},
                                                {"--threshold", "1.5", "t"},
                                                {"--threshold", "0,1", "t"},
                                                {"--max-diff-pixels", "-1", "t"},
                                                {"--max-diff-pixels", "viele", "t"},
                                                {"--mask", "", "t"},
                                                {"--update-baseline", "t"},
                                                {"--baseline", "b", "t"},
                                                {"a", "b"}}) {
        EXPECT_FALSE(parseCommandLine(bad).error.empty()) << bad.front();
    }
    EXPECT_THAT(usageText(), HasSubstr("3    Zeitüberschreitung"));
    // Every option --help names is one the parser takes, and the manual
    // page is made from the same table.
    const std::string manual = manualPage("@OPTIONS@\n", "1");
    for (const OptionHelp& option : commandLineOptions()) {
        EXPECT_THAT(parseCommandLine({option.name, "t.txt"}).error,
                    Not(HasSubstr("unbekannte Option")))
            << option.name;
        EXPECT_THAT(usageText(), HasSubstr(option.name));
        std::string roffName;
        for (const char c : std::string(option.name)) {
            roffName += c == '-' ? std::string("\\-") : std::string(1, c);
        }
        EXPECT_THAT(manual, HasSubstr(roffName));
    }
}

TEST(CheckCommand, findingsAreNumberedInGermanAndSetTheStatus) {
    TempDir dir;
    writeFileAtomic(dir.file("t.txt"), "x/y\r\n03\r\na.html\r\n0;0;\xE4\r\n?\r\n");
    std::ostringstream out;
    std::ostringstream errors;
    EXPECT_EQ(checkTourFile(dir.file("t.txt"), out, errors), kExitFindings);
    EXPECT_THAT(out.str(), HasSubstr("\nEintrag 1: "));
    EXPECT_EQ(out.str().rfind("Tour: ", 0), 0u) << out.str();
    writeFileAtomic(dir.file("ok.txt"), "1/1\r\n03\r\na.html\r\n0;0;abc\r\n?\r\n");
    std::ostringstream none;
    EXPECT_EQ(checkTourFile(dir.file("ok.txt"), none, errors), kExitOk);
    EXPECT_EQ(none.str(), "");
    // Neither a header nor an interval: no tour, as a missing file or a folder.
    writeFileAtomic(dir.file("bytes.txt"), "\x8f\x01Zq\n\xff\xfe\n<html>\n0;0;x\n?\n");
    EXPECT_EQ(checkTourAt(dir.file("bytes.txt")).status, kExitTourFile);
    EXPECT_EQ(checkTourAt(dir.path()).status, kExitTourFile);
    EXPECT_EQ(checkTourAt(dir.file("fehlt.txt")).status, kExitTourFile);
}

TEST(UnattendedMessages, printsEachBoxAndAnswersWithItsSafeDefault) {
    std::ostringstream out;
    UnattendedMessages strict(out);
    const Message local{ActionInterpreter::kLocalFilesQuestion, "Rovanta", MessageIcon::Question,
                        MessageButtons::YesNo};
    EXPECT_EQ(strict.show({"> TOUR BEENDET! <", "Kelmio"}), MessageResult::Ok);
    EXPECT_EQ(strict.show({"Laufwerk?", "T", MessageIcon::Warning, MessageButtons::OkCancel}),
              MessageResult::Cancel);
    EXPECT_EQ(strict.show(local), MessageResult::No);
    EXPECT_THAT(out.str(), HasSubstr("Kelmio: > TOUR BEENDET! <\n"));
}

namespace {

// A run over the real player on the virtual clock, with its report in a
// temporary folder.
struct Run : ::testing::Test {
    void start(std::optional<int> timeout, const std::vector<TourEntry>& entries) {
        run = std::make_unique<UnattendedRun>(
            UnattendedRun::Settings{"tour.txt", timeout, dir.file("report.xml"), {}}, rig.clock,
            rig.app, errors);
        rig.player.addObserver(run.get());
        rig.tour.lists().assign(entries);
        rig.player.startTour();
    }
    std::string report() const { return readFileBytes(dir.file("report.xml")).value_or(""); }

    TempDir dir;
    PlaybackRig rig;
    std::ostringstream errors;
    std::unique_ptr<UnattendedRun> run;
};

} // namespace

// The page's file chooser and login ask the player whether anyone watches:
// once a run nobody watches observes it, nobody does.
TEST_F(Run, nobodyWatchesOnceTheRunObservesThePlayer) {
    EXPECT_TRUE(rig.player.personWatching());
    start(std::nullopt, {{"http://h.de/a.html", "0;0;", "A"}});
    EXPECT_FALSE(rig.player.personWatching());
}

TEST_F(Run, aPageThatIsNeverReadyEndsTheRunAtItsTimeOut) {
    // No page ever finishes loading.
    start(3, {{"http://127.0.0.1:9/never", "0;0;", "Hängt <&>"}});
    rig.clock.runUntil([&] { return !rig.browser.navigations.empty(); }, 10'000);
    rig.clock.advance(2'500); // retests each second: not yet
    EXPECT_EQ(rig.app.quitRequests, 0);
    rig.clock.advance(600);
    EXPECT_EQ(run->status(), kExitTimeout);
    EXPECT_EQ(rig.app.quitRequests, 1);
    EXPECT_THAT(errors.str(), HasSubstr("Eintrag 1, http://127.0.0.1:9/never"));
    const std::string xml = report();
    EXPECT_THAT(xml, HasSubstr("tests=\"1\" failures=\"1\""));
    EXPECT_THAT(xml, HasSubstr("name=\"Eintrag 1: Hängt &lt;&amp;&gt;\""));
    EXPECT_THAT(xml, HasSubstr("<failure type=\"timeout\""));
    rig.clock.advance(10'000); // later retests change nothing
    EXPECT_EQ(rig.app.quitRequests, 1);
}

TEST_F(Run, aStepWhoseActionTextOutlastsTheTimeOutEndsTheRun) {
    rig.loadPagesAfter(300);
    // A hundred letters take ten seconds.
    start(5, {{"a.html", "0;0;" + std::string(100, 'a'), "Lang"}, {"b.html", "0;0;", "Nie"}});
    rig.clock.runUntil([&] { return rig.app.quitRequests > 0; }, 60'000);
    EXPECT_EQ(run->status(), kExitTimeout);
    EXPECT_EQ(rig.clock.nowMs() - run->report().steps()[0].startMs, 5'000);
    EXPECT_THAT(errors.str(), HasSubstr("Schritt nach 5 s nicht beendet: Eintrag 1, "));
    EXPECT_THAT(report(), HasSubstr("<failure type=\"timeout\""));
}

TEST_F(Run, aTourThatEndsWritesOneCasePerPlayedStepAndEndsWithStatusZero) {
    rig.loadPagesAfter(300);
    start(std::nullopt, {{"a.html", "0;0;x", "Eins"}, {"b.html", "0;0;", "Zwei"}});
    rig.clock.runUntil([&] { return rig.app.quitRequests > 0; }, 60'000);
    EXPECT_EQ(run->status(), kExitOk);
    const std::string xml = report();
    EXPECT_THAT(xml, HasSubstr("tests=\"2\" failures=\"0\""));
    EXPECT_THAT(xml, HasSubstr("name=\"Eintrag 2: Zwei\""));
    EXPECT_THAT(xml, HasSubstr("<property name=\"action\" value=\"0;0;x\"/>"));
    // The player sees the page at its retest a second on, then pauses 200 ms.
    EXPECT_THAT(xml, HasSubstr("<property name=\"ready_after\" value=\"1.200\"/>"));
    EXPECT_THAT(xml, Not(HasSubstr("<failure")));
    run->finish(kExitSignal + 15); // after the end, nothing changes
    EXPECT_EQ(run->status(), kExitOk);
}

TEST_F(Run, whatTheCheckFindsIsToldAndReportedAndFailsOnlyAStrictRun) {
    rig.loadPagesAfter(300);
    start(std::nullopt, {{"a.html", "0;0;~f", "Eins"}});
    run->noteFindings({"Eintrag 1: „~f“ ist kein Befehl"}, false);
    rig.clock.runUntil([&] { return rig.app.quitRequests > 0; }, 60'000);
    EXPECT_EQ(run->status(), kExitOk);
    EXPECT_THAT(errors.str(), HasSubstr("Prüfung: Eintrag 1: „~f“ ist kein Befehl\n"));
    EXPECT_THAT(report(), HasSubstr("<property name=\"finding\" value=\"Eintrag 1: „~f“"));
    EXPECT_THAT(report(), Not(HasSubstr("<failure")));

    UnattendedRun strict({"tour.txt", std::nullopt, dir.file("strict.xml"), {}}, rig.clock, rig.app,
                         errors);
    strict.noteFindings({"Eintrag 1: „~f“ ist kein Befehl"}, true);
    strict.stepWaiting(1, "a.html", "Eins", "0;0;~f");
    strict.stepPlayed(1);
    strict.finish(kExitOk);
    EXPECT_EQ(strict.status(), kExitFindings);
    EXPECT_THAT(readFileBytes(dir.file("strict.xml")).value_or(""),
                HasSubstr("<failure type=\"check\""));
}

TEST_F(Run, outputsThatCannotBeWrittenEndAGoodRunWithTheirOwnStatus) {
    rig.loadPagesAfter(300);
    FakePictureFiles files;
    ShowingCamera camera(files);
    camera.failWriting = true; // a full disk
    std::filesystem::create_directory(dir.file("bilder"));
    writeFileAtomic(dir.file("bilder/schritt-001.png"), "from an earlier run");
    run = std::make_unique<UnattendedRun>(UnattendedRun::Settings{"tour.txt", std::nullopt,
                                                                  dir.file("report.xml"),
                                                                  dir.file("bilder")},
                                          rig.clock, rig.app, errors, &camera);
    rig.player.addObserver(run.get());
    rig.tour.lists().assign({{"a.html", "0;0;", "Eins"}});
    rig.player.startTour();
    run->outputNotWritten("--guide /voll/anleitung"); // as the guide reports it
    rig.clock.runUntil([&] { return rig.app.quitRequests > 0; }, 60'000);
    EXPECT_EQ(camera.taken, 1);
    EXPECT_EQ(run->status(), kExitOutput);
    EXPECT_THAT(errors.str(), HasSubstr("Bilder nicht geschrieben: " + dir.file("bilder")));
    EXPECT_THAT(report(), HasSubstr("tests=\"2\" failures=\"1\""));
    EXPECT_THAT(report(), HasSubstr("message=\"Nicht geschrieben: --guide /voll/anleitung, "
                                    "--screenshots " +
                                    dir.file("bilder") + "\""));

    // A report that cannot be written is the same, and a time-out stays one.
    UnattendedRun noReport({"tour.txt", std::nullopt, dir.file("kein/ordner/r.xml"), {}}, rig.clock,
                           rig.app, errors);
    noReport.stepWaiting(1, "a.html", "", "0;0;");
    noReport.finish(kExitOk);
    EXPECT_EQ(noReport.status(), kExitOutput);
    UnattendedRun timedOut({"tour.txt", std::nullopt, dir.file("kein/ordner/r.xml"), {}}, rig.clock,
                           rig.app, errors);
    timedOut.finish(kExitTimeout);
    EXPECT_EQ(timedOut.status(), kExitTimeout);
}

TEST_F(Run, aPagesQuestionsArePrintedAnsweredAndReported) {
    std::ostringstream out;
    UnattendedMessages printed(out);
    rig.loadPagesAfter(300);
    start(std::nullopt, {{"http://h.de/p.html", "0;0;", "Fragen"}});
    run->answerPagesWith(printed);
    rig.clock.runUntil([&] { return !run->report().steps().empty(); }, 10'000);
    using Kind = PageDialog::Kind;
    const auto ask = [&](Kind kind, const std::string& text, const std::string& value = {}) {
        return rig.player.pageAsked({kind, "http://h.de/p.html", text, value});
    };
    const std::optional<PageAnswer> alert = ask(Kind::Alert, "Hallo");
    const std::optional<PageAnswer> confirm = ask(Kind::Confirm, "Weiter?");
    const std::optional<PageAnswer> prompt = ask(Kind::Prompt, "Name?", "Vorgabe");
    const std::optional<PageAnswer> leave = ask(Kind::Leave, "");
    ASSERT_TRUE(alert && confirm && prompt && leave);
    EXPECT_TRUE(alert->accepted);
    EXPECT_FALSE(confirm->accepted);
    EXPECT_FALSE(prompt->accepted);
    EXPECT_EQ(prompt->value, "");
    EXPECT_TRUE(leave->accepted); // left without asking, and without a word
    EXPECT_EQ(out.str(), "alert http://h.de/p.html: Hallo\n"
                         "confirm http://h.de/p.html: Weiter? [Abbrechen]\n"
                         "prompt http://h.de/p.html: Name? [Abbrechen]\n");
    rig.clock.runUntil([&] { return rig.app.quitRequests > 0; }, 60'000);
    const std::string xml = report();
    EXPECT_THAT(xml, HasSubstr("<property name=\"page_asked\" value=\"alert: Hallo [OK]\"/>"));
    EXPECT_THAT(xml, HasSubstr("value=\"prompt: Name? [Abbrechen]\""));
}

TEST_F(Run, aHungPageFailsItsStepAndTheTourGoesOnWithTheNext) {
    // The first page never loads: its renderer is ended as hung while the
    // tour waits for it, and the browser then has nothing loading.
    rig.browser.onNavigate = [this](const std::string& address) {
        if (address == "/opt/rovanta/b.html") {
            rig.clock.callAfter(300, [this] { rig.browser.finishLoad(); });
        } else if (address == "/opt/rovanta/a.html") {
            rig.clock.callAfter(10'000, [this] {
                rig.player.pageHung("/opt/rovanta/a.html");
                rig.browser.state = Browser::kComplete;
            });
        }
    };
    start(30, {{"a.html", "0;0;x", "Endlos"}, {"b.html", "0;0;y", "Danach"}});
    rig.clock.runUntil([&] { return rig.app.quitRequests > 0; }, 120'000);
    EXPECT_EQ(run->status(), kExitStepFailed);
    EXPECT_THAT(rig.browser.navigations, Contains("/opt/rovanta/b.html"));
    // Nothing was typed into the ended page; the next entry typed its text.
    EXPECT_THAT(rig.input.timeline, Not(Contains(EndsWith("v88"))));
    EXPECT_THAT(rig.input.timeline, Contains(EndsWith("v89")));
    EXPECT_THAT(errors.str(), HasSubstr("Seite antwortet nicht und wurde beendet: Eintrag 1, "
                                        "/opt/rovanta/a.html"));
    const std::string xml = report();
    EXPECT_THAT(xml, HasSubstr("tests=\"2\" failures=\"1\""));
    EXPECT_THAT(xml, HasSubstr("message=\"Seite antwortet nicht und wurde beendet: Eintrag 1"));
}

TEST_F(Run, aCrashedPageFailsItsStepAtOnceAndTheTourGoesOnWithTheNext) {
    // The first page's renderer crashes while it loads, and the browser
    // goes on counting it as loading (the engine ignores an address such
    // as chrome://crash once the renderer is gone).
    std::string printedAtCrash;
    rig.browser.onNavigate = [&](const std::string& address) {
        if (address == "/opt/rovanta/b.html") {
            rig.clock.callAfter(300, [this] { rig.browser.finishLoad(); });
        } else if (address == "/opt/rovanta/a.html") {
            rig.clock.callAfter(500, [&] {
                rig.player.pageCrashed("/opt/rovanta/a.html", "Seite abgestürzt (Status 11)");
                printedAtCrash = errors.str();
            });
        }
    };
    start(30, {{"a.html", "0;0;x", "Absturz"}, {"b.html", "0;0;y", "Danach"}});
    rig.clock.runUntil([&] { return rig.app.quitRequests > 0; }, 120'000);
    // Failed at once, and the tour went on long before its time-out.
    EXPECT_EQ(printedAtCrash, "Schritt fehlgeschlagen: Seite abgestürzt (Status 11): Eintrag 1, "
                              "/opt/rovanta/a.html\n");
    EXPECT_EQ(run->status(), kExitStepFailed);
    EXPECT_THAT(rig.input.timeline, Not(Contains(EndsWith("v88"))));
    EXPECT_THAT(rig.input.timeline, Contains(EndsWith("v89")));
    const std::string xml = report();
    EXPECT_THAT(xml, HasSubstr("tests=\"2\" failures=\"1\""));
    EXPECT_THAT(xml, HasSubstr("<failure type=\"step\" message=\"Seite abgestürzt (Status 11): "
                               "Eintrag 1, /opt/rovanta/a.html\""));
}

TEST_F(Run, aFailedStepNamesThePageThatFailedNotTheEntrysStayMark) {
    // Entry 2 stays on the page ("="), whose form then leads to a missing page.
    rig.loadPagesAfter(300);
    start(std::nullopt, {{"a.html", "0;0;", "Eins"}, {"=", "0;0;", "Zwei"}});
    rig.clock.runUntil([&] { return run->report().steps().size() == 2; }, 10'000);
    run->failStepUnderWayOrNext("HTTP-Status 404", "http://anna:geheim@h.de/fehlt.html");
    rig.clock.runUntil([&] { return rig.app.quitRequests > 0; }, 60'000);
    EXPECT_THAT(errors.str(), HasSubstr("Schritt fehlgeschlagen: HTTP-Status 404: Eintrag 2, "
                                        "http://anna@h.de/fehlt.html\n"));
    // The step itself is named by the page it acted on, the one shown.
    EXPECT_EQ(run->report().steps()[1].address, run->report().steps()[0].address);
}

TEST_F(Run, aFailureAlwaysSaysWhy) {
    rig.loadPagesAfter(300);
    start(std::nullopt, {{"a.html", "0;0;", "Eins"}});
    rig.clock.runUntil([&] { return !run->report().steps().empty(); }, 10'000);
    run->failStepUnderWayOrNext("");
    EXPECT_THAT(errors.str(), HasSubstr("Schritt fehlgeschlagen: Grund unbekannt: Eintrag 1, "));
}

TEST_F(Run, aTourThatPlaysNoStepDoesNotPass) {
    // A file that reads as no entry (empty, a header only).
    start(std::nullopt, {});
    rig.clock.runUntil([&] { return rig.app.quitRequests > 0; }, 60'000);
    EXPECT_EQ(run->status(), kExitNoSteps);
    EXPECT_THAT(errors.str(), HasSubstr("Keine Schritte gespielt: tour.txt"));
}

TEST_F(Run, aStepWhosePageFailedFailsTheRunWhileTheTourPlaysOn) {
    rig.loadPagesAfter(300);
    start(std::nullopt, {{"a.html", "0;0;", "Eins"}, {"b.html", "0;0;", "Zwei"}});
    rig.clock.runUntil([&] { return rig.browser.navigations.size() == 1; }, 10'000);
    run->failStepUnderWayOrNext("HTTP-Status 404");
    rig.clock.runUntil([&] { return rig.app.quitRequests > 0; }, 60'000);
    EXPECT_EQ(run->report().steps().size(), 2u);
    EXPECT_EQ(run->status(), kExitStepFailed);
    EXPECT_THAT(errors.str(), HasSubstr("Schritt fehlgeschlagen: HTTP-Status 404: Eintrag 1, "));
    EXPECT_THAT(report(), HasSubstr("tests=\"2\" failures=\"1\""));
    EXPECT_THAT(report(),
                HasSubstr("<failure type=\"step\" message=\"HTTP-Status 404: Eintrag 1, "));

    // The first entry's page loads as the tour starts: one that fails before
    // its step is taken up fails that step.
    UnattendedRun early({"tour.txt", std::nullopt, {}, {}}, rig.clock, rig.app, errors);
    early.failStepUnderWayOrNext("HTTP-Status 500");
    early.stepWaiting(1, "http://h.de/fehler", "", "0;0;");
    early.finish(kExitOk);
    EXPECT_EQ(early.status(), kExitStepFailed);
    EXPECT_THAT(early.report().steps().at(0).failure, HasSubstr("HTTP-Status 500"));
}
