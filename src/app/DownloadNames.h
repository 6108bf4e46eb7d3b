// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>

namespace rovanta {

// What came of claiming a file name for a download.
enum class NameClaim {
    Claimed, // the file was made, empty, and is the download's now
    Taken,   // a file of that name exists
    Failed,  // the folder takes no file (not writable, full, gone)
};

// Claims the name a download is saved under in folder, so that no file is
// ever overwritten, also by two downloads at once: the name the server
// suggests, made safe for a file name ("download" when nothing is left),
// with " (1)", " (2)", … before its extension while that name is taken.
// claim(path) makes the file at path only when there is none. Returns the
// name claimed, or the name tried when the folder takes no file; empty when
// no free name was found.
std::string claimDownloadName(const std::string& folder, const std::string& suggested,
                              const std::function<NameClaim(const std::string&)>& claim);

} // namespace rovanta
