// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "guide/GuideWriter.h"
#include "visual/PictureComparison.h"

#include <string>

namespace rovanta {

class PictureFiles;

// Compares a guide's step pictures (in pictureFolder) with those of the
// guide it replaces (oldFolder, as its schritte.txt lists them), step by
// step number and entry, by the settings the run's baseline check uses. A
// changed step gets its pixel count and two more pictures written into
// pictureFolder: the old one and the difference. Returns how many steps
// changed; -1 when there was no old guide to compare with.
int compareWithOldGuide(Guide& guide, const std::string& pictureFolder,
                        const std::string& oldFolder, PictureFiles& pictures,
                        const StepComparisonSettings& settings);

// The list of a guide's steps as written into schritte.txt: a line
// "number<TAB>entry<TAB>picture" each.
std::string stepList(const Guide& guide);

} // namespace rovanta
