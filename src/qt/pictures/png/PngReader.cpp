// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/pictures/png/PngReader.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <png.h>
#include <utility>
#include <vector>

namespace rovanta {
namespace {

// The largest picture decoded, the limit QImage sets by default.
constexpr std::size_t kMaxBytes = std::size_t{256} << 20;

// The bytes of a PNG held in memory, as libpng reads them.
struct Source {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t offset;
};

// Everything a decoding fills. It lives outside the function libpng jumps
// back into on an error, so a jump skips nothing that needs destroying.
struct Decoding {
    PngContent content;
    std::vector<std::uint8_t> row; // rows as stored, for the table
    std::vector<png_bytep> rows;   // every row of the picture, for libpng's expansion
    std::uint32_t table[256];      // the RGBA pixel for each byte of a stored row
};

void readFromMemory(png_structp png, png_bytep out, png_size_t length) {
    auto* source = static_cast<Source*>(png_get_io_ptr(png));
    if (length > source->size - source->offset) {
        png_error(png, "file cut short");
    }
    std::memcpy(out, source->data + source->offset, length);
    source->offset += length;
}

[[noreturn]] void onError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

// Warnings (an ancillary chunk passed over, say) leave the picture as read.
void onWarning(png_structp, png_const_charp) {}

// The pixel r, g, b, a as the 32-bit word its four bytes make in memory.
std::uint32_t word(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    const std::uint8_t bytes[4] = {r, g, b, a};
    std::uint32_t value = 0;
    std::memcpy(&value, bytes, 4);
    return value;
}

// The colours of a palette, with the alpha of its transparency chunk;
// indexes past its end are opaque black.
void fillPaletteTable(png_structp png, png_infop info, std::uint32_t* table) {
    png_colorp palette = nullptr;
    int colours = 0;
    png_get_PLTE(png, info, &palette, &colours);
    png_bytep alpha = nullptr;
    int alphas = 0;
    if (png_get_valid(png, info, PNG_INFO_tRNS) != 0) {
        png_get_tRNS(png, info, &alpha, &alphas, nullptr);
    }
    for (int i = 0; i < 256; ++i) {
        const png_color c = i < colours ? palette[i] : png_color{0, 0, 0};
        table[i] = word(c.red, c.green, c.blue, i < alphas ? alpha[i] : 255);
    }
}

// Grey shades of the stored depth (up to 8 bits), the one a transparency
// chunk names transparent black, as QImage gives it.
void fillGreyTable(png_structp png, png_infop info, int depth, std::uint32_t* table) {
    for (int g = 0; g < 256; ++g) {
        const auto v = static_cast<std::uint8_t>(g);
        table[g] = word(v, v, v, 255);
    }
    png_color_16p transparent = nullptr;
    if (png_get_valid(png, info, PNG_INFO_tRNS) != 0 &&
        png_get_tRNS(png, info, nullptr, nullptr, &transparent) != 0 && transparent != nullptr &&
        transparent->gray < (1 << depth)) {
        table[transparent->gray * 255 / ((1 << depth) - 1)] = 0;
    }
}

// Reads the header and sets how rows become RGBA. True: a row comes as a
// byte per pixel that the table turns into RGBA (palettes, grey but for 16
// bits with a transparent shade); false: libpng expands.
bool prepare(png_structp png, png_infop info, Decoding& decoding) {
    png_read_info(png, info);
    png_uint_32 width = 0, height = 0;
    int depth = 0, type = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &type, nullptr, nullptr, nullptr);
    if (std::size_t{width} * height > kMaxBytes / 4) {
        png_error(png, "picture too large");
    }
    decoding.content.image.width = static_cast<int>(width);
    decoding.content.image.height = static_cast<int>(height);
    const bool palette = type == PNG_COLOR_TYPE_PALETTE;
    const bool grey =
        type == PNG_COLOR_TYPE_GRAY && (depth <= 8 || png_get_valid(png, info, PNG_INFO_tRNS) == 0);
    if (depth == 16) {
        png_set_scale_16(png); // rounded as QImage converts
    }
    if (palette) {
        png_set_packing(png);
        fillPaletteTable(png, info, decoding.table);
    } else if (grey) {
        png_set_expand_gray_1_2_4_to_8(png);
        fillGreyTable(png, info, std::min(depth, 8), decoding.table);
    } else {
        png_set_expand(png);
        png_set_gray_to_rgb(png);
        png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    }
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const bool table = palette || grey;
    if (png_get_rowbytes(png, info) != (table ? width : std::size_t{width} * 4)) {
        png_error(png, "unexpected row layout");
    }
    return table;
}

// Reads the stored rows, a byte per pixel, and turns each byte into its
// pixel by the table; a row stored as the one before (a page's plain
// background) is copied whole. An interlaced picture is read whole first,
// any other row by row.
void readThroughTable(png_structp png, Decoding& decoding, bool interlaced) {
    RgbaImage& image = decoding.content.image;
    const auto width = static_cast<std::size_t>(image.width);
    const auto height = static_cast<std::size_t>(image.height);
    decoding.row.assign((interlaced ? height : 2) * width, 0);
    if (interlaced) {
        decoding.rows.resize(height);
        for (std::size_t y = 0; y < height; ++y) {
            decoding.rows[y] = decoding.row.data() + width * y;
        }
        png_read_image(png, decoding.rows.data());
    }
    const std::uint8_t* previous = nullptr;
    std::uint8_t* out = image.pixels.data();
    for (std::size_t y = 0; y < height; ++y, out += 4 * width) {
        std::uint8_t* row = decoding.row.data() + (interlaced ? y : y % 2) * width;
        if (!interlaced) {
            png_read_row(png, row, nullptr);
        }
        if (previous != nullptr && std::memcmp(row, previous, width) == 0) {
            std::memcpy(out, out - 4 * width, 4 * width);
        } else {
            for (std::size_t x = 0; x < width; ++x) {
                std::memcpy(out + 4 * x, &decoding.table[row[x]], 4);
            }
        }
        previous = row;
    }
}

// Reads the whole picture as libpng expands it, straight into the pixels.
void readExpanded(png_structp png, Decoding& decoding) {
    RgbaImage& image = decoding.content.image;
    decoding.rows.resize(static_cast<std::size_t>(image.height));
    for (int y = 0; y < image.height; ++y) {
        decoding.rows[y] = image.pixels.data() + std::size_t{4} * image.width * y;
    }
    png_read_image(png, decoding.rows.data());
}

void collectTexts(png_structp png, png_infop info, PngContent& content) {
    png_textp texts = nullptr;
    const int count = png_get_text(png, info, &texts, nullptr);
    for (int i = 0; i < count; ++i) {
        if (texts[i].key != nullptr && texts[i].text != nullptr) {
            content.texts[texts[i].key] = texts[i].text;
        }
    }
}

// Decodes the PNG libpng reads; false on anything it refuses.
bool decodeInto(png_structp png, png_infop info, Decoding& decoding) {
    if (setjmp(png_jmpbuf(png)) != 0) {
        return false;
    }
    const bool table = prepare(png, info, decoding);
    RgbaImage& image = decoding.content.image;
    image.pixels.resize(std::size_t{4} * image.width * image.height);
    if (table) {
        readThroughTable(png, decoding, png_get_interlace_type(png, info) != PNG_INTERLACE_NONE);
    } else {
        readExpanded(png, decoding);
    }
    png_read_end(png, info);
    collectTexts(png, info, decoding.content);
    return true;
}

// Decodes with the input that connect gives libpng.
template <typename Connect> std::optional<PngContent> decodeWith(Connect connect) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, onError, onWarning);
    if (png == nullptr) {
        return std::nullopt;
    }
    png_infop info = png_create_info_struct(png);
    Decoding decoding{};
    bool decoded = false;
    if (info != nullptr) {
        connect(png);
        // Image data whose checksum fails is refused, not shown as decoded.
        png_set_benign_errors(png, 0);
        try {
            decoded = decodeInto(png, info, decoding);
        } catch (const std::bad_alloc&) {
            decoded = false;
        }
    }
    png_destroy_read_struct(&png, &info, nullptr);
    if (!decoded) {
        return std::nullopt;
    }
    return std::move(decoding.content);
}

} // namespace

std::optional<PngContent> PngReader::read(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return std::nullopt;
    }
    std::optional<PngContent> content =
        decodeWith([file](png_structp png) { png_init_io(png, file); });
    std::fclose(file);
    return content;
}

std::optional<PngContent> PngReader::decode(const std::uint8_t* data, std::size_t size) {
    Source source{data, size, 0};
    return decodeWith(
        [&source](png_structp png) { png_set_read_fn(png, &source, readFromMemory); });
}

} // namespace rovanta
