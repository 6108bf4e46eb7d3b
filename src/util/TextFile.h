// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rovanta {

// Splits text into lines the way the program reads text files: a line ends
// at CR LF, LF or CR (files written on Linux end lines with LF). A line end
// at the very end of the text does not start another (empty) line.
std::vector<std::string> splitLines(std::string_view text);

// The byte-order mark a UTF-8 text may begin with.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// Tells, fed a text's bytes piece by piece, whether they are UTF-8 text.
class Utf8Check {
public:
    // The next bytes of the text.
    void feed(std::string_view bytes);
    // True when every byte so far was valid UTF-8 and the text uses it: it
    // holds a byte above 127, or began with the byte-order mark.
    bool isUtf8Text(bool byteOrderMark) const;

private:
    bool m_valid = true;
    bool m_high8 = false;
    int m_pending = 0;          // continuation bytes still due
    unsigned char m_low = 0x80; // range of the next continuation byte
    unsigned char m_high = 0xBF;
};

// A text's bytes as UTF-8: UTF-8 text (see Utf8Check) as it is, less its
// byte-order mark; anything else read as Windows-1252.
std::string decodeText(std::string_view bytes);

// Joins lines with CR LF between them (none after the last).
std::string joinCrLf(const std::vector<std::string>& lines);

// Reads a whole file as bytes; nothing when it cannot be opened or read.
std::optional<std::string> readFileBytes(const std::string& path);

// How a text file's bytes are read.
enum class TextEncoding {
    Detect,      // UTF-8 text as such, anything else Windows-1252 (see decodeText)
    Windows1252, // always Windows-1252: a file only the program writes
};

// Reads a text file into UTF-8 lines; nothing when unreadable.
std::optional<std::vector<std::string>> readTextLines(const std::string& path,
                                                      TextEncoding encoding = TextEncoding::Detect);

// Reads a text file piece by piece and hands each line, as UTF-8 (the file
// read as decodeText does), to take, with the line rules of splitLines; false when the file
// cannot be opened or read (lines already handed over stay handed over).
// A large file is never held in memory whole.
bool forEachTextLine(const std::string& path, const std::function<void(std::string)>& take,
                     TextEncoding encoding = TextEncoding::Detect);

// Replaces (or creates) the file with the bytes: they go to a temporary file
// in the same folder, which is flushed to disk and renamed over the target.
// On any failure the temporary file is removed, the old file is untouched,
// false is returned and errno says why.
bool writeFileAtomic(const std::string& path, std::string_view bytes);

// What writeFileKeepingPrevious managed.
struct KeptWrite {
    bool written = false;      // the file holds the new bytes
    bool keptPrevious = false; // the file it replaced (if any) stays as NAME~
};

// writeFileAtomic that also keeps the file it replaces once as NAME~ (only
// the latest previous version). The copy is a safety net, not a condition:
// when it cannot be made (a folder named NAME~, no room) the file is still
// written and the outcome says so.
KeptWrite writeFileKeepingPrevious(const std::string& path, std::string_view bytes);

// Writes UTF-8 text as a Windows-1252 file, atomically.
bool writeTextFile(const std::string& path, std::string_view utf8Text);

// Writes the lines, each ended by CR LF, as a Windows-1252 file, atomically.
bool writeCrLfLines(const std::string& path, const std::vector<std::string>& lines);

} // namespace rovanta
