// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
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
// A file chooser was cancelled because the tour may not touch local files.
std::string chooserRefused();

// Why the page's load failed, as its step's failure says it: the HTTP
// status (httpStatus), else the engine's error text, else its code. Nothing
// for a load that did not fail but was broken off (net::ERR_ABORTED): the
// next entry's page, a pop-up opened into the view, a download or Stop
// replaced it.
std::optional<std::string> loadFailure(bool httpStatus, int code, const std::string& error);

} // namespace rovanta::pagenotices
