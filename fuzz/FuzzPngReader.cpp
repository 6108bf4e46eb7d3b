// SPDX-License-Identifier: GPL-3.0-or-later
// PNG files for the picture reader: any input is decoded or refused, and a
// picture it gives has pixels that fill its size.
#include "qt/pictures/png/PngReader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto content = rovanta::PngReader::decode(data, size);
    if (content && content->image.pixels.size() !=
                       std::size_t{4} * content->image.width * content->image.height) {
        __builtin_trap();
    }
    return 0;
}
