// SPDX-License-Identifier: GPL-3.0-or-later
#include "util/MarkupText.h"

namespace rovanta {
namespace {

// The entity for c, or null when c stands as it is (or as a blank).
const char* entity(char c, Markup markup) {
    switch (c) {
    case '&':
        return "&amp;";
    case '<':
        return "&lt;";
    case '>':
        return "&gt;";
    case '"':
        return "&quot;";
    case '\'':
        return markup == Markup::Xml ? "&apos;" : "&#39;";
    case '\t':
        return markup == Markup::Xml ? "&#9;" : nullptr;
    case '\n':
        return markup == Markup::Xml ? "&#10;" : nullptr;
    case '\r':
        return markup == Markup::Xml ? "&#13;" : nullptr;
    default:
        return nullptr;
    }
}

} // namespace

std::string escapeMarkup(std::string_view text, Markup markup) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (const char* replaced = entity(c, markup)) {
            out += replaced;
        } else if (markup == Markup::Xml && static_cast<unsigned char>(c) < 0x20) {
            out += ' ';
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace rovanta
