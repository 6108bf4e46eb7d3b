// SPDX-License-Identifier: GPL-3.0-or-later
#include "FakePictureFiles.h"
#include "PlaybackRig.h"
#include "TempDir.h"
#include "unattended/BaselineCheck.h"
#include "unattended/CommandLine.h"
#include "unattended/UnattendedRun.h"
#include "util/TextFile.h"

#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>

using namespace rovanta;
using namespace rovanta::testing;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// A white picture with a black dot at x of each row: step n shows its dot
// at n, so each step's picture is its own.
RgbaImage page(int dotAt, int width = 8) {
    RgbaImage image;
    image.width = width;
    image.height = 4;
    image.pixels.assign(static_cast<std::size_t>(width) * 4 * 4, 255);
    for (int y = 0; y < 4; ++y) {
        std::uint8_t* p = image.pixels.data() + (static_cast<std::size_t>(y) * width + dotAt) * 4;
        p[0] = p[1] = p[2] = 0;
    }
    return image;
}

// Unattended runs of a tour of a few steps, each step's picture compared
// with the baseline in a temporary folder.
struct Baseline : ::testing::Test {
    // Plays entries whose step n shows shown(n); the run's exit status.
    int play(int entries, std::function<RgbaImage(int)> shown, std::int64_t maxDiffPixels = 0,
             bool update = false) {
        PlaybackRig rig;
        rig.loadPagesAfter(100);
        ShowingCamera camera(files);
        camera.shown = std::move(shown);
        camera.masks = masks;
        std::filesystem::create_directories(dir.file("bilder"));
        BaselineCheck baseline({dir.file("basis"), update, {0.1, maxDiffPixels}, "kunden"}, files);
        errors.str("");
        UnattendedRun run({"kunden.txt", std::nullopt, dir.file("report.xml"), dir.file("bilder")},
                          rig.clock, rig.app, errors, &camera);
        run.compareWith(&baseline);
        rig.player.addObserver(&run);
        if (failingPage > 0) {
            // That page shows the server's error page, as a failed load does.
            rig.browser.onNavigate = [&](const std::string& address) {
                const std::string page = "/s" + std::to_string(failingPage) + ".html";
                if (address.size() >= page.size() &&
                    address.compare(address.size() - page.size(), page.size(), page) == 0) {
                    run.failStepUnderWayOrNext("HTTP-Status 404");
                }
                rig.clock.callAfter(100, [&rig] { rig.browser.finishLoad(); });
            };
        }
        std::vector<TourEntry> tour;
        for (int n = 1; n <= entries; ++n) {
            tour.push_back(
                {"s" + std::to_string(n) + ".html", "0;0;", "Seite " + std::to_string(n)});
        }
        rig.tour.lists().assign(tour);
        rig.player.startTour();
        rig.clock.runUntil([&] { return rig.app.quitRequests > 0; }, 60'000);
        return run.status();
    }
    std::string report() const { return readFileBytes(dir.file("report.xml")).value_or(""); }
    std::string stored(int step) const {
        return readFileBytes(dir.file("basis/kunden/" + BaselineCheck::pictureName(step, step)))
            .value_or("");
    }

    TempDir dir;
    FakePictureFiles files;
    std::vector<PixelArea> masks;
    int failingPage = 0; // the entry whose page does not load; 0: none
    std::ostringstream errors;
};

// Every step shows its own page, as when the baseline was written.
RgbaImage same(int n) {
    return page(n);
}

} // namespace

TEST_F(Baseline, theFirstRunWritesItAndLaterOnesFlagTheStepThatChanged) {
    EXPECT_EQ(play(3, same), kExitOk);
    ASSERT_FALSE(stored(2).empty());
    EXPECT_THAT(report(), Not(HasSubstr("<failure")));
    const std::string before = stored(2);

    EXPECT_EQ(play(3, same), kExitOk); // the same pages pass
    EXPECT_EQ(play(3, [](int n) { return page(n == 1 ? 5 : n); }), kExitChanged);
    const std::string xml = report();
    EXPECT_THAT(xml, HasSubstr("tests=\"3\" failures=\"1\""));
    EXPECT_THAT(xml, HasSubstr("<failure type=\"changed\" message=\"Bild geändert: 8 Pixel\"/>"));
    const std::string step2 = dir.file("bilder/schritt-002");
    EXPECT_THAT(xml, HasSubstr("[[ATTACHMENT|" + step2 + "-vorher.png]]\n[[ATTACHMENT|" + step2 +
                               ".png]]\n[[ATTACHMENT|" + step2 + "-unterschied.png]]"));
    EXPECT_THAT(errors.str(), HasSubstr("Eintrag 2: Bild geändert: 8 Pixel"));
    EXPECT_EQ(files.read(step2 + "-vorher.png")->pixels, page(1).pixels);
    EXPECT_EQ(files.read(step2 + "-unterschied.png")->width, 8);
    EXPECT_EQ(stored(2), before); // the baseline stays as it was

    // A picture of another size is changed; a tolerance lets small changes pass.
    EXPECT_EQ(play(3, [](int n) { return page(n, n == 2 ? 9 : 8); }), kExitChanged);
    EXPECT_THAT(report(), HasSubstr("Bild geändert: 4 Pixel (andere Größe: 9×4)"));
    EXPECT_EQ(play(
                  3, [](int n) { return page(n == 1 ? 5 : n); }, 8),
              kExitOk);

    // Updating makes the new pictures the baseline.
    EXPECT_EQ(play(
                  3, [](int n) { return page(n == 1 ? 5 : n); }, 0, true),
              kExitOk);
    EXPECT_NE(stored(2), before);
    EXPECT_EQ(play(3, [](int n) { return page(n == 1 ? 5 : n); }), kExitOk);
}

TEST_F(Baseline, aFirstRunWithAFailedStepWritesNoBaseline) {
    failingPage = 2;
    EXPECT_EQ(play(3, same), kExitStepFailed);
    EXPECT_FALSE(std::filesystem::exists(dir.file("basis/kunden")));
    failingPage = 0;
    EXPECT_EQ(play(3, same), kExitOk); // the next good run becomes the baseline
    EXPECT_FALSE(stored(2).empty());
}

TEST_F(Baseline, stepsTheTourGainedOrLostAreReportedAsNewOrMissing) {
    EXPECT_EQ(play(3, same), kExitOk);
    EXPECT_EQ(play(4, same), kExitChanged);
    EXPECT_THAT(report(), HasSubstr("tests=\"4\" failures=\"1\""));
    EXPECT_THAT(report(), HasSubstr("name=\"Eintrag 4: Seite 4\""));
    EXPECT_THAT(report(), HasSubstr("message=\"Schritt neu: kein Vergleichsbild\""));

    EXPECT_EQ(play(2, same), kExitChanged);
    EXPECT_THAT(report(), HasSubstr("tests=\"3\" failures=\"1\""));
    EXPECT_THAT(report(), HasSubstr("name=\"Eintrag 3: Schritt 3\""));
    EXPECT_THAT(report(),
                HasSubstr("message=\"Schritt fehlt: im Vergleichsbild, nicht gespielt\""));
}

TEST_F(Baseline, maskedAreasOfThePicturesAreLeftOut) {
    EXPECT_EQ(play(2, same), kExitOk);
    masks = {{1, 0, 5, 4}}; // where the dot was and where it is now
    EXPECT_EQ(play(2, [](int n) { return page(n == 1 ? 5 : n); }), kExitOk);
    masks = {{6, 0, 1, 4}};
    EXPECT_EQ(play(2, [](int n) { return page(n == 1 ? 5 : n); }), kExitChanged);
}
