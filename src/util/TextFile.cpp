// SPDX-License-Identifier: GPL-3.0-or-later
#include "util/TextFile.h"

#include "util/Cp1252.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rovanta {
namespace {

// Writes all bytes, retrying after short writes and interruptions.
bool writeAll(int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Permission bits for the new file: those of the file it replaces, or the
// usual 0666 less the umask for a new one.
mode_t targetMode(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        return st.st_mode & 07777;
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    while (from < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", from);
        if (end == std::string_view::npos) {
            lines.emplace_back(text.substr(from)); // a last line without its end
            break;
        }
        lines.emplace_back(text.substr(from, end - from));
        from = end + 1;
        if (text[end] == '\r' && from < text.size() && text[from] == '\n') {
            ++from;
        }
    }
    return lines;
}

void Utf8Check::feed(std::string_view bytes) {
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (!m_valid) {
            return;
        }
        if (m_pending > 0) {
            // A continuation byte, the first one of a sequence narrowed so
            // that overlong forms, surrogates and code points past U+10FFFF
            // are refused.
            m_valid = b >= m_low && b <= m_high;
            m_low = 0x80;
            m_high = 0xBF;
            --m_pending;
            continue;
        }
        if (b < 0x80) {
            continue;
        }
        m_high8 = true;
        m_low = 0x80;
        m_high = 0xBF;
        if (b >= 0xC2 && b <= 0xDF) {
            m_pending = 1;
        } else if (b >= 0xE0 && b <= 0xEF) {
            m_pending = 2;
            m_low = b == 0xE0 ? 0xA0 : 0x80;
            m_high = b == 0xED ? 0x9F : 0xBF;
        } else if (b >= 0xF0 && b <= 0xF4) {
            m_pending = 3;
            m_low = b == 0xF0 ? 0x90 : 0x80;
            m_high = b == 0xF4 ? 0x8F : 0xBF;
        } else {
            m_valid = false;
        }
    }
}

bool Utf8Check::isUtf8Text(bool byteOrderMark) const {
    return m_valid && m_pending == 0 && (m_high8 || byteOrderMark);
}

std::string decodeText(std::string_view bytes) {
    const bool mark = bytes.substr(0, 3) == kUtf8ByteOrderMark;
    if (mark) {
        bytes.remove_prefix(3);
    }
    Utf8Check check;
    check.feed(bytes);
    return check.isUtf8Text(mark) ? std::string(bytes) : cp1252ToUtf8(bytes);
}

std::string joinCrLf(const std::vector<std::string>& lines) {
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            out += "\r\n";
        }
        out += lines[i];
    }
    return out;
}

std::optional<std::string> readFileBytes(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    struct stat st {};
    std::optional<std::string> result;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        std::string bytes;
        bytes.reserve(static_cast<std::size_t>(st.st_size)); // one allocation for the file
        char buffer[65536];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n <= 0) {
                if (n == 0) {
                    result = std::move(bytes);
                }
                break;
            }
            bytes.append(buffer, static_cast<std::size_t>(n));
        }
    }
    ::close(fd);
    return result;
}

std::optional<std::vector<std::string>> readTextLines(const std::string& path,
                                                      TextEncoding encoding) {
    std::vector<std::string> lines;
    if (!forEachTextLine(
            path, [&lines](std::string line) { lines.push_back(std::move(line)); }, encoding)) {
        return std::nullopt;
    }
    return lines;
}

namespace {

// Reads the whole file once to tell whether it is UTF-8 text; false when it
// cannot be read (the caller's read fails then too).
bool fileIsUtf8(int fd, bool& utf8, bool& byteOrderMark) {
    Utf8Check check;
    char buffer[65536];
    std::size_t offset = 0;
    for (;;) {
        const ssize_t n = ::pread(fd, buffer, sizeof buffer, static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return false;
        }
        if (n == 0) {
            break;
        }
        std::string_view piece(buffer, static_cast<std::size_t>(n));
        if (offset == 0 && piece.substr(0, 3) == kUtf8ByteOrderMark) {
            byteOrderMark = true;
            piece.remove_prefix(3);
        }
        check.feed(piece);
        offset += static_cast<std::size_t>(n);
    }
    utf8 = check.isUtf8Text(byteOrderMark);
    return true;
}

// Cuts pieces of a file into lines: CR LF, LF and CR each end one, also
// when a CR LF pair falls on the edge between two pieces.
class LineCutter {
public:
    LineCutter(bool utf8, const std::function<void(std::string)>& take)
        : m_utf8(utf8), m_take(take) {}
    void feed(std::string_view piece) {
        if (m_crAtEnd && !piece.empty() && piece.front() == '\n') {
            piece.remove_prefix(1);
        }
        m_crAtEnd = false;
        while (!piece.empty()) {
            const std::size_t end = piece.find_first_of("\r\n");
            if (end == std::string_view::npos) {
                m_pending.append(piece);
                return;
            }
            m_pending.append(piece.substr(0, end));
            emit();
            const bool cr = piece[end] == '\r';
            piece.remove_prefix(end + 1);
            if (cr && piece.empty()) {
                m_crAtEnd = true;
            } else if (cr && piece.front() == '\n') {
                piece.remove_prefix(1);
            }
        }
    }
    void finish() {
        if (!m_pending.empty()) {
            emit(); // a last line without its end
        }
    }

private:
    void emit() {
        m_take(m_utf8 ? std::move(m_pending) : cp1252ToUtf8(m_pending));
        m_pending.clear();
    }
    bool m_utf8;
    const std::function<void(std::string)>& m_take;
    std::string m_pending; // bytes of a line not yet ended
    bool m_crAtEnd = false;
};

} // namespace

bool forEachTextLine(const std::string& path, const std::function<void(std::string)>& take,
                     TextEncoding encoding) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    struct stat st {};
    bool utf8 = false;
    bool mark = false;
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
              (encoding == TextEncoding::Windows1252 || fileIsUtf8(fd, utf8, mark));
    LineCutter cutter(utf8, take);
    bool first = true;
    char buffer[65536];
    while (ok) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        std::string_view piece(buffer, static_cast<std::size_t>(n));
        if (first && mark) {
            piece.remove_prefix(std::min<std::size_t>(kUtf8ByteOrderMark.size(), piece.size()));
        }
        first = false;
        cutter.feed(piece);
    }
    ::close(fd);
    if (ok) {
        cutter.finish();
    }
    return ok;
}

namespace {

bool writeAtomic(const std::string& path, std::string_view bytes, bool* keptPrevious);

// Keeps the file at path as path~ (replacing an older copy) through a second
// link, so the file itself never goes missing; a copy where the file system
// has no hard links. True when there is nothing to keep or it was kept.
bool keepPrevious(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        return errno == ENOENT;
    }
    if (!S_ISREG(st.st_mode)) {
        return true; // nothing a tour could have been
    }
    const std::string backup = path + "~";
    std::string temp = backup + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        return false;
    }
    ::close(fd);
    ::unlink(temp.c_str());
    if (::link(path.c_str(), temp.c_str()) == 0) {
        if (::rename(temp.c_str(), backup.c_str()) == 0) {
            return true;
        }
        ::unlink(temp.c_str());
        return false;
    }
    const auto bytes = readFileBytes(path);
    return bytes && writeAtomic(backup, *bytes, nullptr);
}

// writeFileAtomic; with keptPrevious, the file replaced is also kept as
// NAME~ once the new bytes are safely on disk (so a failed write leaves an
// older NAME~ as it was), and whether that worked is stored there.
bool writeAtomic(const std::string& path, std::string_view bytes, bool* keptPrevious) {
    if (path.empty()) {
        errno = ENOENT;
        return false;
    }
    // A write past a file-size limit must fail with EFBIG, not end the
    // program with SIGXFSZ.
    static const bool ignoreFileSizeSignal = [] {
        std::signal(SIGXFSZ, SIG_IGN);
        return true;
    }();
    (void)ignoreFileSizeSignal;

    const mode_t mode = targetMode(path);
    std::string temp = path + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        return false;
    }
    bool ok = writeAll(fd, bytes) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok && keptPrevious != nullptr) {
        *keptPrevious = keepPrevious(path);
    }
    ok = ok && ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        const int why = errno; // the failure's reason, not the clean-up's
        ::unlink(temp.c_str());
        errno = why;
    }
    return ok;
}

} // namespace

bool writeFileAtomic(const std::string& path, std::string_view bytes) {
    return writeAtomic(path, bytes, nullptr);
}

KeptWrite writeFileKeepingPrevious(const std::string& path, std::string_view bytes) {
    KeptWrite outcome;
    outcome.written = writeAtomic(path, bytes, &outcome.keptPrevious);
    return outcome;
}

bool writeTextFile(const std::string& path, std::string_view utf8Text) {
    return writeFileAtomic(path, utf8ToCp1252(utf8Text));
}

bool writeCrLfLines(const std::string& path, const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    return writeTextFile(path, text);
}

} // namespace rovanta
