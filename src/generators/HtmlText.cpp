// SPDX-License-Identifier: GPL-3.0-or-later
#include "generators/HtmlText.h"

#include "util/MarkupText.h"

namespace rovanta {

std::string htmlText(std::string_view text) {
    return escapeMarkup(text, Markup::Html);
}

// Escapes the text as HTML, then turns each space into "%20" so that an unquoted attribute value
// does not end at the space. For example, "a b.jpg" gives "a%20b.jpg".
std::string htmlUnquotedValue(std::string_view text) {
    std::string out;
    for (char c : htmlText(text)) {
        if (c == ' ') {
            out += "%20";
        } else {
            out.push_back(c);
        }
    }
    return out;
}

} // namespace rovanta
