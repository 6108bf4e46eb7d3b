// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/InputInjector.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace rovanta {

// What the page names around a step, read when the step is ready.
struct PageNames {
    std::string clicked;       // the name of the element at the click point (its label, text…)
    bool clickedField = false; // that element is a field to type into
    std::string focused;       // the name of the field that has the focus, or empty
};

// Pictures of the browser area for a guide or a run's screenshots.
class Camera {
public:
    virtual ~Camera() = default;
    // Takes a picture of the page as it stands now, with a ring drawn at the
    // client point ring (none for nothing), and writes it as a PNG file at
    // path; encoding and writing may finish later (see flush). Returns
    // where the ring is in the picture's pixels (none when there is none).
    virtual std::optional<Point> take(const std::string& path, std::optional<Point> ring) = 0;
    // The elements (CSS selectors) whose areas every later picture records
    // as masked: left out when pictures are compared, shown unchanged.
    virtual void setMasks(const std::vector<std::string>& selectors) = 0;
    // Reads the names of the element at the client point at (none: only
    // the focused field) and of the focused field; the answer arrives later
    // through done.
    virtual void readNames(std::optional<Point> at, std::function<void(PageNames)> done) = 0;
    // While on, pages are kept still for their pictures: the text caret
    // hidden, CSS animations and transitions at their end.
    virtual void holdStill(bool on) = 0;
    // Waits until every picture taken so far is written.
    virtual void flush() = 0;
    // What reached the pages' password fields in this run, told by the page
    // the moment it got there (typed, pasted or written by "~F"): each
    // field's last value that was not empty.
    virtual std::vector<std::string> secrets() const = 0;
};

} // namespace rovanta
