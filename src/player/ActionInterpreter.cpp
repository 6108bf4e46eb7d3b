// SPDX-License-Identifier: GPL-3.0-or-later
#include "player/ActionInterpreter.h"

#include "files/FileHelpers.h"
#include "form/MainForm.h"
#include "platform/AppControl.h"
#include "platform/Browser.h"
#include "platform/InputInjector.h"
#include "platform/MessageBox.h"
#include "player/ActionReader.h"
#include "player/KeyTyping.h"
#include "tour/TourTable.h"
#include "util/Cp1252.h"
#include "util/PathHelpers.h"

namespace rovanta {
namespace {

// The pause after every step, in milliseconds. Commands wait kCommandPause first, and a quit waits
// kQuitPause.
constexpr int kCharacterPause = 100;
constexpr int kCommandPause = 500;
constexpr int kQuitPause = 1000;
constexpr std::uint8_t kVkA = 65;
constexpr std::uint8_t kVkC = 67;
constexpr std::uint8_t kVkV = 86;

} // namespace

ActionInterpreter::ActionInterpreter(InterpreterServices services, TourTable& table, MainForm& form)
    : m_services(services), m_table(table), m_form(form) {}

// A count of 0 makes "~G" do nothing until a "~D" lists files.
void ActionInterpreter::resetLoop() {
    m_loopCnt = 1;
    m_maxDirLst = 0;
}

void ActionInterpreter::setTourOrigin(TourOrigin origin) {
    m_origin = std::move(origin);
    // A new origin forgets the previous answer, so its tour asks again.
    m_localFiles = LocalFiles::Unasked;
}

bool ActionInterpreter::mayChooseLocalFile() {
    return mayTouchLocalFiles(true);
}

std::string ActionInterpreter::localFilesQuestion(bool upload) const {
    if (upload) {
        return std::string(m_origin.fromWeb
                               ? "Diese Tour stammt aus dem Web und "
                               : "Diese Tour wurde nicht mit Rovanta gespeichert und ") +
               kChooserQuestion;
    }
    // The names are worked out only here, when a foreign file tour is actually asked.
    const std::string names = m_origin.names ? m_origin.names() : std::string();
    return m_origin.fromWeb ? std::string(kLocalFilesQuestion)
                            : std::string(kForeignTourQuestion) + "\n" + names + "\nZulassen?";
}

// The checks run in order. A run-wide allowance wins, then a trusted file is treated as the user's
// own, and a tour from neither the web nor a file needs no question. Otherwise the question is
// asked once and its answer is reused.
bool ActionInterpreter::mayTouchLocalFiles(bool upload) {
    if (m_allowedForRun) {
        return true;
    }
    // Clearing fromFile keeps the trust result, so trusted() is not called again for this origin.
    if (!m_origin.fromWeb && m_origin.fromFile && m_origin.trusted && m_origin.trusted()) {
        m_origin.fromFile = false; // the user's own tour
    }
    if (!m_origin.fromWeb && !m_origin.fromFile) {
        return true;
    }
    if (m_localFiles == LocalFiles::Unasked) {
        const MessageResult answer = m_services.messages.show(
            {localFilesQuestion(upload), "Rovanta", MessageIcon::Question, MessageButtons::YesNo});
        m_localFiles = answer == MessageResult::Yes ? LocalFiles::Allowed : LocalFiles::Denied;
        // Only a file tour is remembered through trust. A web tour's Allowed lasts only until the
        // origin or the answer is reset.
        if (m_localFiles == LocalFiles::Allowed && m_origin.fromFile) {
            // Remembered for this text: the tour is the user's from now on.
            if (m_origin.trust) {
                m_origin.trust();
            }
            m_origin.fromFile = false;
        }
    }
    // Every refused use is reported, including each one after a stored Denied.
    if (m_localFiles != LocalFiles::Allowed && m_refused) {
        m_refused(upload ? "Dateiauswahl nicht zugelassen" : "Dateizugriff nicht zugelassen");
    }
    return m_localFiles == LocalFiles::Allowed;
}

SleepUntil ActionInterpreter::sleep(int ms) {
    // A wait that began more than this after the previous deadline is not
    // late by the timer but by other work: it starts its own schedule.
    constexpr std::int64_t kOnSchedule = 5;
    const std::int64_t now = m_services.clock.nowMs();
    // Example: the deadline is 1000 and now is 1003, which is within 5 ms, so sleep(100) ends at
    // 1100 and absorbs the 3 ms of work. If now is 1200, the deadline restarts there and the wait
    // ends at 1300.
    if (now - m_deadline > kOnSchedule || now < m_deadline) {
        m_deadline = now;
    }
    m_deadline += ms;
    return SleepUntil(m_services.clock, m_deadline, m_life);
}

std::string ActionInterpreter::currentListFile() const {
    // Slots run from 1 to kLastSlot; anything else gives empty text.
    if (m_loopCnt < 1 || m_loopCnt > kLastSlot) {
        return {};
    }
    return m_dirList[static_cast<std::size_t>(m_loopCnt)];
}

void ActionInterpreter::showDirList(const std::string& path) {
    m_form.state.txtDirLstVisible = true;
    m_form.state.txtDirLst = "Datei-Liste: " + fileNamePart(path);
    m_form.changed();
}

Task ActionInterpreter::saveField(std::string name, int field) {
    Browser& browser = m_services.browser;
    const std::string value = co_await TextAnswer(
        [&browser, field](std::function<void(std::string)> done) {
            browser.readField(static_cast<std::int16_t>(field), std::move(done));
        },
        m_life);
    // Waiting for the page's answer is not on the schedule, so the schedule restarts at the
    // answer.
    m_deadline = m_services.clock.nowMs(); // the pause counts from the answer
    co_await sleep(kCommandPause);
    if (!name.empty() && name[0] == '%') {
        const std::string listed = currentListFile();
        if (listed.empty()) {
            co_return; // no file listed in this slot: nothing to save next to
        }
        // The characters after the first two are passed as the new extension; for "%.txt" that is
        // "txt".
        name = replaceExt3(listed, name.size() > 2 ? name.substr(2) : std::string());
    }
    // The field is read before the question is asked; a refusal only skips the write.
    if (mayUseLocalFiles()) {
        m_services.files.saveTextFile(name, value);
    }
}

Task ActionInterpreter::run(std::string utf8Text, Outcome& outcome) {
    using Kind = ActionStep::Kind;
    // Set first, so every return except the Quit step reports Finished.
    outcome = Outcome::Finished;
    m_deadline = m_services.clock.nowMs(); // the text's schedule starts now
    InputInjector& input = m_services.input;
    FileHelpers& files = m_services.files;
    // The text is read by its Windows-1252 codes; other characters are "?".
    ActionReader reader(utf8ToCp1252(utf8Text));

    m_services.browser.setFocus();
    // Every step, commands included, is followed by the 100 ms character pause; Quit returns
    // before it.
    while (const std::optional<ActionStep> step = reader.next()) {
        switch (step->kind) {
        case Kind::SelectAll:
            sendCtrl(input, kVkA);
            co_await sleep(kCommandPause);
            break;
        case Kind::Copy:
            // Emptying the clipboard first means text from earlier steps is gone even when Ctrl+C
            // copies nothing.
            files.clearClipboard();
            sendCtrl(input, kVkC);
            co_await sleep(kCommandPause);
            break;
        case Kind::Load:
            co_await loadFile(cp1252ToUtf8(step->text));
            break;
        case Kind::Save:
            if (step->digit >= 0) {
                co_await saveField(cp1252ToUtf8(step->text), step->digit);
            } else {
                // A Save without a digit only waits.
                co_await sleep(kCommandPause);
            }
            break;
        case Kind::List:
            co_await listFolder(cp1252ToUtf8(step->text), cp1252ToUtf8(step->pattern));
            break;
        case Kind::GoTo:
            // Jumps only while files remain: with 3 files listed, loop counts 1 and 2 jump, and 3
            // does not. The entry number is 1-based, while setPos takes digit - 1.
            if (step->digit >= 0 && m_maxDirLst != 0 && m_loopCnt < m_maxDirLst) {
                m_table.setPos(static_cast<std::int16_t>(step->digit - 1));
                ++m_loopCnt;
                showDirList(currentListFile());
            }
            co_await sleep(kCommandPause);
            break;
        case Kind::Quit:
            // Waits 1 s, reports Quit, asks the program to end and skips the step pause.
            co_await sleep(kQuitPause);
            outcome = Outcome::Quit;
            m_services.app.quit();
            co_return;
        default:
            sendStep(*step);
            break;
        }
        co_await sleep(kCharacterPause);
    }
}

void ActionInterpreter::sendStep(const ActionStep& step) {
    using Kind = ActionStep::Kind;
    InputInjector& input = m_services.input;
    switch (step.kind) {
    case Kind::Key:
        sendMsg(input, static_cast<std::uint8_t>(step.ch));
        break;
    case Kind::Close:
        // The reader hands over the bracketed text with the Close step; here it becomes the
        // clipboard text.
        m_services.files.setClipText(cp1252ToUtf8(step.text));
        // The bracket goes out as a key of its own too.
        sendMsg(input, static_cast<std::uint8_t>(step.ch));
        break;
    case Kind::Tab:
        sendStz(input, kVkTab);
        break;
    case Kind::Enter:
        sendStz(input, kVkReturn);
        sendStz(input, kVkLineFeed);
        break;
    case Kind::Paste:
        sendCtrl(input, kVkV);
        break;
    case Kind::Field: {
        const std::string clip = m_services.files.getClipText();
        // A clipboard that is empty or holds only spaces leaves the field as it is.
        if (step.digit >= 0 && clip.find_first_not_of(' ') != std::string::npos) {
            m_services.browser.writeField(static_cast<std::int16_t>(step.digit), clip);
        }
        break;
    }
    default:
        break; // "[" and bracketed characters are collected by the reader;
               // unknown letters and a trailing "~" do nothing
    }
}

Task ActionInterpreter::loadFile(std::string name) {
    co_await sleep(kCommandPause);
    if (name == "%") {
        // "%" loads the file in the current loop slot, or empty text when there is none.
        name = currentListFile();
    }
    if (mayUseLocalFiles()) {
        m_services.files.loadFileToClip(name);
    }
}

Task ActionInterpreter::listFolder(std::string folder, std::string pattern) {
    co_await sleep(kCommandPause);
    if (mayUseLocalFiles()) {
        m_maxDirLst = static_cast<std::int16_t>(
            m_services.files.listDirectory(m_dirList, folder + "/", pattern));
        showDirList(m_dirList[1]);
    }
    // A second pause follows, after the listing is shown.
    co_await sleep(kCharacterPause);
}

} // namespace rovanta
