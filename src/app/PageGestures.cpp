// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/PageGestures.h"

namespace rovanta {

bool PageGestures::fresh(std::int64_t at, std::int64_t nowMs) {
    return at != kNever && nowMs >= at && nowMs - at <= kGestureMs;
}

void PageGestures::input(std::int64_t nowMs) {
    m_popupGesture = nowMs;
    m_downloadGesture = nowMs;
}

void PageGestures::navigated(std::int64_t nowMs) {
    m_downloadGesture = nowMs;
}

void PageGestures::documentReplaced() {
    m_popupGesture = kNever;
}

bool PageGestures::allowPopup(std::int64_t nowMs) {
    const bool allowed = fresh(m_popupGesture, nowMs);
    m_popupGesture = kNever;
    return allowed;
}

bool PageGestures::allowDownload(std::int64_t nowMs) {
    // The first download is let through as a browser does; after it, each
    // one needs a click or key (or an address opened) of its own.
    const bool allowed = !m_downloaded || fresh(m_downloadGesture, nowMs);
    m_downloaded = true;
    m_downloadGesture = kNever;
    return allowed;
}

} // namespace rovanta
