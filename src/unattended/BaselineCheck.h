// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "unattended/RunReport.h"
#include "visual/PictureComparison.h"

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
        std::string folder;                // --baseline DIR
        bool update = false;               // --update-baseline: this run becomes the baseline
        StepComparisonSettings comparison; // --threshold, --max-diff-pixels
        std::string tourName;              // names the tour's folder in DIR
    };

    // What a check found.
    struct Outcome {
        int changed = 0;          // steps changed, new or missing
        bool toBeWritten = false; // no baseline yet, or update asked for: nothing compared
    };

    BaselineCheck(Settings settings, PictureFiles& pictures);

    // Checks the steps of report by their pictures: a step whose picture
    // changed fails with "Bild geändert: N Pixel" and has the old picture,
    // the new one and the difference picture attached (the old and the
    // difference written beside the new); a step without a baseline picture
    // fails as new, one the baseline has and a run that ended well did not
    // play as missing. When there is no baseline yet (or update was asked
    // for), nothing is compared and the outcome says the baseline is to be
    // written: write() does that once the run's final status is known.
    Outcome check(RunReport& report, bool runEndedWell);
    // Makes the run's pictures the tour's baseline; false when that failed.
    bool write(const RunReport& report);

    // The baseline folder (--baseline).
    const std::string& folder() const { return m_settings.folder; }
    // The name of a step's picture in the baseline (step counted from 1).
    static std::string pictureName(std::size_t step, int entry);

private:
    std::string tourFolder() const;
    // Compares one step with its baseline picture; true when it changed.
    bool compareStep(RunReport::Step& step, const std::string& oldPath);
    Settings m_settings;
    PictureFiles& m_pictures;
};

} // namespace rovanta
