// SPDX-License-Identifier: GPL-3.0-or-later
#include "FakePictureFiles.h"
#include "PlaybackRig.h"
#include "TempDir.h"
#include "guide/ActionWords.h"
#include "guide/GuideRecorder.h"
#include "platform/Camera.h"
#include "unattended/UnattendedRun.h"
#include "util/TextFile.h"

#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>

using namespace rovanta;
using namespace rovanta::testing;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// Writes a stand-in picture naming its ring, and keeps the rings asked for.
struct FakeCamera : Camera {
    std::optional<Point> take(const std::string& path, std::optional<Point> ring) override {
        rings.push_back(ring);
        takenStill.push_back(still);
        writeFileAtomic(path, ring ? "ring" : "plain");
        // The page lies 100 pixels below the window's client area.
        return ring ? std::optional<Point>(Point{ring->x, ring->y - 100}) : std::nullopt;
    }
    void setMasks(const std::vector<std::string>& /*selectors*/) override {}
    void holdStill(bool on) override { still = on; }
    void readNames(std::optional<Point> at, std::function<void(PageNames)> done) override {
        names.push_back(at);
        done(pageNames);
    }
    void flush() override {}
    std::vector<std::string> secrets() const override { return fieldSecrets; }
    std::vector<std::optional<Point>> rings;
    std::vector<std::string> fieldSecrets;   // what the pages' password fields took
    std::vector<std::optional<Point>> names; // where names were read
    PageNames pageNames;                     // what the page names there
    bool still = false;                      // pages held still for pictures
    std::vector<bool> takenStill;            // whether each picture was taken while held still
};

// Every href and src of the page names a file of the folder (or the web).
void expectLinksResolve(const std::string& folder, const std::string& page) {
    const std::string html = readFileBytes(folder + "/" + page).value_or("");
    ASSERT_FALSE(html.empty()) << page;
    const std::regex link(R"((?:href|src)="([^"]+)\")");
    for (auto it = std::sregex_iterator(html.begin(), html.end(), link);
         it != std::sregex_iterator(); ++it) {
        EXPECT_TRUE(std::filesystem::exists(folder + "/" + (*it)[1].str()))
            << page << " links " << (*it)[1].str();
    }
}

} // namespace

TEST(ActionWords, sayWhatThePlayerDoesInItsOwnSteps) {
    EXPECT_EQ(actionInWords("abc~T[hello world]~V~S:(f0.txt|0)~G:3"),
              "tippt abc · Tab · fügt „hello world“ ein · speichert Feld 0 in f0.txt · weiter bei "
              "Eintrag 3 für die nächste Datei");
    EXPECT_EQ(actionInWords("[Anna]~F1~E"), "setzt Feld 1 auf „Anna“ · Enter");
    EXPECT_EQ(actionInWords("~L:(in.txt)~V~Q"),
              "lädt in.txt · fügt den Inhalt von in.txt ein · beendet das Programm");
    EXPECT_EQ(actionInWords("anna~Tgeheim1~E", {"geheim1"}),
              "tippt anna · Tab · tippt •••• · Enter");
    EXPECT_EQ(actionInWords(""), "");
    EXPECT_EQ(stepInstruction({"Senden", false, "Name"}, true, ""), "Klicken Sie auf „Senden“.");
    EXPECT_EQ(stepInstruction({"Name", true, ""}, true, "anna~Tx"),
              "Klicken Sie in das Feld „Name“. Tippen Sie „anna“ in das Feld „Name“.");
    EXPECT_EQ(stepInstruction({"", false, "Passwort"}, false, "geheim1~E", {"geheim1"}),
              "Tippen Sie „••••“ in das Feld „Passwort“.");
    EXPECT_EQ(stepInstruction({}, true, "ab"),
              "Klicken Sie auf die markierte Stelle. Tippen Sie „ab“.");
    EXPECT_EQ(stepInstruction({}, false, "~S:(a.txt|0)"), "");
    EXPECT_TRUE(actionChangesPage("x"));
    EXPECT_TRUE(actionChangesPage("[a]~V"));
    EXPECT_FALSE(actionChangesPage("~S:(a.txt|0)~D:(/tmp|*.txt)"));
}

TEST(Guide, aLoginTourKeepsItsPasswordsOutOfItsGuideAndReport) {
    TempDir dir;
    PlaybackRig rig;
    FakeCamera camera;
    // The page told each password field's value as it got there; after "~E"
    // submitted the form there is no field left to read.
    camera.fieldSecrets = {"Geh3im!"};
    std::filesystem::create_directory(dir.file("staging"));
    GuideRecorder recorder({dir.file("anleitung"),
                            [&] { return dir.file("login.txt"); },
                            [] { return "9.12.2026"; },
                            dir.file("staging"),
                            nullptr,
                            {}},
                           camera, rig.tour, rig.form, rig.messages);
    std::ostringstream errors;
    UnattendedRun run({"login.txt", std::nullopt, dir.file("report.xml"), {}}, rig.clock, rig.app,
                      errors, &camera);
    rig.player.addObserver(&recorder);
    rig.player.addObserver(&run);
    rig.loadPagesAfter(300);
    rig.tour.lists().assign({{"http://anna:geheim@h.de/login", "0;0;[Geh3im!]~V~E", "Anmelden"},
                             {"http://h.de/konto", "0;0;Geh3im!~T[Geh3im!]~F1~Tanna", "Konto"}});
    rig.player.startTour();
    rig.clock.runUntil([&] { return rig.app.quitRequests > 0; }, 60'000);
    EXPECT_THAT(rig.browser.navigations, Contains("http://anna:geheim@h.de/login"));

    const std::string report = readFileBytes(dir.file("report.xml")).value_or("");
    EXPECT_THAT(report, HasSubstr("name=\"address\" value=\"http://anna@h.de/login\""));
    EXPECT_THAT(report, HasSubstr("value=\"0;0;[••••]~V~E\""));
    EXPECT_THAT(report, HasSubstr("value=\"0;0;••••~T[••••]~F1~Tanna\""));
    const std::string one = readFileBytes(dir.file("anleitung/schritt-001.html")).value_or("");
    EXPECT_THAT(one, HasSubstr("http://anna@h.de/login"));
    EXPECT_THAT(one, HasSubstr("fügt „••••“ ein · Enter"));
    const std::string two = readFileBytes(dir.file("anleitung/schritt-002.html")).value_or("");
    EXPECT_THAT(two, HasSubstr("tippt •••• · Tab · setzt Feld 1 auf „••••“ · Tab · tippt anna"));
    std::string shown = errors.str();
    for (const Message& message : rig.messages.shown) {
        shown += message.text;
    }
    for (const char* file :
         {"report.xml", "anleitung/schritt-001.html", "anleitung/schritt-002.html",
          "anleitung/alle.html", "anleitung/index.html", "anleitung/anleitung.md"}) {
        shown += readFileBytes(dir.file(file)).value_or("");
    }
    EXPECT_THAT(shown, Not(HasSubstr("Geh3im!")));
    EXPECT_THAT(shown, Not(HasSubstr("geheim")));
}

TEST(Guide, aPlayedTourWritesItsGuideBesideTheTourFileReplacingTheOldOne) {
    TempDir dir;
    PlaybackRig rig;
    FakeCamera camera;
    std::filesystem::create_directory(dir.file("staging"));
    GuideRecorder recorder({{},
                            [&] { return dir.file("kunden.txt"); },
                            [] { return "9.12.2026"; },
                            dir.file("staging"),
                            nullptr,
                            {}},
                           camera, rig.tour, rig.form, rig.messages);
    rig.player.addObserver(&recorder);
    rig.loadPagesAfter(300);
    rig.form.state.guideOn = true;
    // The second page asks while it loads, the first once its keys are typed.
    const auto load = rig.browser.onNavigate;
    rig.browser.onNavigate = [&, load](const std::string& address) {
        load(address);
        if (address == "http://b.de/") {
            rig.player.pageAsked({PageDialog::Kind::Confirm, address, "Cookies <ok>?", ""});
        } else if (address == "http://a.de/") {
            rig.clock.callAfter(1'800, [&] {
                rig.player.pageAsked({PageDialog::Kind::Alert, "http://a.de/", "Danke", ""});
            });
        }
    };
    camera.pageNames = {"Benutzer", true, ""};
    // An old guide: replaced as a whole.
    std::filesystem::create_directory(dir.file("kunden_anleitung"));
    writeFileAtomic(dir.file("kunden_anleitung/alt.html"), "alt");

    rig.tour.lists().assign(
        {{"http://a.de/", "412;380;abc", "Anmelden <b>&"}, {"http://b.de/", "0;0;", "?"}});
    rig.player.intervalChanged("1");
    rig.player.startTour();
    rig.clock.runUntil([&] { return !rig.tour.table().running(); }, 60'000);

    EXPECT_THAT(camera.rings, ElementsAre(Point{412, 360}, std::nullopt, std::nullopt));
    EXPECT_THAT(camera.takenStill, ElementsAre(true, true, true));
    EXPECT_FALSE(camera.still) << "pages move again once the tour has ended";
    const std::string folder = dir.file("kunden_anleitung");
    ASSERT_FALSE(rig.messages.shown.empty());
    EXPECT_EQ(rig.messages.shown.back().text, "Anleitung angelegt auf: " + folder);
    EXPECT_FALSE(std::filesystem::exists(folder + "/alt.html"));
    for (const char* page : {"index.html", "schritt-001.html", "schritt-002.html", "alle.html"}) {
        expectLinksResolve(folder, page);
    }
    const std::string step1 = readFileBytes(folder + "/schritt-001.html").value_or("");
    EXPECT_THAT(step1, HasSubstr("Schritt 1 von 2"));
    EXPECT_THAT(step1, HasSubstr("<h2>Anmelden &lt;b&gt;&amp;</h2>"));
    EXPECT_THAT(step1, HasSubstr("alt=\"Anmelden &lt;b&gt;&amp;\""));
    EXPECT_THAT(step1, HasSubstr("schritt-001-danach.png")) << "abc typed: a second picture";
    EXPECT_THAT(step1, HasSubstr("Aktion: tippt abc"));
    EXPECT_THAT(step1, HasSubstr("<p>Die Seite meldet: Danke</p>"));
    EXPECT_THAT(step1, HasSubstr("Klicken Sie in das Feld „Benutzer“. Tippen Sie „abc“ in das Feld "
                                 "„Benutzer“."));
    EXPECT_THAT(camera.names, ElementsAre(Point{412, 360}, std::nullopt));
    // The click's surroundings enlarged, centred on the ring in the picture.
    EXPECT_THAT(step1, HasSubstr("alt=\"Anmelden &lt;b&gt;&amp; (vergrößert)\" "
                                 "style=\"margin-left:-312px;margin-top:-160px\""));
    const std::string step2 = readFileBytes(folder + "/schritt-002.html").value_or("");
    EXPECT_THAT(step2, Not(HasSubstr("<h2>"))) << "no heading for ?";
    EXPECT_THAT(step2, HasSubstr("alt=\"Schritt 2\""));
    EXPECT_THAT(step2, HasSubstr("<p>Die Seite fragt: Cookies &lt;ok&gt;?</p>"));
    const std::string markdown = readFileBytes(folder + "/anleitung.md").value_or("");
    EXPECT_THAT(markdown, HasSubstr("![Anmelden <b>&](schritt-001.png)"));
    EXPECT_THAT(markdown, HasSubstr("![Schritt 2](schritt-002.png)"));
    EXPECT_THAT(markdown, HasSubstr("Die Seite fragt: Cookies <ok>?\n"));
    EXPECT_TRUE(std::filesystem::is_empty(dir.file("staging"))) << "the next run starts afresh";
}

namespace {

// Records a two-step tour's guide in folder "kunden_anleitung" of dir,
// compared with the guide there by settings; step 2 shows its page with a
// dark square of the given size. The end message.
std::string recordSquare(TempDir& dir, FakePictureFiles& files, int square,
                         StepComparisonSettings settings = {}) {
    std::filesystem::create_directories(dir.file("staging"));
    PlaybackRig rig;
    ShowingCamera camera(files);
    camera.shown = [square](int taken) {
        RgbaImage page{6, 6, std::vector<std::uint8_t>(6 * 6 * 4, 255), {}};
        for (int i = 0; taken == 1 && i < square * 6; ++i) {
            page.pixels[static_cast<std::size_t>(i) * 4] = 0;
        }
        return page;
    };
    GuideRecorder recorder({{},
                            [&] { return dir.file("kunden.txt"); },
                            [] { return "9.12.2026"; },
                            dir.file("staging"),
                            &files,
                            settings},
                           camera, rig.tour, rig.form, rig.messages);
    rig.player.addObserver(&recorder);
    rig.loadPagesAfter(300);
    rig.form.state.guideOn = true;
    rig.tour.lists().assign({{"http://a.de/", "0;0;", "Eins"}, {"http://b.de/", "0;0;", "Zwei"}});
    rig.player.startTour();
    rig.clock.runUntil([&] { return !rig.tour.table().running(); }, 60'000);
    return rig.messages.shown.empty() ? std::string() : rig.messages.shown.back().text;
}

} // namespace

TEST(Guide, comparesEachStepWithTheGuideItReplacesAndMarksTheChangedOnes) {
    TempDir dir;
    FakePictureFiles files;
    const std::string folder = dir.file("kunden_anleitung");
    const auto record = [&](int square) { return recordSquare(dir, files, square); };
    EXPECT_EQ(record(1), "Anleitung angelegt auf: " + folder);
    EXPECT_EQ(record(1), "Anleitung angelegt auf: " + folder + "\n0 von 2 Schritten geändert");
    EXPECT_EQ(record(2), "Anleitung angelegt auf: " + folder + "\n1 von 2 Schritten geändert");

    const std::string step2 = readFileBytes(folder + "/schritt-002.html").value_or("");
    EXPECT_THAT(step2, HasSubstr("<span class=\"geaendert\">geändert</span>"));
    EXPECT_THAT(step2, HasSubstr("(6 Pixel)"));
    for (const char* picture :
         {"schritt-002-vorher.png", "schritt-002.png", "schritt-002-unterschied.png"}) {
        EXPECT_THAT(step2, HasSubstr(std::string("src=\"") + picture + "\""));
    }
    EXPECT_THAT(readFileBytes(folder + "/schritt-001.html").value_or(""),
                Not(HasSubstr("geändert")));
    const std::string index = readFileBytes(folder + "/index.html").value_or("");
    EXPECT_EQ(index.find("geaendert\">"), index.rfind("geaendert\">")) << "one step marked";
    for (const char* page : {"index.html", "schritt-002.html", "alle.html"}) {
        expectLinksResolve(folder, page);
    }
    // The old picture is the first guide's: its second row was still light.
    const std::optional<RgbaImage> before = files.read(folder + "/schritt-002-vorher.png");
    ASSERT_TRUE(before);
    EXPECT_EQ(before->pixels[0], 0);
    EXPECT_EQ(before->pixels[6 * 4], 255);
}

TEST(Guide, judgesAStepChangedAsTheRunsBaselineCheckDoes) {
    // --threshold 0.3 --max-diff-pixels 50: the six pixels step 2 changed
    // pass the baseline check, so the guide does not mark the step either.
    TempDir dir;
    FakePictureFiles files;
    const StepComparisonSettings tolerant{0.3, 50};
    recordSquare(dir, files, 1, tolerant);
    EXPECT_EQ(recordSquare(dir, files, 2, tolerant),
              "Anleitung angelegt auf: " + dir.file("kunden_anleitung") +
                  "\n0 von 2 Schritten geändert");
}

TEST(Guide, aGuideNotWrittenSaysWhy) {
    TempDir dir;
    writeFileAtomic(dir.file("datei"), ""); // a file where the guide's folder should be
    PlaybackRig rig;
    FakeCamera camera;
    GuideRecorder recorder({dir.file("datei/anleitung"),
                            [&] { return dir.file("kunden.txt"); },
                            [] { return "9.12.2026"; },
                            dir.file("staging"),
                            nullptr,
                            {}},
                           camera, rig.tour, rig.form, rig.messages);
    std::string reason;
    recorder.setWriteFailedHandler(
        [&reason](const std::string&, const std::string& why) { reason = why; });
    rig.player.addObserver(&recorder);
    rig.loadPagesAfter(300);
    rig.tour.lists().assign({{"http://a.de/", "0;0;", "Eins"}});
    rig.player.startTour();
    rig.clock.runUntil([&] { return !rig.tour.table().running(); }, 60'000);
    const std::string why = std::generic_category().message(ENOTDIR);
    EXPECT_EQ(reason, why);
    ASSERT_FALSE(rig.messages.shown.empty());
    EXPECT_EQ(rig.messages.shown.back().text, "Anleitung konnte nicht angelegt werden: " +
                                                  dir.file("datei/anleitung") + " (" + why + ")");
}
