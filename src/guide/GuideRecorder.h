// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "guide/GuideWriter.h"
#include "platform/Camera.h"
#include "player/StepObserver.h"
#include "visual/PictureComparison.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rovanta {

class Camera;
class MainForm;
class MessageBox;
class PictureFiles;
class Tour;

// Records a played tour's guide: a picture of the page when each step is
// ready (the click point ringed) and one after an action text that typed or
// pasted, with the step's hint, address and action in words. While
// "Anleitung aufnehmen" is ticked (or a folder was given for the run), the
// guide is written at the tour's end, when it is halted, and when the
// program ends. Each step's picture is compared with the guide being
// replaced (as it was when the tour began), and the end message says how
// many steps changed.
class GuideRecorder : public StepObserver {
public:
    struct Settings {
        // The guide's folder for this run (--guide); empty: beside the tour
        // file, and only while "Anleitung aufnehmen" is ticked.
        std::string folder;
        // The tour file's path as the program resolves it now.
        std::function<std::string()> tourFile;
        // The date shown on the guide.
        std::function<std::string()> today;
        // Where pictures wait until the guide is written.
        std::string staging;
        // Reads and writes pictures to compare the guide with the one it
        // replaces; none: no comparison.
        PictureFiles* pictures = nullptr;
        // How a step is judged changed (--threshold, --max-diff-pixels), as
        // the run's baseline check judges it.
        StepComparisonSettings comparison;
    };

    GuideRecorder(Settings settings, Camera& camera, Tour& tour, MainForm& form,
                  MessageBox& messages);

    void stepWaiting(int pos, const std::string& address, const std::string& hint,
                     const std::string& action) override;
    void stepReady(int pos) override;
    void stepPlayed(int pos) override;
    // What the page asked goes into the step's words; the person answers.
    std::optional<PageAnswer> pageAsked(int pos, const PageDialog& dialog) override;
    void tourHalted() override;
    void tourEnded() override;

    // Writes what was recorded so far (the program ends); no message.
    void finish();
    // Called with the folder and the system's reason whenever a guide could
    // not be written.
    void setWriteFailedHandler(
        std::function<void(const std::string& folder, const std::string& reason)> handler) {
        m_writeFailed = std::move(handler);
    }
    // The guide being recorded (for tests).
    const Guide& guide() const { return m_guide; }

private:
    bool recording() const;
    // Writes the guide; the path written, empty when nothing was written.
    std::string write();
    std::string picturePath(const std::string& name) const;
    // Compares the steps with the guide in folder as it was before this
    // recording first wrote it; -1 when there was none.
    int compareWithOld(const std::string& folder);

    Settings m_settings;
    Camera& m_camera;
    Tour& m_tour;
    MainForm& m_form;
    MessageBox& m_messages;
    Guide m_guide;
    struct Pending {
        int pos = 0;
        std::string address, hint, action;
        std::vector<std::string> asked; // before the step's picture
    };
    std::optional<Pending> m_pending;
    // What each step's words are made of; they are read from the page later.
    struct StepText {
        std::string keys;
        bool clicks = false;
        PageNames names;
    };
    std::vector<StepText> m_texts;
    // Says the step at index in words again from what is known of it now.
    void updateWords(std::size_t index);
    bool m_written = true;  // nothing new since the last write
    bool m_oldKept = false; // the replaced guide's pictures are in the staging folder
    int m_changed = -1;     // steps changed against the replaced guide; -1: none compared
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
    std::function<void(const std::string&, const std::string&)> m_writeFailed;
};

} // namespace rovanta
