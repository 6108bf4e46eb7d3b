// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/RgbaImage.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace rovanta {

// A PNG file decoded: its pixels and its text chunks by key.
struct PngContent {
    RgbaImage image; // masks left empty: they travel in a text chunk
    std::map<std::string, std::string> texts;
};

// Decodes PNG files with libpng straight into 8-bit RGBA, every colour type
// and depth (16 bits rounded to 8), no colour or gamma conversion, so the
// pixels are those QImage reads. Anything libpng refuses, a file cut short
// or a picture larger than 256 MiB decoded gives nothing.
class PngReader {
public:
    // The PNG file at path; nothing when it cannot be read or decoded.
    static std::optional<PngContent> read(const std::string& path);
    // The PNG held in the bytes given.
    static std::optional<PngContent> decode(const std::uint8_t* data, std::size_t size);
};

} // namespace rovanta
