// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

namespace rovanta {

// A rectangle of a picture, in its pixels.
struct PixelArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// A decoded picture: 8-bit red, green, blue and alpha per pixel, row by row,
// and the areas that pictures of it are compared without (masked elements).
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels; // width * height * 4 bytes
    std::vector<PixelArea> masks;
};

} // namespace rovanta
