// SPDX-License-Identifier: GPL-3.0-or-later
#include "tour/TourFileFormat.h"

#include "tour/PositionEntry.h"
#include "tour/TourLists.h"

#include <cmath>

namespace rovanta {

// Only spaces are trimmed. The text may have one leading sign and at most one point, and needs at
// least one digit. So " -1.5 " passes, while "+", "." and "1.2.3" give nothing.
std::optional<double> parseDecimal(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return std::nullopt;
    }
    // find_last_not_of cannot fail here, because a non-space character was found above.
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    std::size_t i = 0;
    if (text[0] == '+' || text[0] == '-') {
        ++i;
    }
    std::size_t digits = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        if (text[i] >= '0' && text[i] <= '9') {
            ++digits;
        } else if (text[i] == '.' && !point) {
            point = true;
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0) {
        return std::nullopt;
    }
    return leadingNumber(text);
}

TourHeader parseTourHeader(std::string_view line) {
    const std::size_t slash = line.find('/');
    if (slash == std::string_view::npos) {
        // Without a slash, the lone number is taken as the second field and the first is left
        // empty. For example, "9000" gives {none, 9000}, and "12000/9000" gives both fields.
        return {std::nullopt, parseDecimal(line)};
    }
    return {parseDecimal(line.substr(0, slash)), parseDecimal(line.substr(slash + 1))};
}

std::string formatTourFile(double widthTwips, double heightTwips, const std::string& interval,
                           const TourLists& lists) {
    // Whole twips: a fraction (a DPI that does not divide 1440) would make
    // the header longer than a tour text's header may be.
    std::string text = formatSingle(std::round(static_cast<float>(widthTwips))) + "/" +
                       formatSingle(std::round(static_cast<float>(heightTwips))) + "\r\n" +
                       interval + "\r\n";
    for (int i = 0; i < lists.count(); ++i) {
        // Each entry writes three CR LF lines in this order: url, position, comment.
        text += lists.url(i) + "\r\n" + lists.position(i) + "\r\n" + lists.comment(i) + "\r\n";
    }
    return text;
}

void TourLineCollector::add(std::string line) {
    // The first two lines are the header, and every later line is dealt round-robin over the
    // columns.
    if (m_head.size() < 2) {
        m_head.push_back(std::move(line));
        return;
    }
    m_columns[m_next].push_back(std::move(line));
    m_next = (m_next + 1) % m_columns.size();
}

TourColumns TourLineCollector::takeColumns() {
    const std::size_t n = m_columns[0].size();
    for (auto& column : m_columns) {
        // Dealing round-robin leaves the first column the longest. A short last entry therefore
        // gets its missing lines as empty strings.
        column.resize(n);
    }
    m_next = 0;
    return std::move(m_columns);
}

// CR, LF and CR LF each end a line, while LF CR ends two. Text after the last break is not
// returned, so "a\nb" gives only "a".
std::vector<std::string> tourTextLines(std::string_view text) {
    std::vector<std::string> lines;
    std::string current;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            lines.push_back(std::move(current));
            current.clear();
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i; // CR LF ends one line
            }
        } else {
            current.push_back(text[i]);
        }
    }
    return lines;
}

std::optional<double> scaleFactor(double current, double saved) {
    if (saved == 0) {
        return std::nullopt;
    }
    // A saved value of zero gives no factor. Otherwise the result is current divided by saved, for
    // example 150 and 100 give 1.5.
    return (100 * current / saved) / 100;
}

} // namespace rovanta
