// SPDX-License-Identifier: GPL-3.0-or-later
#include "guide/GuideRecorder.h"

#include "form/MainForm.h"
#include "guide/ActionWords.h"
#include "guide/GuideComparison.h"
#include "platform/Camera.h"
#include "platform/MessageBox.h"
#include "player/MousePositions.h"
#include "tour/PositionEntry.h"
#include "tour/Tour.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

namespace rovanta {

GuideRecorder::GuideRecorder(Settings settings, Camera& camera, Tour& tour, MainForm& form,
                             MessageBox& messages)
    : m_settings(std::move(settings)), m_camera(camera), m_tour(tour), m_form(form),
      m_messages(messages) {}

// Checked on each event, so ticking the guide switch mid-tour starts recording with the next
// waiting step.
bool GuideRecorder::recording() const {
    return !m_settings.folder.empty() || m_form.state.guideOn;
}

std::string GuideRecorder::picturePath(const std::string& name) const {
    return m_settings.staging + "/" + name;
}

void GuideRecorder::stepWaiting(int pos, const std::string& address, const std::string& hint,
                                const std::string& action) {
    // The camera is held still from a waiting step until tourHalted or tourEnded releases it.
    if (recording()) {
        m_camera.holdStill(true);
        // Told again on each retest: what the page asked meanwhile stays.
        std::vector<std::string> asked;
        // A step retested at the same position keeps the dialog texts gathered so far; a waiting
        // step at another position drops them with the old pending entry.
        if (m_pending && m_pending->pos == pos) {
            asked = std::move(m_pending->asked);
        }
        m_pending = Pending{pos, address, hint, action, std::move(asked)};
    }
}

void GuideRecorder::stepReady(int pos) {
    // Only the step announced as waiting gets a picture; a ready call for another position is
    // ignored.
    if (!recording() || !m_pending || m_pending->pos != pos) {
        return;
    }
    if (m_guide.steps.empty()) {
        // The date is taken with the first step, so a guide written several times keeps one date.
        m_guide.date = m_settings.today ? m_settings.today() : std::string();
    }
    const PositionEntry entry = readPositionEntry(m_pending->action);
    GuideStep step;
    step.entry = pos;
    step.hint = m_pending->hint;
    step.address = m_pending->address;
    step.words = actionInWords(entry.keys, m_camera.secrets());
    step.asked = std::move(m_pending->asked);
    char name[32];
    // Pictures are numbered by their place in the guide, not by entry: the third recorded step is
    // schritt-003.png even if it played entry 7.
    std::snprintf(name, sizeof name, "schritt-%03zu.png", m_guide.steps.size() + 1);
    step.before = name;
    // The ring marks where the player clicks; 0;0 clicks where the pointer is.
    std::optional<Point> ring;
    // A ring is set only when both coordinates are nonzero; x is scaled by the tour's screen
    // factor and y moved by the client offset, so with factor 1.5 an x of 200 rings at 300.
    if (entry.x != 0 && entry.y != 0) {
        ring = Point{static_cast<int>(std::lround(entry.x * m_tour.scrXFact())),
                     static_cast<int>(std::lround(static_cast<double>(entry.y) -
                                                  MousePositions::kClientOffsetY))};
    }
    // The camera returns where it drew the ring; without one ringX and ringY stay -1, which the
    // writer reads as no close-up.
    if (const std::optional<Point> ringed = m_camera.take(picturePath(step.before), ring)) {
        step.ringX = ringed->x;
        step.ringY = ringed->y;
    }
    m_guide.steps.push_back(std::move(step));
    // m_texts runs parallel to m_guide.steps, one entry at each step's index; updateWords and the
    // callback below rely on that.
    m_texts.push_back({entry.keys, ring.has_value(), {}});
    m_written = false;
    // The names of what the step clicks and types into, as the page shows them now.
    m_camera.readNames(ring, [this, index = m_guide.steps.size() - 1,
                              life = std::weak_ptr<int>(m_life)](PageNames names) {
        // The names arrive later; the weak pointer expires once the recorder is destroyed, and the
        // index check skips names arriving after tourEnded cleared the texts.
        if (!life.expired() && index < m_texts.size()) {
            m_texts[index].names = std::move(names);
            updateWords(index);
        }
    });
}

void GuideRecorder::updateWords(std::size_t index) {
    const StepText& text = m_texts[index];
    GuideStep& step = m_guide.steps[index];
    const std::vector<std::string> secrets = m_camera.secrets();
    step.words = actionInWords(text.keys, secrets);
    step.instruction = stepInstruction(text.names, text.clicks, text.keys, secrets);
    // Any change marks the guide unwritten, so the next write includes it.
    m_written = false;
}

void GuideRecorder::stepPlayed(int pos) {
    // Only the latest recorded step can get an after picture, and only while its pending entry
    // remains; resetting it below keeps a second played call from adding another.
    if (m_guide.steps.empty() || m_guide.steps.back().entry != pos || !m_pending) {
        return;
    }
    const std::string keys = readPositionEntry(m_pending->action).keys;
    m_pending.reset();
    // A step that neither types nor pastes keeps no after picture.
    if (!actionChangesPage(keys)) {
        return;
    }
    GuideStep& step = m_guide.steps.back();
    // schritt-003.png becomes schritt-003-danach.png.
    step.after = step.before.substr(0, step.before.size() - 4) + "-danach.png";
    m_camera.take(picturePath(step.after), std::nullopt);
    // What went into a password field reads "••••", as the page shows it.
    updateWords(m_guide.steps.size() - 1);
}

std::optional<PageAnswer> GuideRecorder::pageAsked(int pos, const PageDialog& dialog) {
    // Leave dialogs are not recorded; returning nothing in every case leaves each answer to the
    // person.
    if (!recording() || dialog.kind == PageDialog::Kind::Leave) {
        return std::nullopt;
    }
    std::string words =
        (dialog.kind == PageDialog::Kind::Alert ? "Die Seite meldet: " : "Die Seite fragt: ") +
        dialog.text;
    // Before the step's picture the text waits in the pending entry, which stepReady moves into
    // the step; afterwards it goes straight onto the step.
    if (m_pending && m_pending->pos == pos &&
        (m_guide.steps.empty() || m_guide.steps.back().entry != pos)) {
        m_pending->asked.push_back(std::move(words)); // the step's picture is still to come
    } else if (!m_guide.steps.empty() && m_guide.steps.back().entry == pos) {
        m_guide.steps.back().asked.push_back(std::move(words));
        m_written = false;
    }
    return std::nullopt;
}

void GuideRecorder::tourHalted() {
    m_camera.holdStill(false);
    // A halted tour writes what it has but keeps the guide, so its end writes it again with the
    // later steps.
    write();
}

void GuideRecorder::tourEnded() {
    m_camera.holdStill(false);
    const std::string path = write();
    if (!path.empty()) {
        std::string text = "Anleitung angelegt auf: " + path;
        // m_changed stays -1 when nothing was compared or there was no old guide, and then no
        // count is shown.
        if (m_changed >= 0) {
            text += "\n" + std::to_string(m_changed) + " von " +
                    std::to_string(m_guide.steps.size()) + " Schritten geändert";
        }
        m_messages.show({text, "Kelmio", MessageIcon::Information, MessageButtons::Ok});
    }
    // The next run records a guide of its own.
    std::error_code error;
    // The staged pictures and the kept old guide are removed whether or not the write succeeded,
    // and every field returns to its starting value.
    for (const GuideStep& step : m_guide.steps) {
        for (const std::string* picture :
             {&step.before, &step.after, &step.oldPicture, &step.difference}) {
            if (!picture->empty()) {
                std::filesystem::remove(picturePath(*picture), error);
            }
        }
    }
    std::filesystem::remove_all(picturePath("alt"), error);
    m_guide = Guide{};
    m_texts.clear();
    m_written = true;
    m_oldKept = false;
    m_changed = -1;
}

int GuideRecorder::compareWithOld(const std::string& folder) {
    const std::string old = picturePath("alt");
    // The old guide is copied into staging at most once per recording, before the first write
    // replaces it, so later writes compare against that copy; without schritte.txt nothing is
    // copied and the comparison gives -1.
    if (!m_oldKept) {
        // A guide written when the tour is halted replaces the old one; the
        // comparison stays with the guide there was before.
        std::error_code error;
        std::filesystem::remove_all(old, error);
        if (std::filesystem::is_regular_file(folder + "/schritte.txt", error)) {
            std::filesystem::copy(folder, old, error);
        }
        m_oldKept = true;
    }
    return compareWithOldGuide(m_guide, m_settings.staging, old, *m_settings.pictures,
                               m_settings.comparison);
}

void GuideRecorder::finish() {
    write();
}

std::string GuideRecorder::write() {
    // Nothing is written when nothing changed since the last successful write or no step was
    // recorded; the empty result keeps tourEnded from showing a message.
    if (m_written || m_guide.steps.empty()) {
        return {};
    }
    // A secret the page told later reads "••••" in the earlier steps too.
    for (std::size_t index = 0; index < m_texts.size(); ++index) {
        updateWords(index);
    }
    const std::string tourFile = m_settings.tourFile ? m_settings.tourFile() : std::string();
    const std::string folder =
        m_settings.folder.empty() ? guideFolderFor(tourFile) : m_settings.folder;
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole name is kept.
    m_guide.tourName = tourFile.substr(tourFile.find_last_of('/') + 1);
    // The camera is flushed before the comparison and the writer read the staged pictures.
    m_camera.flush();
    if (m_settings.pictures != nullptr) {
        m_changed = compareWithOld(folder);
    }
    std::error_code why;
    // On failure m_written stays false, so a later halt, end or finish tries again.
    if (!writeGuide(m_guide, m_settings.staging, folder, &why)) {
        const std::string reason = why ? why.message() : std::string("unbekannter Fehler");
        m_messages.show({"Anleitung konnte nicht angelegt werden: " + folder + " (" + reason + ")",
                         "Kelmio", MessageIcon::Error, MessageButtons::Ok});
        if (m_writeFailed) {
            m_writeFailed(folder, reason);
        }
        return {};
    }
    m_written = true;
    return folder;
}

} // namespace rovanta
