// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>

namespace rovanta {

// The name a download is saved under in folder: the name the server
// suggests, made safe for a file name ("download" when nothing is left),
// with " (1)", " (2)", … before its extension while that name is taken.
// taken(path) tells whether a file exists at path.
std::string freeDownloadName(const std::string& folder, const std::string& suggested,
                             const std::function<bool(const std::string&)>& taken);

} // namespace rovanta
