// SPDX-License-Identifier: GPL-3.0-or-later
#include "util/PathHelpers.h"

#include "util/Utf8.h"

#include <algorithm>
#include <cctype>

namespace rovanta {

bool isPathSeparator(char c) {
    return c == '\\' || c == '/';
}

std::string fileNamePart(std::string_view path) {
    const std::size_t last = path.find_last_of("\\/");
    if (last == std::string_view::npos) {
        return std::string(path);
    }
    return std::string(path.substr(last + 1));
}

std::string fileBaseName5(std::string_view path) {
    const std::string name = fileNamePart(path);
    const std::size_t length = charCount(name);
    if (length < 5) {
        return "\\";
    }
    return leftChars(name, length - 5);
}

std::string replaceExt3(std::string_view path, std::string_view ending) {
    const std::size_t length = charCount(path);
    const std::size_t keep = length >= 3 ? length - 3 : 0;
    return leftChars(path, keep) + std::string(ending);
}

std::string replaceExtension(std::string_view path, std::string_view extension) {
    const std::size_t nameFrom = path.find_last_of("\\/") + 1; // npos + 1 is 0
    const std::size_t dot = path.find_last_of('.');
    const std::size_t stem = dot != std::string_view::npos && dot >= nameFrom ? dot : path.size();
    return std::string(path.substr(0, stem)) + "." + std::string(extension);
}

std::string toLocalPath(std::string_view path) {
    std::string out(path);
    for (char& c : out) {
        if (c == '\\') {
            c = '/';
        }
    }
    return out;
}

bool isDrivePath(std::string_view path) {
    return (path.size() >= 2 && path[1] == ':') || (!path.empty() && path[0] == '/');
}

namespace {

// A character of an address's scheme ("http", "svn+ssh").
bool isSchemeCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '+' || c == '-' || c == '.';
}

} // namespace

std::string addressWithoutPassword(const std::string& text) {
    std::string out;
    std::size_t copied = 0; // text before this is in out
    for (std::size_t mark = text.find("://"); mark != std::string::npos;
         mark = text.find("://", mark + 3)) {
        std::size_t scheme = mark;
        while (scheme > 0 && isSchemeCharacter(text[scheme - 1])) {
            --scheme;
        }
        if (scheme == mark || std::isalpha(static_cast<unsigned char>(text[scheme])) == 0) {
            continue; // no scheme: not an address
        }
        // The user information ends at the authority's last "@"; the
        // authority ends where the path, query or fragment begins.
        const std::size_t authority = mark + 3;
        const std::size_t end =
            std::min(text.find_first_of("/?#\\ \t\r\n\"'<>", authority), text.size());
        const std::size_t at = text.rfind('@', end - 1);
        if (at == std::string::npos || at < authority || end == authority) {
            continue;
        }
        const std::size_t colon = text.find(':', authority);
        if (colon < at) {
            out.append(text, copied, colon - copied);
            copied = at;
        }
    }
    return copied == 0 ? text : out + text.substr(copied);
}

} // namespace rovanta
