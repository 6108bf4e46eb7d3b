// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>

namespace rovanta {

// Puts the folder fresh in the place of target, the old one aside first
// (as target.alt) so target is never half written; false, target as it was,
// when that failed (errno then says why).
bool replaceFolder(const std::filesystem::path& fresh, const std::filesystem::path& target);

// Publishes fresh, a folder written in full beside target (mkdtemp made it
// the owner's alone): readable to all, then in the place of target. False
// when that failed (errno says why); fresh is then removed and target is as
// it was.
bool publishFolder(const std::filesystem::path& fresh, const std::filesystem::path& target);

} // namespace rovanta
