// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/DownloadNames.h"
#include "app/PageGestures.h"
#include "app/PageNotices.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

using namespace rovanta;

TEST(PageGestures, aPopupNeedsAFreshClickOrKeyOfItsOwn) {
    PageGestures g;
    EXPECT_FALSE(g.allowPopup(1000)) << "a page opening a window by itself";
    g.input(2000);
    EXPECT_TRUE(g.allowPopup(2100));
    EXPECT_FALSE(g.allowPopup(2200)) << "one key lets one pop-up through";
    g.input(3000);
    EXPECT_FALSE(g.allowPopup(3000 + PageGestures::kGestureMs + 1)) << "too long after the key";
    g.input(9000);
    g.documentReplaced();
    EXPECT_FALSE(g.allowPopup(9100)) << "a key on the page before does not count";
    g.navigated(9200);
    EXPECT_FALSE(g.allowPopup(9300)) << "opening an address is no click on the page";
}

TEST(PageGestures, afterTheFirstDownloadEachNeedsAClickKeyOrAddress) {
    PageGestures g;
    EXPECT_TRUE(g.allowDownload(1000)) << "the first download needs nothing";
    EXPECT_FALSE(g.allowDownload(1500));
    g.input(2000);
    g.documentReplaced(); // a link that downloads is followed without a new document
    EXPECT_TRUE(g.allowDownload(2500));
    EXPECT_FALSE(g.allowDownload(4000)) << "the page's next download by itself";
    g.navigated(5000);
    EXPECT_TRUE(g.allowDownload(5300)) << "an address the tour opened";
    g.input(6000);
    EXPECT_TRUE(g.allowPopup(6100)) << "the same key also lets a pop-up through";
    EXPECT_FALSE(g.allowDownload(6000 + PageGestures::kGestureMs + 1));
}

TEST(DownloadNames, aTakenNameGetsTheNextNumberBeforeItsExtensionAndIsClaimedAtOnce) {
    std::set<std::string> files{"/dl/daten.bin", "/dl/daten (1).bin", "/dl/README"};
    const auto claim = [&files](const std::string& path) {
        return files.insert(path).second ? NameClaim::Claimed : NameClaim::Taken;
    };
    EXPECT_EQ(claimDownloadName("/dl", "neu.pdf", claim), "neu.pdf");
    EXPECT_EQ(claimDownloadName("/dl/", "daten.bin", claim), "daten (2).bin");
    EXPECT_EQ(claimDownloadName("/dl/", "daten.bin", claim), "daten (3).bin")
        << "a second download of the same name at once";
    EXPECT_EQ(claimDownloadName("/dl", "README", claim), "README (1)");
    // A name the server made up may not leave the folder or hide the file.
    EXPECT_EQ(claimDownloadName("/dl", "../../etc/passwd", claim), "passwd");
    EXPECT_EQ(claimDownloadName("/dl", ".bashrc", claim), "bashrc");
    EXPECT_EQ(claimDownloadName("/dl", "a\nb.txt", claim), "a_b.txt");
    EXPECT_EQ(claimDownloadName("/dl", "", claim), "download");
    EXPECT_EQ(claimDownloadName("/dl", "..", claim), "download (1)");
    for (int n = 1; n <= 10000; ++n) {
        files.insert("/dl/x (" + std::to_string(n) + ")");
    }
    files.insert("/dl/x");
    EXPECT_EQ(claimDownloadName("/dl", "x", claim), "x (10001)") << "never the taken x (9999)";
    EXPECT_EQ(claimDownloadName("/ro", "y", [](const std::string&) { return NameClaim::Failed; }),
              "y");
    EXPECT_EQ(claimDownloadName("/dl", "z", [](const std::string&) { return NameClaim::Taken; }),
              "")
        << "a folder that takes every name does not hang the program";
}

TEST(LoadFailures, aLoadBrokenOffIsNoFailureAndAFailureAlwaysSaysWhy) {
    using pagenotices::loadFailure;
    EXPECT_EQ(loadFailure(true, 404, ""), "HTTP-Status 404");
    EXPECT_EQ(loadFailure(false, -105, "net::ERR_NAME_NOT_RESOLVED"),
              "Seite nicht geladen (net::ERR_NAME_NOT_RESOLVED)");
    EXPECT_EQ(loadFailure(false, -3, ""), std::nullopt) << "replaced by the next load";
    EXPECT_EQ(loadFailure(false, -2, ""), "Seite nicht geladen (Fehler -2)");
}
