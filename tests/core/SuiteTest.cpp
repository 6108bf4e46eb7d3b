// SPDX-License-Identifier: GPL-3.0-or-later
#include "TempDir.h"
#include "platform/TourLauncher.h"
#include "posix/PosixTourLauncher.h"
#include "suite/SuiteCheck.h"
#include "suite/SuiteCommand.h"
#include "suite/SuitePlan.h"
#include "suite/SuiteReport.h"
#include "suite/SuiteRun.h"
#include "unattended/CommandLine.h"
#include "unattended/CommandLineHelp.h"
#include "unattended/ExitStatusOrder.h"
#include "util/TextFile.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <unistd.h>

using namespace rovanta;
using namespace rovanta::testing;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// How a fake tour process ends, by the tour file's name.
struct Outcome {
    int status = 0;
    int steps = 0;
    std::string errors;
};

// Starts no process: each tour "ends" when waited for, oldest first, with
// the outcome given for its file, having written a report of its steps as
// a tour's process does (none for a missing file).
class FakeLauncher : public TourLauncher {
public:
    int start(const std::vector<std::string>& args, const std::string& home,
              const std::string& outFile, const std::string& errFile) override {
        if (stop != 0) {
            return -1; // as the real one: nothing starts once stopped
        }
        const std::string tour = args.back();
        starts.push_back(args);
        homes.insert(home);
        if (onStart) {
            onStart(args, home);
        }
        const std::string file = tour.substr(tour.rfind('/') + 1);
        const Outcome outcome = outcomes[file];
        const auto report = std::find(args.begin(), args.end(), "--report");
        if (outcome.status != kExitTourFile && report != args.end() && !unreported.count(file)) {
            std::string cases;
            for (int i = 1; i <= outcome.steps; ++i) {
                cases += "    <testcase classname=\"" + tour + "\" name=\"Eintrag " +
                         std::to_string(i) + "\" time=\"0.100\">\n    </testcase>\n";
            }
            writeFileAtomic(*(report + 1),
                            "<?xml version=\"1.0\"?>\n<testsuites>\n  <testsuite name=\"" + tour +
                                "\" tests=\"" + std::to_string(outcome.steps) +
                                "\" failures=\"0\" errors=\"0\" time=\"1.000\">\n" + cases +
                                "  </testsuite>\n</testsuites>\n");
        }
        writeFileAtomic(errFile, outcome.errors);
        writeFileAtomic(outFile, outputs[file]);
        running.push_back({next, outcome.status});
        mostAtOnce = std::max(mostAtOnce, running.size());
        return next++;
    }
    TourEnd waitForOne() override {
        auto [job, status] = running.front();
        running.erase(running.begin());
        if (++ended == stopAfter) {
            stop = 15; // a signal arrives, passed on to every running tour
        }
        status = stop != 0 ? kExitSignal + stop : status;
        return {job, status, 1500};
    }
    int stopSignal() const override { return stop; }

    std::map<std::string, Outcome> outcomes;
    std::map<std::string, std::string> outputs; // standard output by tour file
    std::set<std::string> unreported;           // tour files whose process writes no report
    std::function<void(const std::vector<std::string>&, const std::string&)> onStart;
    std::vector<std::vector<std::string>> starts;
    std::set<std::string> homes;
    std::vector<std::pair<int, int>> running;
    std::size_t mostAtOnce = 0;
    int next = 0;
    int ended = 0;
    int stopAfter = 0; // the tour during which a stop signal arrives (1 = the first)
    int stop = 0;
};

} // namespace

TEST(Suite, playsEachTourInItsOwnProcessAndReportsEveryTourWithTheMostSeriousStatus) {
    TempDir dir;
    FakeLauncher launcher;
    launcher.outcomes = {{"gut.txt", {0, 3, ""}},
                         {"leer.txt", {kExitNoSteps, 0, "Keine Schritte gespielt\n"}},
                         {"langsam.txt", {kExitTimeout, 1, "Zeitüberschreitung: Eintrag 1\n"}},
                         {"fehlt.txt", {kExitTourFile, 0, ""}},
                         {"404.txt", {kExitStepFailed, 2, ""}}};
    std::vector<SuiteTour> tours;
    for (const char* name : {"gut", "leer", "langsam", "fehlt", "404"}) {
        tours.push_back({"/t/" + std::string(name) + ".txt", name});
    }
    std::filesystem::create_directory(dir.file("work"));
    std::ostringstream out;
    std::ostringstream errors;
    SuiteRun::Settings settings{tours,
                                2,
                                {"--headless"},
                                dir.file("r.xml"),
                                dir.file("anleitung"),
                                {},
                                dir.file("work"),
                                false,
                                {},
                                {}};
    EXPECT_EQ(SuiteRun(settings, launcher, out, errors).run(), kExitTimeout);

    EXPECT_EQ(launcher.starts.size(), 5u);
    EXPECT_EQ(launcher.mostAtOnce, 2u);
    EXPECT_EQ(launcher.homes.size(), 5u); // a home of its own for each
    EXPECT_THAT(launcher.starts[1],
                ElementsAre("--headless", "--report", dir.file("work/2.xml"), "--guide",
                            dir.file("anleitung/leer"), "/t/leer.txt"));
    EXPECT_THAT(out.str(), HasSubstr("] langsam: Zeitüberschreitung, 1 Schritt, 1.5 s\n"));
    EXPECT_THAT(out.str(), HasSubstr("\n5 Touren: 1 bestanden, 1 Zeitüberschreitung, 1 Tour-Datei "
                                     "fehlt, 1 keine Schritte, 1 Schritt fehlgeschlagen\n"));
    // The lines of tours that did not pass, named; a good tour's are not shown.
    EXPECT_THAT(errors.str(), HasSubstr("langsam: Zeitüberschreitung: Eintrag 1\n"));

    const std::string xml = readFileBytes(dir.file("r.xml")).value_or("");
    const std::vector<std::string> suites = testsuiteElements(xml);
    ASSERT_EQ(suites.size(), 5u);
    EXPECT_EQ(attribute(suites[0], "name"), "gut");
    EXPECT_EQ(attribute(suites[0], "file"), "/t/gut.txt");
    EXPECT_EQ(attribute(suites[0], "failures"), "0");
    // A tour that did not pass shows a failed case even where its own
    // report (or none) shows none.
    for (std::size_t i = 1; i < 5; ++i) {
        EXPECT_EQ(attribute(suites[i], "failures"), "1") << suites[i];
    }
    EXPECT_THAT(suites[3], HasSubstr("<property name=\"status\" value=\"4\"/>"));
    EXPECT_THAT(xml, HasSubstr("<testsuites tests=\"10\" failures=\"4\""));
    const std::string index = readFileBytes(dir.file("anleitung/index.html")).value_or("");
    EXPECT_THAT(index, HasSubstr("<a href=\"langsam/index.html\">langsam</a>: Zeitüberschreitung"));
}

TEST(Suite, aStopSignalStartsNoFurtherTourAndStillReportsEveryTour) {
    TempDir dir;
    FakeLauncher launcher;
    launcher.stopAfter = 1;
    std::vector<SuiteTour> tours;
    for (const char* name : {"a", "b", "c", "d"}) {
        tours.push_back({std::string(name) + ".txt", name});
    }
    std::ostringstream out;
    std::ostringstream errors;
    SuiteRun::Settings settings{tours, 2, {}, dir.file("r.xml"), {}, {}, dir.path(), false, {}, {}};
    EXPECT_EQ(SuiteRun(settings, launcher, out, errors).run(), kExitSignal + 15);
    EXPECT_EQ(launcher.starts.size(), 2u); // the two running when it came
    const std::vector<std::string> suites =
        testsuiteElements(readFileBytes(dir.file("r.xml")).value_or(""));
    ASSERT_EQ(suites.size(), 4u);
    EXPECT_THAT(suites[3], HasSubstr("durch Signal 15 beendet (Status 143)"));
    EXPECT_THAT(out.str(), HasSubstr("4 Touren: 4 durch Signal 15 beendet"));
}

TEST(Suite, sharesHoldEveryTourOnceBalancedByEarlierTimesElseInTurn) {
    std::vector<SuiteTour> tours;
    for (const char* name : {"a", "b", "c", "d", "e"}) {
        tours.push_back({std::string(name) + ".txt", name});
    }
    const auto names = [](const std::vector<SuiteTour>& share) {
        std::vector<std::string> out;
        for (const SuiteTour& t : share) {
            out.push_back(t.name);
        }
        return out;
    };
    EXPECT_THAT(names(shardOf(tours, 1, 2, {})), ElementsAre("a", "c", "e"));
    EXPECT_THAT(names(shardOf(tours, 2, 2, {})), ElementsAre("b", "d"));
    // Longest first onto the least loaded, "e" unknown counting as the mean
    // (5): b 10 | c 6, e 5 | d 3 onto the first | a 1 onto the second.
    const std::map<std::string, double> times{{"a", 1}, {"b", 10}, {"c", 6}, {"d", 3}};
    EXPECT_THAT(names(shardOf(tours, 1, 2, times)), ElementsAre("b", "d"));
    EXPECT_THAT(names(shardOf(tours, 2, 2, times)), ElementsAre("a", "c", "e"));
    // More shares than tours: each still lands once.
    std::multiset<std::string> all;
    for (int k = 1; k <= 7; ++k) {
        for (const std::string& n : names(shardOf(tours, k, 7, times))) {
            all.insert(n);
        }
    }
    EXPECT_EQ(all, (std::multiset<std::string>{"a", "b", "c", "d", "e"}));

    EXPECT_EQ(parseShard("2/3"), (std::pair{2, 3}));
    for (const char* bad : {"0/2", "3/2", "1/", "/2", "1/2x", "12"}) {
        EXPECT_FALSE(parseShard(bad)) << bad;
    }
}

TEST(Suite, aSuiteAndASingleRunRankStatusesFromTheOneTableInTheOrderHelpNames) {
    // The order --help gives, "(2, 128+N, 3, …)", read from its text.
    const std::string help = usageText();
    const std::size_t from = help.find("(2, ") + 1;
    std::vector<int> named;
    std::istringstream order(help.substr(from, help.find(')', from) - from));
    for (std::string status; std::getline(order, status, ',');) {
        named.push_back(status.find("128+N") != std::string::npos ? kExitSignal + 9
                                                                  : std::stoi(status));
    }
    ASSERT_EQ(named.size(), kExitStatusOrder.size());
    for (std::size_t i = 0; i < named.size(); ++i) {
        EXPECT_EQ(moreSerious(kExitOk, named[i]), named[i]);
        for (std::size_t j = i + 1; j < named.size(); ++j) {
            EXPECT_EQ(moreSerious(named[j], named[i]), named[i]) << named[i] << " " << named[j];
            EXPECT_EQ(moreSerious(named[i], named[j]), named[i]) << named[i] << " " << named[j];
        }
    }
    EXPECT_EQ(statusInWords(kExitSignal + 9), "durch Signal 9 beendet");
}

TEST(Suite, shardReportsMergeIntoOneAndTheirTimesBalanceTheNextRun) {
    TempDir dir;
    const SuiteTour a{"/t/a.txt", "a & b"};
    const SuiteTour c{"/t/c.txt", "c"};
    writeFileAtomic(dir.file("1.xml"), suitesDocument({tourSuite(a, 0, 2500, std::nullopt)}));
    writeFileAtomic(dir.file("2.xml"), suitesDocument({tourSuite(c, kExitTimeout, 800, {})}));
    std::ostringstream errors;
    EXPECT_EQ(mergeReportFiles({dir.file("m.xml"), dir.file("1.xml"), dir.file("2.xml")}, errors),
              kExitOk);
    const std::string merged = readFileBytes(dir.file("m.xml")).value_or("");
    EXPECT_EQ(testsuiteElements(merged).size(), 2u);
    EXPECT_THAT(merged, HasSubstr("<testsuites tests=\"1\" failures=\"1\" errors=\"0\" "
                                  "time=\"3.300\">"));
    EXPECT_EQ(reportDurations(merged), (std::map<std::string, double>{{"a & b", 2.5}, {"c", 0.8}}));

    EXPECT_EQ(
        mergeReportFiles({dir.file("n.xml"), dir.file("1.xml"), dir.file("fehlt.xml")}, errors),
        kExitOutput);
    EXPECT_THAT(errors.str(), HasSubstr("Bericht fehlt: " + dir.file("fehlt.xml")));
    EXPECT_EQ(testsuiteElements(readFileBytes(dir.file("n.xml")).value_or("")).size(), 1u);
}

TEST(Suite, foldersGiveTheirToursInNameOrderUnderUniqueNames) {
    TempDir dir;
    std::filesystem::create_directories(dir.file("b"));
    for (const char* name : {"b/z.txt", "b/a.txt", "b/notiz.md", "a.txt"}) {
        writeFileAtomic(dir.file(name), "");
    }
    const std::vector<SuiteTour> tours = collectTours({dir.file("b"), dir.file("a.txt"), "x"});
    ASSERT_EQ(tours.size(), 4u);
    EXPECT_EQ(tours[0].path, dir.file("b/a.txt"));
    EXPECT_EQ(tours[1].name, "z");
    EXPECT_EQ(tours[2].name, "a-2");
    EXPECT_EQ(tours[3].path, "x"); // missing: played, so the suite says so
}

TEST(CommandLine, takesSuitesAndRefusesManyToursAtOnceInAWindow) {
    const CommandLine suite =
        parseCommandLine({"--headless", "--jobs", "4", "--shard", "1/2", "a.txt", "b.txt"}, "/u");
    EXPECT_TRUE(suite.error.empty()) << suite.error;
    EXPECT_THAT(suite.tours, ElementsAre("/u/a.txt", "/u/b.txt"));
    EXPECT_TRUE(playsSuite(suite));
    EXPECT_EQ(suite.jobs, 4);
    const CommandLine merge = parseCommandLine({"--merge-reports", "m.xml", "1.xml", "2.xml"});
    EXPECT_THAT(merge.mergeReports, ElementsAre("m.xml", "1.xml", "2.xml"));
    EXPECT_TRUE(merge.error.empty()) << merge.error;
    EXPECT_TRUE(parseCommandLine({"--unattended", "--jobs", "1", "a", "b"}).error.empty());
    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"--unattended", "--jobs", "2", "a", "b"},
          {"--headless", "--jobs", "0", "a"},
          {"--headless", "--shard", "3/2", "a"},
          {"--jobs", "2", "a"},
          {"--merge-reports", "m.xml"}}) {
        EXPECT_FALSE(parseCommandLine(bad).error.empty()) << bad[1];
    }
}

TEST(SuiteCheck, aFolderIsCheckedAsTheSuiteItPlaysAndAnEmptyOneHoldsNoTour) {
    TempDir dir;
    std::ostringstream out;
    std::ostringstream errors;
    EXPECT_EQ(checkToursAt(dir.path(), out, errors), kExitNoSteps);
    writeFileAtomic(dir.file("gut.txt"), "1/1\r\n03\r\na.html\r\n0;0;abc\r\n?\r\n");
    writeFileAtomic(dir.file("schief.txt"), "1/1\r\n03\r\na.html\r\n0;0;~f\r\n?\r\n");
    EXPECT_EQ(checkToursAt(dir.path(), out, errors), kExitFindings);
    EXPECT_THAT(out.str(), HasSubstr("schief: Eintrag 1: "));
    writeFileAtomic(dir.file("kaputt.txt"), "\x8f\x01\n\xff\n");
    EXPECT_EQ(checkToursAt(dir.path(), out, errors), kExitTourFile);
}

namespace {

// A suite of the named tours ("a" plays "/t/a.txt"), one at a time, its own
// files in dir.
SuiteRun::Settings suiteOf(const std::vector<std::string>& names, const TempDir& dir) {
    SuiteRun::Settings settings;
    for (const std::string& name : names) {
        settings.tours.push_back({"/t/" + name + ".txt", name});
    }
    settings.workFolder = dir.path();
    return settings;
}

} // namespace

TEST(Suite, eachTourComparesPicturesAsItsSingleRunWithTheSameBaselineWould) {
    TempDir dir;
    FakeLauncher launcher;
    const CommandLine line =
        parseCommandLine({"--headless", "--baseline", "B", "--update-baseline", "--threshold",
                          "0.3", "--max-diff-pixels", "50", "--mask", "#uhr", "a.txt", "b.txt"},
                         dir.path());
    std::ostringstream out;
    std::ostringstream errors;
    EXPECT_EQ(playSuite(line, launcher, {"", "", dir.path(), false, ""}, out, errors), kExitOk);
    ASSERT_EQ(launcher.starts.size(), 2u);
    EXPECT_THAT(launcher.starts[1],
                ElementsAre("--headless", "--update-baseline", "--threshold", "0.3",
                            "--max-diff-pixels", "50", "--mask", "#uhr", "--report",
                            dir.file("2.xml"), "--baseline", dir.file("B"), dir.file("b.txt")));
}

TEST(Suite, aDurationsFileThatIsNoReportIsAWrongCallOnEveryMachine) {
    TempDir dir;
    writeFileAtomic(dir.file("kein.xml"), "<testsuites/>\n");
    for (const char* durations : {"fehlt.xml", "kein.xml"}) {
        // With a share of its own and without one (a machine that plays all).
        for (const char* shard : {"--shard", "--jobs"}) {
            FakeLauncher launcher;
            const CommandLine line = parseCommandLine(
                {"--headless", shard, std::string(shard) == "--shard" ? "1/2" : "2", "--durations",
                 durations, "a.txt", "b.txt"},
                dir.path());
            std::ostringstream out;
            std::ostringstream errors;
            EXPECT_EQ(playSuite(line, launcher, {"", "", dir.path(), false, ""}, out, errors),
                      kExitUsage)
                << durations << " " << shard;
            EXPECT_TRUE(launcher.starts.empty());
            EXPECT_THAT(errors.str(), HasSubstr("rovanta: --durations erwartet einen Bericht"));
        }
    }
}

TEST(Suite, makesEveryOutputFolderItNamesBeforeTheToursStart) {
    TempDir dir;
    FakeLauncher launcher;
    SuiteRun::Settings settings = suiteOf({"a"}, dir);
    settings.reportFile = dir.file("berichte/heute/r.xml");
    settings.guideFolder = dir.file("a/anleitungen");
    settings.screenshots = dir.file("b/bilder");
    settings.baseline = dir.file("c/basis");
    std::vector<std::string> missing;
    launcher.onStart = [&](const std::vector<std::string>&, const std::string&) {
        for (const char* folder : {"berichte/heute", "a/anleitungen", "b/bilder", "c/basis"}) {
            if (!std::filesystem::is_directory(dir.file(folder))) {
                missing.push_back(folder);
            }
        }
    };
    std::ostringstream out;
    std::ostringstream errors;
    EXPECT_EQ(SuiteRun(settings, launcher, out, errors).run(), kExitOk) << errors.str();
    EXPECT_THAT(missing, ::testing::IsEmpty());
}

TEST(Suite, anOutputNotWrittenSaysWhy) {
    TempDir dir;
    FakeLauncher launcher;
    writeFileAtomic(dir.file("datei"), ""); // a file where the report's folder should be
    SuiteRun::Settings settings = suiteOf({"a"}, dir);
    settings.reportFile = dir.file("datei/r.xml");
    std::ostringstream out;
    std::ostringstream errors;
    EXPECT_EQ(SuiteRun(settings, launcher, out, errors).run(), kExitOutput);
    const std::string why = " (" + std::generic_category().message(ENOTDIR) + ")\n";
    EXPECT_THAT(errors.str(),
                HasSubstr("Bericht nicht geschrieben: " + dir.file("datei/r.xml") + why));
}

TEST(Suite, downloadsGoToTheUsersFolderAreShownAndReported) {
    TempDir dir;
    FakeLauncher launcher;
    SuiteRun::Settings settings = suiteOf({"a"}, dir);
    settings.reportFile = dir.file("r.xml");
    settings.downloads = dir.file("Downloads");
    const std::string saved = dir.file("Downloads/rechnung (2).pdf");
    launcher.outputs["a.txt"] = "Download gespeichert: " + saved + "\n";
    std::string userDirs;
    launcher.onStart = [&](const std::vector<std::string>&, const std::string& home) {
        userDirs = readFileBytes(home + "/config/user-dirs.dirs").value_or("");
    };
    std::ostringstream out;
    std::ostringstream errors;
    EXPECT_EQ(SuiteRun(settings, launcher, out, errors).run(), kExitOk);
    // The tour's process finds the folder as every program does, in its XDG settings.
    EXPECT_EQ(userDirs, "XDG_DOWNLOAD_DIR=\"" + dir.file("Downloads") + "\"\n");
    EXPECT_THAT(out.str(), HasSubstr("a: Download gespeichert: " + saved + "\n"));
    EXPECT_THAT(readFileBytes(dir.file("r.xml")).value_or(""),
                HasSubstr("<property name=\"download\" value=\"" + saved + "\"/>"));
}

TEST(Suite, aTourWhoseGuideMarkedChangedStepsSaysSoInsteadOfPassed) {
    TempDir dir;
    FakeLauncher launcher;
    launcher.outcomes = {{"a.txt", {0, 2, ""}}, {"b.txt", {0, 1, ""}}};
    launcher.outputs["a.txt"] =
        "Kelmio: Anleitung angelegt auf: /g/a\n2 von 2 Schritten geändert\n";
    launcher.outputs["b.txt"] =
        "Kelmio: Anleitung angelegt auf: /g/b\n0 von 1 Schritten geändert\n";
    SuiteRun::Settings settings = suiteOf({"a", "b"}, dir);
    settings.reportFile = dir.file("r.xml");
    settings.guideFolder = dir.file("anleitungen");
    std::ostringstream out;
    std::ostringstream errors;
    EXPECT_EQ(SuiteRun(settings, launcher, out, errors).run(), kExitOk);
    EXPECT_THAT(out.str(), HasSubstr("] a: 2 von 2 Schritten geändert, 2 Schritte, "));
    EXPECT_THAT(out.str(), HasSubstr("] b: bestanden, 1 Schritt, "));
    EXPECT_THAT(out.str(), HasSubstr("2 Touren: 1 bestanden, 1 mit geänderten Schritten\n"));
    EXPECT_THAT(readFileBytes(dir.file("anleitungen/index.html")).value_or(""),
                HasSubstr(">a</a>: 2 von 2 Schritten geändert</li>"));
    EXPECT_THAT(readFileBytes(dir.file("r.xml")).value_or(""),
                HasSubstr("<property name=\"result\" value=\"2 von 2 Schritten geändert\"/>"));
}

TEST(Suite, aTourProcessThatEndsWithoutReportingHasAStatusOfItsOwn) {
    TempDir dir;
    FakeLauncher launcher;
    launcher.outcomes = {{"tot.txt", {kExitFindings, 0, "Engine startet nicht\n"}}};
    launcher.unreported = {"tot.txt"};
    std::ostringstream out;
    std::ostringstream errors;
    EXPECT_EQ(SuiteRun(suiteOf({"tot"}, dir), launcher, out, errors).run(), kExitNoReport);
    EXPECT_THAT(out.str(), HasSubstr("] tot: ohne Bericht beendet, 0 Schritte, "));
    EXPECT_THAT(out.str(), HasSubstr("\n1 Tour: 1 ohne Bericht beendet\n"));
    EXPECT_THAT(errors.str(), HasSubstr("tot: Engine startet nicht\n"));
    // A share without tours says so.
    std::ostringstream none;
    EXPECT_EQ(SuiteRun(suiteOf({}, dir), launcher, none, errors).run(), kExitOk);
    EXPECT_EQ(none.str(), "keine Tour\n");
}

TEST(PosixTourLauncher, aStopThatComesBetweenTheCheckAndTheWaitIsPassedOnAtOnce) {
    TempDir dir;
    PosixTourLauncher launcher("/bin/sh");
    ASSERT_GE(
        launcher.start({"-c", "exec sleep 30"}, dir.file("home"), dir.file("out"), dir.file("err")),
        0);
    ASSERT_EQ(launcher.stopSignal(), 0); // the suite's check: no stop yet
    kill(getpid(), SIGTERM);             // the stop comes before the suite waits
    const auto before = std::chrono::steady_clock::now();
    EXPECT_EQ(launcher.waitForOne().status, kExitSignal + SIGTERM);
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(10));
    EXPECT_EQ(launcher.stopSignal(), SIGTERM);
}
