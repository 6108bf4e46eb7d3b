// SPDX-License-Identifier: GPL-3.0-or-later
#include "guide/GuideComparison.h"

#include "platform/PictureFiles.h"
#include "util/TextFile.h"
#include "visual/PictureComparison.h"
#include "visual/StepPictures.h"

#include <filesystem>
#include <sstream>

namespace fs = std::filesystem;

namespace rovanta {
namespace {

// The old guide's pictures by step and entry, as its list names them;
// nothing when it has no list.
StepPictures oldPictures(const std::string& folder) {
    // A missing schritte.txt reads as empty text, so the loop below adds nothing and the caller
    // sees no paths.
    StepPictures pictures(folder);
    std::istringstream list(readFileBytes(folder + "/schritte.txt").value_or(""));
    std::size_t number = 0;
    int entry = 0;
    std::string picture;
    // Extraction skips tabs and newlines alike, so the lines stepList writes parse as triples of
    // number, entry and picture; reading stops at the first token that does not parse.
    while (list >> number >> entry >> picture) {
        // Only entries whose name contains ".png" are added.
        if (picture.rfind(".png") != std::string::npos) {
            pictures.add(number, entry, picture);
        }
    }
    return pictures;
}

// Compares one step; true when its picture changed.
bool compareGuideStep(GuideStep& step, const std::string& oldPath, const std::string& pictureFolder,
                      PictureFiles& pictures, const StepComparisonSettings& settings) {
    // If either picture cannot be read, the step counts as unchanged and keeps the cleared fields
    // its caller set.
    const auto [fresh, old] = pictures.readPair(pictureFolder + "/" + step.before, oldPath);
    if (!fresh || !old) {
        return false;
    }
    // An empty result counts as unchanged under the given settings.
    const std::optional<Comparison> changed = compareStep(*old, *fresh, settings);
    if (!changed) {
        return false;
    }
    const Comparison& result = *changed;
    // Drops the last four characters, the ".png" of names like schritt-001.png, so the new files
    // are schritt-001-vorher.png and schritt-001-unterschied.png.
    const std::string base = step.before.substr(0, step.before.size() - 4);
    std::error_code error;
    // The old picture is copied beside the new one so the written guide can show both; overwriting
    // matters because every write of the guide compares again.
    fs::copy_file(oldPath, pictureFolder + "/" + base + "-vorher.png",
                  fs::copy_options::overwrite_existing, error);
    if (error ||
        !pictures.write(pictureFolder + "/" + base + "-unterschied.png", result.difference)) {
        return false;
    }
    // The step's fields are set only once both files exist, so a failed copy or write leaves the
    // step looking unchanged.
    step.changedPixels = result.changed;
    step.oldPicture = base + "-vorher.png";
    step.difference = base + "-unterschied.png";
    return true;
}

} // namespace

int compareWithOldGuide(Guide& guide, const std::string& pictureFolder,
                        const std::string& oldFolder, PictureFiles& pictures,
                        const StepComparisonSettings& settings) {
    // No listed picture means no old guide; -1 lets the end message leave out the change count.
    const StepPictures old = oldPictures(oldFolder);
    if (old.paths().empty()) {
        return -1;
    }
    int changed = 0;
    for (std::size_t i = 0; i < guide.steps.size(); ++i) {
        GuideStep& step = guide.steps[i];
        // Earlier results are cleared first, since the comparison runs again on every write of the
        // guide.
        step.changedPixels = 0;
        step.oldPicture.clear();
        step.difference.clear();
        // Steps are matched by 1-based position and tour entry, the pair stepList writes, so a
        // step at another position or entry finds no old picture and stays unchanged.
        const std::string* oldPath = old.find({i + 1, step.entry});
        if (oldPath != nullptr &&
            compareGuideStep(step, *oldPath, pictureFolder, pictures, settings)) {
            ++changed;
        }
    }
    return changed;
}

std::string stepList(const Guide& guide) {
    std::string list;
    for (std::size_t i = 0; i < guide.steps.size(); ++i) {
        // Only the before picture is listed, which is all oldPictures reads back.
        list += std::to_string(i + 1) + "\t" + std::to_string(guide.steps[i].entry) + "\t" +
                guide.steps[i].before + "\n";
    }
    return list;
}

} // namespace rovanta
