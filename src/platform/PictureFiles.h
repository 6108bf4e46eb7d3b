// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/RgbaImage.h"

#include <optional>
#include <string>
#include <utility>

namespace rovanta {

// Picture files (PNG) as decoded pictures, with the masked areas stored in
// them.
class PictureFiles {
public:
    virtual ~PictureFiles() = default;
    // The picture at path; nothing when it is missing or not a picture.
    virtual std::optional<RgbaImage> read(const std::string& path) = 0;
    // The pictures at first and second, as read gives them (side by side
    // where that is quicker; one after the other here).
    virtual std::pair<std::optional<RgbaImage>, std::optional<RgbaImage>>
    readPair(const std::string& first, const std::string& second) {
        return {read(first), read(second)};
    }
    // Writes image as a compressed PNG at path, whole or not at all.
    virtual bool write(const std::string& path, const RgbaImage& image) = 0;
};

} // namespace rovanta
