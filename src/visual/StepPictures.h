// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <utility>

namespace rovanta {

// The pictures of a folder that show a tour's steps, each by its step's
// number (from 1) and the entry the step played: a loop that plays an entry
// again and a tour that gained or lost steps are told apart.
class StepPictures {
public:
    using Key = std::pair<std::size_t, int>; // step number, entry

    explicit StepPictures(std::string folder) : m_folder(std::move(folder)) {}

    // Notes the folder's picture name for step and entry; nothing for a
    // name with a folder part (a list of names may have been edited).
    void add(std::size_t step, int entry, const std::string& name);
    // The picture's path for key, or null.
    const std::string* find(const Key& key) const;
    // The pictures' paths by step and entry.
    const std::map<Key, std::string>& paths() const { return m_paths; }

private:
    std::string m_folder;
    std::map<Key, std::string> m_paths;
};

} // namespace rovanta
