// SPDX-License-Identifier: GPL-3.0-or-later
#include "visual/StepPictures.h"

#include <filesystem>

namespace rovanta {

// Names with '/' are dropped, so find returns null for that step and entry.
void StepPictures::add(std::size_t step, int entry, const std::string& name) {
    if (name.find('/') != std::string::npos) {
        return;
    }
    // A repeated step and entry overwrites the earlier path.
    m_paths[{step, entry}] = (std::filesystem::path(m_folder) / name).string();
}

const std::string* StepPictures::find(const Key& key) const {
    const auto it = m_paths.find(key);
    return it == m_paths.end() ? nullptr : &it->second;
}

} // namespace rovanta
