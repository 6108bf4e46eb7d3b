// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace rovanta::pagenotices {

// What the status line (and an unattended run's output) says when a page's
// request was answered without the page being shown a dialog. Addresses are
// named without their password.

// A download was saved at path.
std::string downloadSaved(const std::string& path);
// A download to path could not be completed.
std::string downloadFailed(const std::string& path);
// A download from url without a click or key was dropped.
std::string downloadDropped(const std::string& url);
// A pop-up to url the page opened by itself was dropped.
std::string popupDropped(const std::string& url);
// A login to host (host:port) was cancelled: nobody is there to answer it.
std::string loginCancelled(const std::string& host, const std::string& realm);
// A file chooser still open when its step ended was cancelled.
std::string chooserCancelled();

} // namespace rovanta::pagenotices
