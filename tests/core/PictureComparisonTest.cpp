// SPDX-License-Identifier: GPL-3.0-or-later
#include "visual/PictureComparison.h"

#include "qt/pictures/png/PngReader.h"

#include <array>
#include <gtest/gtest.h>
#include <string>

using namespace rovanta;

namespace {

RgbaImage filled(int width, int height, std::uint8_t grey) {
    RgbaImage image;
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<std::size_t>(width) * height * 4, grey);
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) {
        image.pixels[i] = 255;
    }
    return image;
}

void set(RgbaImage& image, int x, int y, std::array<std::uint8_t, 3> rgb) {
    std::uint8_t* p = image.pixels.data() + (static_cast<std::size_t>(y) * image.width + x) * 4;
    p[0] = rgb[0];
    p[1] = rgb[1];
    p[2] = rgb[2];
}

std::array<std::uint8_t, 3> at(const RgbaImage& image, int x, int y) {
    const std::uint8_t* p =
        image.pixels.data() + (static_cast<std::size_t>(y) * image.width + x) * 4;
    return {p[0], p[1], p[2]};
}

// Black on the left, white on the right, a grey column between them: the
// edge of a shape as a renderer smooths it.
RgbaImage edge(std::uint8_t grey) {
    RgbaImage image = filled(8, 5, 255);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 3; ++x) {
            set(image, x, y, {0, 0, 0});
        }
        set(image, 3, y, {grey, grey, grey});
    }
    return image;
}

constexpr std::array<std::uint8_t, 3> kRed{255, 0, 0};
constexpr std::array<std::uint8_t, 3> kYellow{255, 255, 0};

} // namespace

TEST(PictureComparison, CountsChangedPixelsAboveTheThresholdAndDrawsThemRed) {
    RgbaImage old = filled(5, 5, 255);
    set(old, 0, 0, {0, 0, 0});
    const Comparison same = comparePictures(old, old);
    EXPECT_EQ(same.changed, 0);
    EXPECT_FALSE(same.sizeDiffers);
    // The background is the old picture faded: black shows as light grey.
    EXPECT_EQ(at(same.difference, 0, 0), (std::array<std::uint8_t, 3>{230, 230, 230}));
    EXPECT_EQ(at(same.difference, 1, 0), (std::array<std::uint8_t, 3>{255, 255, 255}));

    RgbaImage fresh = old;
    set(fresh, 2, 2, {40, 40, 40});
    const Comparison one = comparePictures(old, fresh);
    EXPECT_EQ(one.changed, 1);
    EXPECT_EQ(at(one.difference, 2, 2), kRed);
    EXPECT_EQ(at(one.difference, 2, 1), (std::array<std::uint8_t, 3>{255, 255, 255}));
    const Comparison counted = comparePictures(old, fresh, 0.1, false);
    EXPECT_EQ(counted.changed, 1);
    EXPECT_TRUE(counted.difference.pixels.empty());

    // A hue change of the same brightness counts too (the I and Q parts).
    RgbaImage hue = filled(5, 5, 255);
    set(hue, 2, 2, {200, 0, 0});
    RgbaImage otherHue = filled(5, 5, 255);
    set(otherHue, 2, 2, {0, 102, 0});
    EXPECT_EQ(comparePictures(hue, otherHue).changed, 1);

    // A slight shade stays below 0.1 and passes; a threshold of 0 counts it.
    RgbaImage shaded = filled(5, 5, 255);
    set(shaded, 2, 2, {245, 245, 245});
    EXPECT_EQ(comparePictures(filled(5, 5, 255), shaded).changed, 0);
    EXPECT_EQ(comparePictures(filled(5, 5, 255), shaded, 0.0).changed, 1);
}

TEST(PictureComparison, LeavesAntiAliasedEdgesOutAndDrawsThemYellow) {
    const Comparison smoothed = comparePictures(edge(128), edge(60));
    EXPECT_EQ(smoothed.changed, 0);
    EXPECT_EQ(smoothed.antialiased, 5);
    EXPECT_EQ(at(smoothed.difference, 3, 2), kYellow);

    // The same change of grey inside a flat area is a real one.
    RgbaImage flat = filled(8, 5, 255);
    set(flat, 5, 2, {128, 128, 128});
    RgbaImage darker = flat;
    set(darker, 5, 2, {60, 60, 60});
    const Comparison inside = comparePictures(flat, darker);
    EXPECT_EQ(inside.changed, 1);
    EXPECT_EQ(inside.antialiased, 0);

    // A grey pixel between black and white with three grey neighbours lies
    // in a grey stroke, not on a smoothed edge: its change is a real one.
    RgbaImage stroke = edge(255);
    for (int y = 0; y < 5; ++y) {
        set(stroke, 3, y, {128, 128, 128});
    }
    set(stroke, 4, 2, {128, 128, 128});
    RgbaImage gone = stroke;
    set(gone, 3, 2, {255, 255, 255});
    const Comparison striped = comparePictures(stroke, gone);
    EXPECT_EQ(striped.changed, 1);
    EXPECT_EQ(striped.antialiased, 0);
}

TEST(PictureComparison, PicturesOfAnotherSizeDifferWhereOnlyOneHasPixels) {
    const Comparison taller = comparePictures(filled(4, 4, 255), filled(4, 5, 255));
    EXPECT_TRUE(taller.sizeDiffers);
    EXPECT_EQ(taller.changed, 4);
    EXPECT_EQ(taller.difference.width, 4);
    EXPECT_EQ(taller.difference.height, 5);
    EXPECT_EQ(at(taller.difference, 0, 4), kRed);

    // Of another width, each row of the part both cover is compared in place
    // (a pixel alike in both, one changed), counted or drawn.
    RgbaImage narrow = filled(3, 2, 255);
    set(narrow, 0, 1, {0, 0, 0});
    RgbaImage wide = filled(4, 2, 255);
    set(wide, 0, 1, {0, 0, 0});
    set(wide, 2, 1, {0, 0, 0});
    EXPECT_EQ(comparePictures(narrow, wide, 0.1, false).changed, 2 + 1);
    EXPECT_EQ(comparePictures(narrow, wide).changed, 2 + 1);

    // Pixels that do not fill the size given compare as an empty picture.
    RgbaImage broken = filled(3, 3, 0);
    broken.pixels.resize(5);
    const Comparison againstBroken = comparePictures(broken, filled(3, 2, 0));
    EXPECT_TRUE(againstBroken.sizeDiffers);
    EXPECT_EQ(againstBroken.changed, 6);
}

TEST(PictureComparison, MaskedAreasOfEitherPictureAreLeftOut) {
    RgbaImage old = filled(6, 6, 255);
    RgbaImage fresh = old;
    set(fresh, 1, 1, {0, 0, 0});
    set(fresh, 4, 4, {0, 0, 0});
    fresh.masks.push_back({0, 0, 2, 2});
    const Comparison result = comparePictures(old, fresh);
    EXPECT_EQ(result.changed, 1); // the pixel outside the mask
    EXPECT_NE(at(result.difference, 1, 1), kRed);

    old.masks.push_back({4, 4, 1, 1});
    EXPECT_EQ(comparePictures(old, fresh).changed, 0);
}

TEST(PictureComparison, CountsTheBenchmarkPairsAsTheReadmeSays) {
    // The pairs of bench/picture_compare.sh, drawn once and kept: a changed
    // word, a box moved by 2 pixels, anti-aliased against aliased text and
    // two identical pictures (1280×1024, threshold 0.1).
    struct Pair {
        std::string name;
        std::int64_t changed, antialiased;
    };
    for (const Pair& pair : {Pair{"word", 2182, 2294}, Pair{"box", 404, 0}, Pair{"aa", 289, 2710},
                             Pair{"same", 0, 0}}) {
        const std::string base = std::string(ROVANTA_TEST_PICTURES) + "/" + pair.name;
        const std::optional<PngContent> old = PngReader::read(base + "-a.png");
        const std::optional<PngContent> fresh = PngReader::read(base + "-b.png");
        ASSERT_TRUE(old && fresh) << pair.name;
        const Comparison result = comparePictures(old->image, fresh->image, 0.1, false);
        EXPECT_EQ(result.changed, pair.changed) << pair.name;
        EXPECT_EQ(result.antialiased, pair.antialiased) << pair.name;
    }
}
