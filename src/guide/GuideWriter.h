// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <system_error>
#include <vector>

namespace rovanta {

// One played step of a guide.
struct GuideStep {
    int entry = 0;           // the tour entry (1-based)
    std::string hint;        // the entry's hint; "?" for none
    std::string address;     // the page's address
    std::string words;       // the action text in words; empty for none
    std::string instruction; // what a person does, naming the page's elements; or empty
    std::string before;      // the picture before the click (file name)
    std::string after;       // the picture after the action text, or empty
    int ringX = -1;          // where the before picture rings the click point (pixels); -1: nowhere
    int ringY = -1;
    // Compared with the guide it replaces, when the step's picture changed:
    std::int64_t changedPixels = 0; // how many pixels changed (0: none, or not compared)
    std::string oldPicture;         // that guide's picture of the step (file name)
    std::string difference;         // the difference picture (file name)
    std::vector<std::string> asked; // what the page asked meanwhile, in words
};

// A played tour's guide, ready to be written.
struct Guide {
    std::string tourName; // the tour file's name
    std::string date;     // when it was played, as shown
    std::vector<GuideStep> steps;
};

// Writes the guide into folder: index.html (every step as a thumbnail with
// its hint), one page per step ("Schritt N von M", linked and reachable
// with ← and →), alle.html with every step for printing, and anleitung.md.
// The pictures are copied in from pictureFolder. The folder is replaced only
// once the new guide is complete (written beside it, then renamed); false
// when it could not be written (the old guide then stays), with the system's
// reason in why when given.
bool writeGuide(const Guide& guide, const std::string& pictureFolder, const std::string& folder,
                std::error_code* why = nullptr);

// The guide folder beside a tour file: "kunden.txt" → "kunden_anleitung".
std::string guideFolderFor(const std::string& tourFile);

} // namespace rovanta
