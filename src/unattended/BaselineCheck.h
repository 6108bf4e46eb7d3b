// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "unattended/RunReport.h"

#include <cstdint>
#include <string>

namespace rovanta {

class PictureFiles;

// Compares the pictures of a run's steps with those of the last good run
// (the baseline). A tour's baseline is the folder DIR/<tour name>, one
// picture a step named by its number and entry ("schritt-003-eintrag-7.png"),
// so a loop that plays an entry again and a tour that gained or lost steps
// are told apart.
class BaselineCheck {
public:
    struct Settings {
        std::string folder;             // --baseline DIR
        bool update = false;            // --update-baseline: this run becomes the baseline
        double threshold = 0.1;         // --threshold
        std::int64_t maxDiffPixels = 0; // --max-diff-pixels
        std::string tourName;           // names the tour's folder in DIR
    };

    // What a check found.
    struct Outcome {
        int changed = 0;     // steps changed, new or missing
        bool written = true; // false: the baseline was to be written and was not
    };

    BaselineCheck(Settings settings, PictureFiles& pictures);

    // Checks the steps of report by their pictures: a step whose picture
    // changed fails with "Bild geändert: N Pixel" and has the old picture,
    // the new one and the difference picture attached (the old and the
    // difference written beside the new); a step without a baseline picture fails as new, one
    // the baseline has and the run did not play as missing. When the run
    // ended well and there is no baseline yet (or update was asked for), its
    // pictures become the baseline instead.
    Outcome check(RunReport& report, bool runEndedWell);

    // The baseline folder (--baseline).
    const std::string& folder() const { return m_settings.folder; }
    // The name of a step's picture in the baseline (step counted from 1).
    static std::string pictureName(std::size_t step, int entry);

private:
    std::string tourFolder() const;
    // Compares one step with its baseline picture; true when it changed.
    bool compareStep(RunReport::Step& step, const std::string& oldPath);
    // Makes the run's pictures the tour's baseline; false when that failed.
    bool writeBaseline(const RunReport& report);

    Settings m_settings;
    PictureFiles& m_pictures;
};

} // namespace rovanta
