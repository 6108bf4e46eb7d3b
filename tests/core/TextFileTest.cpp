// SPDX-License-Identifier: GPL-3.0-or-later
#include "util/TextFile.h"

#include "DiskFull.h"
#include "TempDir.h"
#include "util/Cp1252.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/resource.h>
#include <vector>

using namespace rovanta;
using rovanta::testing::DiskFull;
using rovanta::testing::TempDir;
using Lines = std::vector<std::string>;

namespace {

// Lists the bare names of a folder's entries in directory_iterator order, which is unspecified;
// every caller here expects exactly one name, so the order never matters.
std::vector<std::string> filesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

} // namespace

// A CR directly followed by LF is one line end, but LF followed by CR is two, which gives the
// empty line in "a\n\rb". A final line end adds no empty line, so "\r\n" yields one empty line and
// "" yields none.
TEST(SplitLines, crLfLfAndCrEachEndALine) {
    EXPECT_EQ(splitLines("x\r\ny"), (Lines{"x", "y"}));
    EXPECT_EQ(splitLines("x\r\ny\r\n"), (Lines{"x", "y"}));
    EXPECT_EQ(splitLines("a\rb\rc"), (Lines{"a", "b", "c"}));
    EXPECT_EQ(splitLines("a\nb\r\n"), (Lines{"a", "b"}));
    EXPECT_EQ(splitLines("a\n\rb"), (Lines{"a", "", "b"}));
    EXPECT_EQ(splitLines("a\r\n\r\nb"), (Lines{"a", "", "b"}));
    EXPECT_EQ(splitLines("\r\n"), (Lines{""}));
    EXPECT_EQ(splitLines(""), Lines{});
    EXPECT_EQ(joinCrLf({"x", "y"}), "x\r\ny");
}

// Input that is valid UTF-8 throughout is kept as it is, and a leading byte-order mark is removed.
// A cut-off, overlong, surrogate or out-of-range sequence is read as Windows-1252 instead, each
// byte becoming its own character.
TEST(TextFiles, utf8IsToldFromWindows1252) {
    EXPECT_EQ(decodeText("Gr\xC3\xBC\xC3\x9F"
                         "e \xE2\x82\xAC \xF0\x9F\x98\x80"),
              "Grüße € \xF0\x9F\x98\x80");
    EXPECT_EQ(decodeText("\xEF\xBB\xBFplain"), "plain");
    EXPECT_EQ(decodeText("plain"), "plain");
    EXPECT_EQ(decodeText("\xC3"), "Ã");                       // cut off
    EXPECT_EQ(decodeText("\xC0\xAF"), "À¯");                  // overlong "/"
    EXPECT_EQ(decodeText("\xED\xA0\x80"), "í\xC2\xA0€");      // a surrogate
    EXPECT_EQ(decodeText("\xF4\x90\x80\x80"), "ô\xC2\x90€€"); // past U+10FFFF

    // A file read in pieces: a character split between two pieces, LF ends.
    TempDir dir;
    // The 65535 'x' put the first byte of the two-byte character last in the first 64 KiB piece
    // and its second byte first in the next piece, so the reader must join pieces before decoding.
    const std::string bytes = std::string(65535, 'x') + "\xC3\xA4\n\xC3\xB6\nend";
    ASSERT_TRUE(writeFileAtomic(dir.file("u.txt"), bytes));
    const auto lines = readTextLines(dir.file("u.txt"));
    ASSERT_TRUE(lines.has_value());
    EXPECT_EQ(*lines, (Lines{std::string(65535, 'x') + "ä", "ö", "end"}));
}

TEST(TextFiles, writtenInWindows1252AndReadBack) {
    TempDir dir;
    const std::string path = dir.file("t.txt");
    // writeTextFile stores the UTF-8 text as Windows-1252 bytes, one byte per umlaut, and
    // readTextLines turns them back. A missing file gives an empty optional rather than an empty
    // list of lines.
    ASSERT_TRUE(writeTextFile(path, "Grüße\r\nzwei\r\n"));
    EXPECT_EQ(readFileBytes(path), std::string("Gr\xFC\xDF"
                                               "e\r\nzwei\r\n"));
    EXPECT_EQ(readTextLines(path), (Lines{"Grüße", "zwei"}));
    EXPECT_FALSE(readTextLines(dir.file("missing.txt")).has_value());
    // Read piece by piece, lines whose ends fall on a piece's edge (a CR as
    // the last byte of 64 KiB, its LF the first of the next) read the same.
    const std::string bytes = std::string(65535, 'x') + "\r\n\xE4" + std::string(70000, 'y') +
                              "\r\r\n" + std::string(65536 - 6, 'z') + "\rend";
    ASSERT_TRUE(writeFileAtomic(path, bytes));
    const auto pieces = readTextLines(path);
    ASSERT_TRUE(pieces.has_value());
    // The expectation decodes and splits the whole byte string at once, so any line end or
    // character handled differently at a 64 KiB edge shows up here. "\r\r\n" gives one empty line,
    // which makes five lines in all.
    EXPECT_EQ(*pieces, splitLines(cp1252ToUtf8(bytes)));
    EXPECT_EQ(pieces->size(), 5u);
}

TEST(AtomicWrite, replacesTheFileAndLeavesNoTemporaryBehind) {
    TempDir dir;
    const std::string path = dir.file("tour.txt");
    ASSERT_TRUE(writeFileAtomic(path, "old"));
    ASSERT_TRUE(writeFileAtomic(path, "new content"));
    EXPECT_EQ(readFileBytes(path), "new content");
    // Only the target is left, so the temporary file written first must be gone after the
    // replacement.
    EXPECT_EQ(filesIn(dir.path()), Lines{"tour.txt"});
}

TEST(AtomicWrite, aFullDiskKeepsTheOldFileIntact) {
    TempDir dir;
    const std::string path = dir.file("tour.txt");
    ASSERT_TRUE(writeFileAtomic(path, "the previous tour"));
    {
        // The guard lives only inside the braces, so the old file is read back after the limit
        // ends. The 4096-byte write is far larger than the 64 given to DiskFull and must fail,
        // keeping the old contents and leaving no temporary file.
        const DiskFull limit(64);
        EXPECT_FALSE(writeFileAtomic(path, std::string(4096, 'x')));
    }
    EXPECT_EQ(readFileBytes(path), "the previous tour");
    EXPECT_EQ(filesIn(dir.path()), Lines{"tour.txt"});
}

TEST(AtomicWrite, aTargetThatCannotBeReplacedIsReportedAndKept) {
    TempDir dir;
    std::filesystem::create_directory(dir.file("sub"));
    // A folder at the target path is not replaced and stays a folder. A missing parent folder and
    // an empty path fail too, and none of the three leaves a file behind.
    EXPECT_FALSE(writeFileAtomic(dir.file("sub"), "x")); // a folder stands there
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("sub")));
    EXPECT_FALSE(writeFileAtomic(dir.file("no/such/x.txt"), "x")); // no such folder
    EXPECT_FALSE(writeFileAtomic("", "x"));
    EXPECT_EQ(filesIn(dir.path()), Lines{"sub"});
}

TEST(AtomicWrite, keepsThePermissionsOfTheReplacedFile) {
    TempDir dir;
    const std::string path = dir.file("shared.txt");
    ASSERT_TRUE(writeFileAtomic(path, "a"));
    // The mode set between the two writes must survive the second write, so the replacement takes
    // on the old file's permissions rather than the defaults for a new file.
    std::filesystem::permissions(path, std::filesystem::perms(0640));
    ASSERT_TRUE(writeFileAtomic(path, "b"));
    EXPECT_EQ(std::filesystem::status(path).permissions(), std::filesystem::perms(0640));
}
