// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <limits>

namespace rovanta {

// Whether a page's pop-up or download follows a person's click or key, as a
// browser's blocker decides: each click or key lets one pop-up and one
// download through for a few seconds; the page's first download needs none.
class PageGestures {
public:
    // How long a click or key counts for what the page does next, in ms.
    static constexpr std::int64_t kGestureMs = 5000;

    // A click or key reached the page at nowMs.
    void input(std::int64_t nowMs);
    // The user or the tour opened an address: a download it leads to is wanted.
    void navigated(std::int64_t nowMs);
    // A new document replaced the page: clicks and keys on the old one are spent.
    void documentReplaced();
    // Whether a pop-up at nowMs may open; spends the click or key.
    bool allowPopup(std::int64_t nowMs);
    // Whether a download at nowMs may be saved; spends the click or key.
    bool allowDownload(std::int64_t nowMs);

private:
    static constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::min();
    static bool fresh(std::int64_t at, std::int64_t nowMs);

    std::int64_t m_popupGesture = kNever;
    std::int64_t m_downloadGesture = kNever;
    bool m_downloaded = false;
};

} // namespace rovanta
