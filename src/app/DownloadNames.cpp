// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/DownloadNames.h"

#include <algorithm>

namespace rovanta {

namespace {

// The suggested name without folders, control characters or a leading dot
// (a hidden file nobody would find).
std::string safeName(const std::string& suggested) {
    std::string name = suggested.substr(suggested.find_last_of("/\\") + 1);
    std::replace_if(
        name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 32; }, '_');
    name.erase(0, name.find_first_not_of(". "));
    return name.empty() ? std::string("download") : name;
}

} // namespace

std::string claimDownloadName(const std::string& folder, const std::string& suggested,
                              const std::function<NameClaim(const std::string&)>& claim) {
    // Far more numbers than a folder holds files; only a claim that never
    // succeeds ends here.
    constexpr int kMostTries = 100'000;
    const std::string name = safeName(suggested);
    const std::string base = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    const std::size_t dot = name.find_last_of('.');
    const std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
    const std::string extension = dot == std::string::npos ? std::string() : name.substr(dot);
    std::string candidate = name;
    for (int n = 1; n <= kMostTries; ++n) {
        if (claim(base + candidate) != NameClaim::Taken) {
            return candidate;
        }
        candidate = stem + " (" + std::to_string(n) + ")" + extension;
    }
    return {};
}

} // namespace rovanta
