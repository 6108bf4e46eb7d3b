// SPDX-License-Identifier: GPL-3.0-or-later
#include "unattended/BaselineCheck.h"

#include "platform/PictureFiles.h"
#include "util/FolderSwap.h"
#include "visual/PictureComparison.h"
#include "visual/StepPictures.h"

#include <cstdio>
#include <filesystem>
#include <set>
#include <stdlib.h>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;

namespace rovanta {
namespace {

// The baseline's pictures by step and entry, as their names say; other
// files are left alone.
StepPictures baselinePictures(const fs::path& folder) {
    StepPictures pictures(folder.string());
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        std::size_t step = 0;
        int entry = 0;
        if (std::sscanf(name.c_str(), "schritt-%zu-eintrag-%d.png", &step, &entry) == 2 &&
            BaselineCheck::pictureName(step, entry) == name && it->is_regular_file(error)) {
            pictures.add(step, entry, name);
        }
    }
    return pictures;
}

// The picture's path without ".png", for the pictures that go with it.
std::string withoutExtension(const std::string& path) {
    const std::size_t dot = path.rfind(".png");
    return dot == std::string::npos ? path : path.substr(0, dot);
}

} // namespace

BaselineCheck::BaselineCheck(Settings settings, PictureFiles& pictures)
    : m_settings(std::move(settings)), m_pictures(pictures) {}

std::string BaselineCheck::pictureName(std::size_t step, int entry) {
    char name[64];
    std::snprintf(name, sizeof name, "schritt-%03zu-eintrag-%d.png", step, entry);
    return name;
}

std::string BaselineCheck::tourFolder() const {
    return (fs::path(m_settings.folder) / m_settings.tourName).string();
}

BaselineCheck::Outcome BaselineCheck::check(RunReport& report, bool runEndedWell) {
    const StepPictures baseline = baselinePictures(tourFolder());
    Outcome outcome;
    if (baseline.paths().empty() || m_settings.update) {
        // The first good run, or one asked to, becomes the baseline.
        outcome.toBeWritten = true;
        return outcome;
    }
    std::set<StepPictures::Key> played;
    for (std::size_t i = 0; i < report.steps().size(); ++i) {
        RunReport::Step& step = report.step(i);
        const StepPictures::Key key{i + 1, step.entry};
        played.insert(key);
        if (step.picture.empty() || !step.failure.empty()) {
            continue; // the step never ended, or failed already
        }
        const std::string* old = baseline.find(key);
        if (old == nullptr) {
            step.failure = "Schritt neu: kein Vergleichsbild";
            step.failureType = "changed";
            ++outcome.changed;
        } else if (compareStep(step, *old)) {
            ++outcome.changed;
        }
    }
    // A run cut short misses its last steps for another reason.
    for (const auto& [key, path] : baseline.paths()) {
        if (runEndedWell && played.count(key) == 0) {
            RunReport::Step missing;
            missing.entry = key.second;
            missing.hint = "Schritt " + std::to_string(key.first);
            missing.failure = "Schritt fehlt: im Vergleichsbild, nicht gespielt";
            missing.failureType = "changed";
            missing.attachments = {path};
            report.add(std::move(missing));
            ++outcome.changed;
        }
    }
    return outcome;
}

bool BaselineCheck::compareStep(RunReport::Step& step, const std::string& oldPath) {
    const auto [fresh, old] = m_pictures.readPair(step.picture, oldPath);
    if (!fresh) {
        return false; // a picture not written is reported as an output missing
    }
    // An old picture that cannot be read compares as an empty one.
    const RgbaImage empty;
    const std::optional<Comparison> changed =
        rovanta::compareStep(old ? *old : empty, *fresh, m_settings.comparison);
    if (!changed) {
        return false;
    }
    const Comparison& result = *changed;
    // The old picture is copied beside the new one, so the report's pictures
    // stay as they were when the baseline changes later.
    const std::string base = withoutExtension(step.picture);
    const std::string before = base + "-vorher.png";
    const std::string difference = base + "-unterschied.png";
    std::error_code error;
    fs::copy_file(oldPath, before, fs::copy_options::overwrite_existing, error);
    m_pictures.write(difference, result.difference);
    step.failure = "Bild geändert: " + std::to_string(result.changed) + " Pixel";
    if (result.sizeDiffers) {
        step.failure += " (andere Größe: " + std::to_string(fresh->width) + "×" +
                        std::to_string(fresh->height) + ")";
    }
    step.failureType = "changed";
    step.attachments = {before, step.picture, difference};
    return true;
}

bool BaselineCheck::write(const RunReport& report) {
    const fs::path target = fs::path(tourFolder()).lexically_normal();
    std::error_code error;
    fs::create_directories(target.parent_path(), error);
    std::string pattern = target.string() + ".neu-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) {
        return false;
    }
    const fs::path fresh(pattern);
    for (std::size_t i = 0; i < report.steps().size(); ++i) {
        const RunReport::Step& step = report.steps()[i];
        if (step.picture.empty()) {
            continue;
        }
        fs::copy_file(step.picture, fresh / pictureName(i + 1, step.entry), error);
        if (error) {
            fs::remove_all(fresh, error);
            return false;
        }
    }
    return publishFolder(fresh, target);
}

} // namespace rovanta
