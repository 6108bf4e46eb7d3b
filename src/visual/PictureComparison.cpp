// SPDX-License-Identifier: GPL-3.0-or-later
#include "visual/PictureComparison.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace rovanta {
namespace {

// The largest squared YIQ distance two colours can have.
constexpr double kMaxDelta = 35215.0;
// How much of the old picture shows through the difference picture.
constexpr double kFade = 0.1;

struct Rgb {
    double r, g, b;
};

const std::uint8_t* pixelAt(const RgbaImage& image, int x, int y) {
    return image.pixels.data() + (static_cast<std::size_t>(y) * image.width + x) * 4;
}

bool samePixel(const std::uint8_t* a, const std::uint8_t* b) {
    return std::memcmp(a, b, 4) == 0;
}

// The colour as seen on white: a translucent pixel is blended with it.
Rgb onWhite(const std::uint8_t* p) {
    const double alpha = p[3] / 255.0;
    if (p[3] == 255) {
        return {double(p[0]), double(p[1]), double(p[2])};
    }
    return {255 + (p[0] - 255) * alpha, 255 + (p[1] - 255) * alpha, 255 + (p[2] - 255) * alpha};
}

double brightness(const Rgb& c) {
    return c.r * 0.29889531 + c.g * 0.58662247 + c.b * 0.11448223;
}

// The squared YIQ distance of two colours, negative when b is the brighter.
double colourDelta(const std::uint8_t* a, const std::uint8_t* b) {
    if (samePixel(a, b)) {
        return 0;
    }
    const Rgb ca = onWhite(a);
    const Rgb cb = onWhite(b);
    const double ya = brightness(ca);
    const double yb = brightness(cb);
    const double y = ya - yb;
    const double i =
        (ca.r - cb.r) * 0.59597799 - (ca.g - cb.g) * 0.27417610 - (ca.b - cb.b) * 0.32180189;
    const double q =
        (ca.r - cb.r) * 0.21147017 - (ca.g - cb.g) * 0.52261711 + (ca.b - cb.b) * 0.31114694;
    const double delta = 0.5053 * y * y + 0.299 * i * i + 0.1957 * q * q;
    return ya > yb ? -delta : delta;
}

// The brightness difference of two pixels (centre minus neighbour).
double brightnessDelta(const std::uint8_t* centre, const std::uint8_t* other) {
    return samePixel(centre, other) ? 0 : brightness(onWhite(centre)) - brightness(onWhite(other));
}

// The part of the pictures both cover, where neighbours are looked up.
struct Overlap {
    int width, height;
};

// True when at least three of the pixel's neighbours have its very colour
// (a border of the picture counts as one): a flat area, not an edge.
bool hasManySiblings(const RgbaImage& image, int x1, int y1, Overlap area) {
    const int x0 = std::max(x1 - 1, 0), y0 = std::max(y1 - 1, 0);
    const int x2 = std::min(x1 + 1, area.width - 1), y2 = std::min(y1 + 1, area.height - 1);
    int same = (x1 == x0 || x1 == x2 || y1 == y0 || y1 == y2) ? 1 : 0;
    const std::uint8_t* centre = pixelAt(image, x1, y1);
    for (int x = x0; x <= x2; ++x) {
        for (int y = y0; y <= y2; ++y) {
            if ((x != x1 || y != y1) && samePixel(centre, pixelAt(image, x, y)) && ++same > 2) {
                return true;
            }
        }
    }
    return false;
}

// True when the pixel of image looks like an anti-aliased edge: among its
// neighbours at most two of its colour, a darker and a brighter one, and
// the darkest or the brightest of them lies in a flat area in both
// pictures (after V. Vyšniauskas's slope detector).
bool antialiased(const RgbaImage& image, int x1, int y1, const RgbaImage& other, Overlap area) {
    const int x0 = std::max(x1 - 1, 0), y0 = std::max(y1 - 1, 0);
    const int x2 = std::min(x1 + 1, area.width - 1), y2 = std::min(y1 + 1, area.height - 1);
    int zeroes = (x1 == x0 || x1 == x2 || y1 == y0 || y1 == y2) ? 1 : 0;
    double darkest = 0, brightest = 0;
    int minX = 0, minY = 0, maxX = 0, maxY = 0;
    const std::uint8_t* centre = pixelAt(image, x1, y1);
    for (int x = x0; x <= x2; ++x) {
        for (int y = y0; y <= y2; ++y) {
            if (x == x1 && y == y1) {
                continue;
            }
            const double delta = brightnessDelta(centre, pixelAt(image, x, y));
            if (delta == 0) {
                if (++zeroes > 2) {
                    return false;
                }
            } else if (delta < darkest) {
                darkest = delta;
                minX = x;
                minY = y;
            } else if (delta > brightest) {
                brightest = delta;
                maxX = x;
                maxY = y;
            }
        }
    }
    if (darkest == 0 || brightest == 0) {
        return false;
    }
    return (hasManySiblings(image, minX, minY, area) && hasManySiblings(other, minX, minY, area)) ||
           (hasManySiblings(image, maxX, maxY, area) && hasManySiblings(other, maxX, maxY, area));
}

bool masked(const RgbaImage& image, int x, int y) {
    return std::any_of(image.masks.begin(), image.masks.end(), [x, y](const PixelArea& a) {
        return x >= a.x && x < a.x + a.width && y >= a.y && y < a.y + a.height;
    });
}

// Paints a pixel of the difference picture, unless none is drawn.
void paint(RgbaImage& image, int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    if (image.pixels.empty()) {
        return;
    }
    std::uint8_t* p = image.pixels.data() + (static_cast<std::size_t>(y) * image.width + x) * 4;
    p[0] = r;
    p[1] = g;
    p[2] = b;
    p[3] = 255;
}

// The pixel of the old picture as a faded grey, the background of the
// difference picture.
void paintFaded(RgbaImage& image, int x, int y, const std::uint8_t* old) {
    if (image.pixels.empty()) {
        return;
    }
    const double grey = 255 + (brightness({double(old[0]), double(old[1]), double(old[2])}) - 255) *
                                  kFade * old[3] / 255.0;
    const auto value = static_cast<std::uint8_t>(std::lround(grey));
    paint(image, x, y, value, value, value);
}

// Compares the pixel both pictures have at x, y and paints its verdict.
void comparePixel(const RgbaImage& old, const RgbaImage& fresh, int x, int y, Overlap area,
                  double maxDelta, Comparison& result) {
    const std::uint8_t* a = pixelAt(old, x, y);
    const std::uint8_t* b = pixelAt(fresh, x, y);
    if (std::abs(colourDelta(a, b)) <= maxDelta || masked(old, x, y) || masked(fresh, x, y)) {
        paintFaded(result.difference, x, y, a);
    } else if (antialiased(old, x, y, fresh, area) || antialiased(fresh, x, y, old, area)) {
        ++result.antialiased;
        paint(result.difference, x, y, 255, 255, 0);
    } else {
        ++result.changed;
        paint(result.difference, x, y, 255, 0, 0);
    }
}

// Compares row y of the part both pictures cover. Rows alike byte for
// byte, the most of two pictures of one page, are passed over by a single
// memcmp when nothing is drawn; elsewhere only the pixels that differ get
// the colour distance and the edge checks.
void compareRow(const RgbaImage& old, const RgbaImage& fresh, int y, Overlap area, double maxDelta,
                Comparison& result) {
    const std::uint8_t* a = pixelAt(old, 0, y);
    const std::uint8_t* b = pixelAt(fresh, 0, y);
    const bool draw = !result.difference.pixels.empty();
    if (!draw && std::memcmp(a, b, static_cast<std::size_t>(area.width) * 4) == 0) {
        return;
    }
    for (int x = 0; x < area.width; ++x, a += 4, b += 4) {
        if (samePixel(a, b)) {
            paintFaded(result.difference, x, y, a);
        } else {
            comparePixel(old, fresh, x, y, area, maxDelta, result);
        }
    }
}

// True when the picture's pixels fill its size exactly.
bool whole(const RgbaImage& image) {
    return image.width >= 0 && image.height >= 0 &&
           image.pixels.size() == static_cast<std::size_t>(image.width) * image.height * 4;
}

} // namespace

Comparison comparePictures(const RgbaImage& oldGiven, const RgbaImage& freshGiven, double threshold,
                           bool draw) {
    // A picture whose pixels do not fill its size is compared as an empty one.
    const RgbaImage empty;
    const RgbaImage& old = whole(oldGiven) ? oldGiven : empty;
    const RgbaImage& fresh = whole(freshGiven) ? freshGiven : empty;
    Comparison result;
    result.sizeDiffers = old.width != fresh.width || old.height != fresh.height;
    RgbaImage& diff = result.difference;
    diff.width = std::max(old.width, fresh.width);
    diff.height = std::max(old.height, fresh.height);
    if (draw) {
        diff.pixels.assign(static_cast<std::size_t>(diff.width) * diff.height * 4, 255);
    }
    const Overlap area{std::min(old.width, fresh.width), std::min(old.height, fresh.height)};
    const double maxDelta = kMaxDelta * threshold * threshold;
    for (int y = 0; y < diff.height; ++y) {
        if (y < area.height) {
            compareRow(old, fresh, y, area, maxDelta, result);
        }
        for (int x = y < area.height ? area.width : 0; x < diff.width; ++x) {
            ++result.changed; // only one picture has this pixel
            paint(diff, x, y, 255, 0, 0);
        }
    }
    return result;
}

std::optional<Comparison> compareStep(const RgbaImage& old, const RgbaImage& fresh,
                                      const StepComparisonSettings& settings) {
    // Counted first, drawn only for a step that changed.
    if (comparePictures(old, fresh, settings.threshold, false).changed <= settings.maxDiffPixels) {
        return std::nullopt;
    }
    return comparePictures(old, fresh, settings.threshold);
}

} // namespace rovanta
