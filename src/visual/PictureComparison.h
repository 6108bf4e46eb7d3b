// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/RgbaImage.h"

#include <cstdint>
#include <optional>

namespace rovanta {

// What comparing two pictures found.
struct Comparison {
    std::int64_t changed = 0;     // pixels that differ, anti-aliasing and masks left out
    std::int64_t antialiased = 0; // pixels that differ only on anti-aliased edges
    bool sizeDiffers = false;     // the pictures are not of one size
    // Changed pixels red, anti-aliased ones yellow, over a faded grey copy
    // of the old picture; as large as both pictures together (no pixels
    // when none was to be drawn).
    RgbaImage difference;
};

// Compares the old picture of a step with the new one. A pixel differs when
// the perceived distance of its colours (YIQ, squared, as a share of the
// largest possible) exceeds threshold² (0 to 1; 0.1 by default); it is not
// counted when it lies on an anti-aliased edge in either picture, or in an
// area masked in either. Where only one picture has pixels (another size)
// every pixel counts as changed. draw: the difference picture is drawn
// (counting alone is quicker, for pictures that are mostly alike).
Comparison comparePictures(const RgbaImage& old, const RgbaImage& fresh, double threshold = 0.1,
                           bool draw = true);

// How a step's pictures are compared, from the command line: the baseline
// check and the guide judge a step by the same settings. Masked areas
// (--mask) travel with the pictures themselves.
struct StepComparisonSettings {
    double threshold = 0.1;         // --threshold
    std::int64_t maxDiffPixels = 0; // --max-diff-pixels: changed pixels a step may have
};

// Compares a step's old picture with its new one: the comparison, its
// difference picture drawn, when more than maxDiffPixels pixels changed;
// none when the step is unchanged.
std::optional<Comparison> compareStep(const RgbaImage& old, const RgbaImage& fresh,
                                      const StepComparisonSettings& settings);

} // namespace rovanta
