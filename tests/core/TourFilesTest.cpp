// SPDX-License-Identifier: GPL-3.0-or-later
#include "AppRig.h"
#include "DiskFull.h"
#include "TempDir.h"
#include "tour/TourFileFormat.h"
#include "util/TextFile.h"

#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

using namespace rovanta;
using namespace rovanta::testing;
using ::testing::ElementsAre;
using Lines = std::vector<std::string>;

namespace {

// The form's start folder and the lookup's current folder both point at the temporary folder, so
// relative tour names land there. The destructor sets the current folder back to "/". Because dir
// is declared before rig, dir is built first and destroyed last, so it exists for the whole of
// rig's life.
struct TourFilesTest : ::testing::Test {
    TourFilesTest() {
        rig.form.startDir = dir.path();
        rig.lookup.setCurrentFolder(dir.path());
    }
    ~TourFilesTest() override { rig.lookup.setCurrentFolder("/"); }

    // Copies the entries by index from the tour's lists, so tests can compare whole tours with ==
    // or with matchers.
    std::vector<TourEntry> entries() const {
        std::vector<TourEntry> out;
        for (int i = 0; i < rig.tour.lists().count(); ++i) {
            out.push_back(rig.tour.lists().entry(i));
        }
        return out;
    }

    TempDir dir;
    AppRig rig;
};

} // namespace

// A header is width/height. A part that does not parse stays empty without spoiling the other
// part, and a line without "/" holds only the height. parseDecimal allows surrounding spaces but
// rejects trailing letters and a lone point. scaleFactor divides the first value by the second
// (1500/1000 = 1.5) and gives nothing when the divisor is zero.
TEST(TourFileFormat, headerNumbersAndTheirFailures) {
    auto h = parseTourHeader("15360/11520");
    EXPECT_EQ(h.width, 15360);
    EXPECT_EQ(h.height, 11520);
    h = parseTourHeader("abc/800");
    EXPECT_FALSE(h.width);
    EXPECT_EQ(h.height, 800);
    h = parseTourHeader("1200"); // no "/": the whole line is the height
    EXPECT_FALSE(h.width);
    EXPECT_EQ(h.height, 1200);
    EXPECT_EQ(parseDecimal(" 12.5 "), 12.5);
    EXPECT_FALSE(parseDecimal("12a"));
    EXPECT_FALSE(parseDecimal("."));
    EXPECT_EQ(scaleFactor(1500, 1000), 1.5);
    EXPECT_EQ(scaleFactor(800, 800), 1.0);
    EXPECT_FALSE(scaleFactor(800, 0));
}

// Unlike splitLines, this drops a last line that has no line end, so "c" is lost. An empty line
// between two CR LF pairs is kept.
TEST(TourFileFormat, tourTextLinesEndAtCrLfLfOrCrAndDropAnUnterminatedLine) {
    EXPECT_EQ(tourTextLines("a\r\nb\r\nc"), (Lines{"a", "b"}));
    EXPECT_EQ(tourTextLines("a\nb\n"), (Lines{"a", "b"}));
    EXPECT_EQ(tourTextLines("a\rb\r\n\r\n"), (Lines{"a", "b", ""}));
}

TEST_F(TourFilesTest, saveThenLoadGivesTheSameTourAndFactorsOfOne) {
    // The entries hold quotes, commas, leading spaces and an umlaut, so the round trip covers text
    // that must come back unchanged.
    rig.tour.lists().assign({{"http://a.de/", "412;380;[x, \"y\"]~V", "  Hinweis, mit \"Zeichen\""},
                             {"seite.html", "0;0;", "?"},
                             {"=", "0;0", "Grüße"}});
    rig.form.state.invervall = "07";
    rig.tourFiles.save();
    const auto saved = entries();
    rig.tour.lists().clear();
    rig.form.state.invervall = "03";
    rig.tourFiles.load();
    EXPECT_EQ(entries(), saved);
    EXPECT_EQ(rig.form.state.invervall, "07");
    EXPECT_EQ(rig.player.stepTimer().interval(), 7000);
    EXPECT_EQ(rig.tour.scrXFact(), 1.0);
    EXPECT_EQ(rig.tour.scrYFact(), 1.0);
    // The file begins with the header, the interval line and the first address. That is 13 bytes
    // of "15360/11520\r\n", 4 of "07\r\n" and 4 of "http", which makes the 21 bytes compared. The
    // interval "07" reads back as 7000 ms, and both factors are 1.0 because the tour is loaded at
    // the size it was saved at.
    EXPECT_EQ(readFileBytes(dir.file("Rovanta.txt"))->substr(0, 21), "15360/11520\r\n07\r\nhttp");
}

TEST_F(TourFilesTest, aTourSavedAtADpiThatDoesNotDivide1440WritesWholeTwipsAndReadsBack) {
    // At 110 DPI the client size is not a whole number: 1164 × 1440 / 110 ≈ 15237.8 and 1000 ×
    // 1440 / 110 ≈ 13090.9. The header must hold these rounded to 15238 and 13091 so that it
    // parses again when read back through loadWebHtml.
    rig.geometry.clientSize = {1164.0 * 1440 / 110, 1000.0 * 1440 / 110}; // 110 DPI
    rig.tour.lists().assign({{"a.html", "0;0;", "?"}, {"b.html", "1;2;", "?"}});
    rig.tourFiles.save();
    const auto text = readFileBytes(dir.file("Rovanta.txt")).value_or("");
    EXPECT_EQ(text.substr(0, text.find('\r')), "15238/13091");
    rig.tour.lists().clear();
    rig.form.state.webHtml = text; // the same text read back from the web
    rig.tourFiles.loadWebHtml();
    EXPECT_EQ(rig.tour.lists().count(), 2);
}

// A tour with no entries saves only the header and the form's interval "03". Loading it leaves
// zero entries, so the one entry assigned beforehand is replaced, not kept.
TEST_F(TourFilesTest, anEmptyTourIsTwoLines) {
    rig.tourFiles.save();
    EXPECT_EQ(readFileBytes(dir.file("Rovanta.txt")), "15360/11520\r\n03\r\n");
    rig.tour.lists().assign({{"x", "0;0", "?"}});
    rig.tourFiles.load();
    EXPECT_EQ(rig.tour.lists().count(), 0);
}

// The tour was saved at 1000×800 and is shown at 1500×800, so x is scaled by 1500/1000 = 1.5 and y
// by 800/800 = 1.0. savedWidth keeps the file's 1000.
TEST_F(TourFilesTest, aTourSavedSmallerScalesToTheLargerWindow) {
    writeFileAtomic(dir.file("t.txt"), "1000/800\r\n03\r\n");
    rig.geometry.clientSize = {1500, 800};
    rig.form.state.tourFile = "t.txt";
    rig.tourFiles.load();
    EXPECT_EQ(rig.tour.scrXFact(), 1.5);
    EXPECT_EQ(rig.tour.scrYFact(), 1.0);
    EXPECT_EQ(rig.tour.savedWidth(), 1000);
}

// The width "x" does not parse, so the earlier saved width of 3000 stays and gives 1500/3000 =
// 0.5. The readable height 1000 gives 1000/1000 = 1.0.
TEST_F(TourFilesTest, anUnreadableHeaderNumberKeepsThePreviousSavedSize) {
    rig.tour.setSavedSize(3000, 2000);
    writeFileAtomic(dir.file("t.txt"), "x/1000\r\n03\r\n");
    rig.geometry.clientSize = {1500, 1000};
    rig.form.state.tourFile = "t.txt";
    rig.tourFiles.load();
    EXPECT_EQ(rig.tour.savedWidth(), 3000);
    EXPECT_EQ(rig.tour.scrXFact(), 0.5);
    EXPECT_EQ(rig.tour.scrYFact(), 1.0);
}

TEST_F(TourFilesTest, aTruncatedLastRecordKeepsTheListsEquallyLong) {
    // After the header and interval lines, each entry takes three lines. The last entry has only
    // its address "b", and its two missing lines become empty strings rather than being dropped.
    writeFileAtomic(dir.file("t.txt"), "1/1\r\n03\r\na\r\n1;2;\r\nk\r\nb\r\n");
    rig.form.state.tourFile = "t.txt";
    rig.tourFiles.load();
    EXPECT_THAT(entries(), ElementsAre(TourEntry{"a", "1;2;", "k"}, TourEntry{"b", "", ""}));
}

TEST_F(TourFilesTest, toursWrittenByLinuxEditorsLoad) {
    rig.form.state.tourFile = "t.txt";
    // Each call overwrites t.txt, clears the lists and loads again, so each case starts from an
    // empty tour.
    const auto load = [this](const std::string& bytes) {
        writeFileAtomic(dir.file("t.txt"), bytes);
        rig.tour.lists().clear();
        rig.tourFiles.load();
        return entries();
    };
    // LF line ends, UTF-8 umlauts
    EXPECT_THAT(load("1/1\n03\na\n1;2;\nFormular ausf\xC3\xBCllen\n"),
                ElementsAre(TourEntry{"a", "1;2;", "Formular ausfüllen"}));
    // CR line ends, a UTF-8 byte-order mark on a plain text
    EXPECT_THAT(load("\xEF\xBB\xBF"
                     "1/1\r03\ra\r1;2;\rk\r"),
                ElementsAre(TourEntry{"a", "1;2;", "k"}));
    EXPECT_EQ(rig.form.state.invervall, "03");
    // Not valid UTF-8: Windows-1252 as written by the program
    EXPECT_THAT(load("1/1\r\n03\r\na\r\n1;2;\r\nausf\xFCllen \x96 \xC3\r\n"),
                ElementsAre(TourEntry{"a", "1;2;", "ausfüllen – Ã"}));
}

// A relative name resolves against the lookup's current folder, not against startDir: the last
// case moves startDir elsewhere and the result does not change. An absolute path is kept as it is,
// and a drive path with backslashes is loaded with forward slashes.
TEST_F(TourFilesTest, pathRuleForSavingAndLoading) {
    rig.form.state.tourFile = "t.txt";
    EXPECT_EQ(rig.tourFiles.savePath(), dir.path() + "/t.txt");
    rig.form.state.tourFile = "/abs/t.txt";
    EXPECT_EQ(rig.tourFiles.savePath(), "/abs/t.txt");
    rig.form.state.tourFile = "c:\\t.txt";
    EXPECT_EQ(rig.tourFiles.loadPath(), "c:/t.txt");
    rig.form.startDir = "/elsewhere";
    rig.form.state.tourFile = "t.txt";
    EXPECT_EQ(rig.tourFiles.loadPath(), dir.path() + "/t.txt");
}

TEST_F(TourFilesTest, httpInCapitalsIsAFileNameAndHttpIsNeverSaved) {
    rig.form.state.tourFile = "http://a.de/t.txt";
    rig.tourFiles.save();
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
    rig.form.state.tourFile = "HTTPtour.txt";
    rig.tourFiles.save();
    EXPECT_TRUE(std::filesystem::exists(dir.file("HTTPtour.txt")));
    rig.tourFiles.load();
    EXPECT_TRUE(rig.internet.fetched.empty());
}

// The first save makes no backup. The second save moves the first file's contents into
// "Rovanta.txt~".
TEST_F(TourFilesTest, eachSaveKeepsThePreviousVersionOnceAndAFailedSaveKeepsBoth) {
    rig.tour.lists().assign({{"first", "0;0", "?"}});
    rig.tourFiles.save();
    EXPECT_FALSE(std::filesystem::exists(dir.file("Rovanta.txt~")));
    const auto first = readFileBytes(dir.file("Rovanta.txt"));
    rig.tour.lists().assign({{"old", "0;0", "?"}});
    rig.tourFiles.save();
    EXPECT_EQ(readFileBytes(dir.file("Rovanta.txt~")), first);
    const auto before = readFileBytes(dir.file("Rovanta.txt"));
    // 5000 entries, each with a 38-character address, need far more than the 1024 given to
    // DiskFull, so this save fails.
    std::vector<TourEntry> big(
        5000, TourEntry{"http://example.org/a-long-address.html", "1;1;", "a hint"});
    rig.tour.lists().assign(big);
    {
        const DiskFull full(1024);
        rig.tourFiles.save();
    }
    // Both files are unchanged after the failure, and the backup still holds the first save. So a
    // failed save must not move the current file into the backup. Exactly one error message is
    // shown, and it names the path.
    EXPECT_EQ(readFileBytes(dir.file("Rovanta.txt")), before);
    EXPECT_EQ(readFileBytes(dir.file("Rovanta.txt~")), first);
    ASSERT_EQ(rig.messages.shown.size(), 1u);
    EXPECT_EQ(rig.messages.shown[0].text,
              "Tour konnte nicht gespeichert werden: " + dir.file("Rovanta.txt"));
    EXPECT_EQ(rig.messages.shown[0].icon, MessageIcon::Error);
}

// A folder at the backup path stops the backup but not the save. The new entry loads back, and one
// message reports the save together with the backup path that could not be used.
TEST_F(TourFilesTest, aBackupThatCannotBeMadeNeverBlocksTheSave) {
    rig.tour.lists().assign({{"first", "0;0", "?"}});
    rig.tourFiles.save();
    std::filesystem::create_directory(dir.file("Rovanta.txt~"));
    rig.tour.lists().assign({{"second", "0;0", "?"}});
    rig.tourFiles.save();
    rig.tour.lists().clear();
    rig.tourFiles.load();
    EXPECT_THAT(entries(), ElementsAre(TourEntry{"second", "0;0", "?"}));
    ASSERT_EQ(rig.messages.shown.size(), 1u);
    EXPECT_EQ(rig.messages.shown[0].text,
              "Tour gespeichert; die vorige Fassung konnte nicht aufbewahrt werden als: " +
                  dir.file("Rovanta.txt~"));
}

// A tour name that is a web address is fetched through rig.internet, and its entries replace the
// old ones. Its interval "05" sets the step timer to 5000 ms.
TEST_F(TourFilesTest, aWebTourIsFetchedAndParsed) {
    rig.form.state.tourFile = "http://a.de/t.txt";
    rig.internet.documents["http://a.de/t.txt"] =
        "15360/11520\r\n05\r\nhttp://a.de/\r\n0;0;\r\n?\r\n";
    rig.tour.lists().assign({{"old", "0;0", "?"}});
    rig.tourFiles.load();
    EXPECT_THAT(entries(), ElementsAre(TourEntry{"http://a.de/", "0;0;", "?"}));
    EXPECT_EQ(rig.player.stepTimer().interval(), 5000);
    // Parsed again with "Load", the text is still a web tour: it asks first.
    rig.tourFiles.loadWebHtml();
    rig.runText("~D:(" + dir.path() + "|*.txt)");
    ASSERT_EQ(rig.messages.shown.size(), 1u);
    EXPECT_EQ(rig.messages.shown[0].text, ActionInterpreter::kLocalFilesQuestion);
}

// A fetch that finds nothing empties the lists. An HTML page empties them too, and because its
// second line is no interval, the 4000 ms set just before stays.
TEST_F(TourFilesTest, aWebFetchWithNothingOrAPageLeavesTheListsEmpty) {
    rig.form.state.tourFile = "http://a.de/missing.txt";
    rig.tour.lists().assign({{"old", "0;0", "?"}});
    rig.tourFiles.load();
    EXPECT_EQ(rig.tour.lists().count(), 0);
    rig.internet.documents["http://a.de/page"] = "<!DOCTYPE html>\r\n<html>\r\n";
    rig.form.state.tourFile = "http://a.de/page";
    rig.player.intervalChanged("4");
    rig.tourFiles.load();
    EXPECT_EQ(rig.tour.lists().count(), 0);
    EXPECT_EQ(rig.player.stepTimer().interval(), 4000);
}

// loadWebHtml adds the parsed entry after the existing one, giving two, and stops the running
// tour. The text's interval of 99 is one intervalFromText rejects, so the 2000 ms typed before
// stays and the timer remains enabled.
TEST_F(TourFilesTest, theLoadButtonAddsAfterTheCurrentEntriesAndStopsAPlayingTour) {
    rig.tour.lists().assign({{"first", "0;0", "?"}});
    rig.tour.start();
    rig.form.state.webHtml = "1/1\r\n99\r\nsecond\r\n0;0\r\n?\r\n";
    rig.player.intervalChanged("2");
    rig.tourFiles.loadWebHtml();
    EXPECT_FALSE(rig.tour.table().running());
    EXPECT_EQ(rig.tour.lists().count(), 2);
    EXPECT_EQ(rig.player.stepTimer().interval(), 2000) << "99 s cannot be set";
    EXPECT_TRUE(rig.player.stepTimer().isEnabled());
}

// With no file chosen, the first call neither loads nor starts; its request opens in the temporary
// folder with the Rovanta *.txt filter. Once a file is chosen, its path becomes the tour name and
// the tour starts.
TEST_F(TourFilesTest, theFileDialogLoadsAndStartsOrDoesNothingOnCancel) {
    writeFileAtomic(dir.file("d.txt"), "1/1\r\n03\r\n=\r\n0;0\r\n?\r\n");
    rig.tourFiles.chooseAndStart();
    EXPECT_FALSE(rig.tour.table().running());
    ASSERT_EQ(rig.dialog.requests.size(), 1u);
    EXPECT_EQ(rig.dialog.requests[0], (FileDialogRequest{"", dir.path(), "Rovanta *.txt|*.txt"}));
    rig.dialog.answer = dir.file("d.txt");
    rig.tourFiles.chooseAndStart();
    EXPECT_EQ(rig.form.state.tourFile, dir.file("d.txt"));
    EXPECT_TRUE(rig.tour.table().running());
    EXPECT_EQ(rig.tour.table().item(1), "=");
}

// An empty slot and a missing file both start nothing, and neither shows a message. Only a
// readable file in slot 2 loads and starts its tour.
TEST_F(TourFilesTest, quickToursLoadConfiguredFilesOnly) {
    rig.tourFiles.quickTour(2); // empty slot: nothing
    EXPECT_FALSE(rig.tour.table().running());
    rig.form.diaShowPfad[2] = dir.file("missing.txt");
    rig.tourFiles.quickTour(2);
    EXPECT_FALSE(rig.tour.table().running());
    writeFileAtomic(dir.file("q.txt"), "1/1\r\n03\r\nq.html\r\n0;0\r\n?\r\n");
    rig.form.diaShowPfad[2] = dir.file("q.txt");
    rig.tourFiles.quickTour(2);
    EXPECT_TRUE(rig.tour.table().running());
    EXPECT_EQ(rig.tour.table().item(1), "q.html");
    EXPECT_TRUE(rig.messages.shown.empty());
}

// t.txt is written directly rather than saved by the program, so loading it asks the chooser
// question, prefixed by the remark that Rovanta did not save this tour.
TEST_F(TourFilesTest, aPageFileChooserAsksTheTourFromElsewhereItsOneLocalFilesQuestion) {
    const std::string keys = "~L:(" + dir.file("in.txt") + ")";
    writeFileAtomic(dir.file("in.txt"), "geheim");
    writeFileAtomic(dir.file("t.txt"), "1/1\r\n03\r\nf.html\r\n0;0;" + keys + "\r\nFremd\r\n");
    std::vector<std::string> refused;
    rig.interpreter.setRefusedHandler(
        [&refused](const std::string& why) { refused.push_back(why); });
    // Each load starts with no shown messages and queues one answer for the single question
    // expected.
    const auto load = [&](MessageResult answer) {
        rig.messages.shown.clear();
        rig.messages.answers = {answer};
        rig.form.state.tourFile = "t.txt";
        rig.tourFiles.load();
    };

    // "Nein" cancels the chooser and silences the tour's file tokens too.
    load(MessageResult::No);
    // After "Nein", the refused handler receives one reason. Running the ~L: keys afterwards
    // raises no second question and leaves the clipboard empty.
    EXPECT_FALSE(rig.interpreter.mayChooseLocalFile());
    ASSERT_EQ(rig.messages.shown.size(), 1u);
    EXPECT_EQ(rig.messages.shown[0].text,
              std::string("Diese Tour wurde nicht mit Rovanta gespeichert und ") +
                  ActionInterpreter::kChooserQuestion);
    EXPECT_EQ(refused, std::vector<std::string>{"Dateiauswahl nicht zugelassen"});
    rig.runText(keys);
    EXPECT_EQ(rig.messages.shown.size(), 1u) << "answered once for the tour";
    EXPECT_FALSE(rig.clipboard.content.has_value());

    // "Ja" is remembered for this text, as for the file tokens.
    load(MessageResult::Yes);
    // A "Ja" for this text is remembered: the next load, with "Nein" queued, asks nothing and
    // local choosing stays allowed.
    EXPECT_TRUE(rig.interpreter.mayChooseLocalFile());
    load(MessageResult::No);
    EXPECT_TRUE(rig.interpreter.mayChooseLocalFile());
    EXPECT_TRUE(rig.messages.shown.empty());
}

TEST_F(TourFilesTest, aTourFromElsewhereAsksOnceBeforeItsFileTokensUntilSavedOrAllowed) {
    // The keys read in.txt and write the field's text to out.txt, so a refusal shows in both the
    // clipboard and the file system.
    const std::string keys = "~L:(" + dir.file("in.txt") + ")~S:(" + dir.file("out.txt") + "|0)";
    const std::string text = "1/1\r\n03\r\nf.html\r\n0;0;" + keys + "\r\nFremd\r\n";
    writeFileAtomic(dir.file("in.txt"), "geheim");
    writeFileAtomic(dir.file("t.txt"), text);
    rig.browser.fields[0] = "Feld";
    // Loads, then runs the keys twice, and returns how many questions were shown: 1 means asked
    // once for the tour, 0 means not asked at all.
    const auto loadAndRun = [&](MessageResult answer) {
        rig.messages.shown.clear();
        rig.messages.answers = {answer};
        rig.form.state.tourFile = "t.txt";
        rig.tourFiles.load();
        rig.runText(keys);
        rig.runText(keys); // a second step of the same tour asks no more
        return rig.messages.shown.size();
    };

    // No silences the tokens; the question names what they would touch.
    ASSERT_EQ(loadAndRun(MessageResult::No), 1u);
    const Message& asked = rig.messages.shown[0];
    // rfind with position 0 checks that the question begins with kForeignTourQuestion. The rest of
    // the text names each path together with what its token would do.
    EXPECT_EQ(asked.text.rfind(ActionInterpreter::kForeignTourQuestion, 0), 0u) << asked.text;
    EXPECT_THAT(asked.text, ::testing::HasSubstr("lesen: " + dir.file("in.txt")));
    EXPECT_THAT(asked.text, ::testing::HasSubstr("schreiben: " + dir.file("out.txt")));
    EXPECT_EQ(asked.icon, MessageIcon::Question);
    EXPECT_EQ(asked.buttons, MessageButtons::YesNo);
    // After "No", the write token creates no out.txt and the read token leaves the clipboard
    // empty.
    EXPECT_FALSE(std::filesystem::exists(dir.file("out.txt")));
    EXPECT_FALSE(rig.clipboard.content.has_value());

    // Yes is remembered for exactly this text.
    EXPECT_EQ(loadAndRun(MessageResult::Yes), 1u);
    EXPECT_TRUE(std::filesystem::exists(dir.file("out.txt")));
    EXPECT_EQ(loadAndRun(MessageResult::No), 0u);
    // Appending one entry changes the text, so the remembered "Yes" no longer matches and the
    // question comes back.
    writeFileAtomic(dir.file("t.txt"), text + "=\r\n0;0\r\n?\r\n"); // changed: asks again
    EXPECT_EQ(loadAndRun(MessageResult::No), 1u);

    // --allow-local-files: allowed for the run unasked, and not remembered.
    const std::string other = text + "=\r\n0;0\r\nanders\r\n";
    writeFileAtomic(dir.file("t.txt"), other);
    // out.txt is removed so that its presence afterwards proves the allowed run wrote it.
    std::filesystem::remove(dir.file("out.txt"));
    rig.interpreter.allowLocalFilesForThisRun();
    EXPECT_EQ(loadAndRun(MessageResult::No), 0u);
    EXPECT_TRUE(std::filesystem::exists(dir.file("out.txt")));
    // The run-wide permission asks nothing, but it stores nothing in rig.trusted either.
    EXPECT_FALSE(rig.trusted.isTrusted(other));

    // A tour saved here is the user's own.
    rig.tourFiles.save();
    EXPECT_EQ(loadAndRun(MessageResult::No), 0u);
}
