// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace rovanta {

// What stands for a secret wherever a run is described.
inline constexpr const char* kSecretMark = "••••";

// Whether text (UTF-8) would give a secret away: it is part of one of
// secrets (what reached the pages' password fields) or holds one whole.
bool revealsSecret(const std::string& text, const std::vector<std::string>& secrets);

// A position entry ("X;Y;keys", UTF-8) as a run describes it: each run of
// typed characters and each bracketed text of its keys that reveals a
// secret reads kSecretMark; the point and everything else stay.
std::string maskedPositionEntry(const std::string& entry, const std::vector<std::string>& secrets);

} // namespace rovanta
