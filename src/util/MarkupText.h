// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace rovanta {

// How escapeMarkup() writes what HTML and XML treat alike.
enum class Markup {
    Html, // ' as &#39;; everything else as it is
    Xml,  // ' as &apos;; tab, LF and CR as character references (they
          // survive in attributes); other control characters as blanks
};

// Text for markup content or a quoted attribute value: & < > " ' become
// entities, the rest as markup says.
std::string escapeMarkup(std::string_view text, Markup markup);

} // namespace rovanta
