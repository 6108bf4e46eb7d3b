// SPDX-License-Identifier: GPL-3.0-or-later
#include "player/TourPlayer.h"

#include "form/MainForm.h"
#include "platform/Browser.h"
#include "platform/Clock.h"
#include "platform/InputInjector.h"
#include "platform/MessageBox.h"
#include "player/ActionInterpreter.h"
#include "player/CommandQueue.h"
#include "player/MousePositions.h"
#include "player/StepObserver.h"
#include "tour/Tour.h"
#include "tour/UrlEntry.h"
#include "util/PathHelpers.h"
#include "util/Utf8.h"

#include <algorithm>
#include <cmath>

namespace rovanta {
namespace {

bool endsWith(const std::string& text, const std::string& ending) {
    return text.size() >= ending.size() &&
           text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

} // namespace

std::optional<int> intervalFromText(const std::string& text) {
    const std::string t = trimBlanks(text);
    if (t.empty()) {
        return std::nullopt;
    }
    std::size_t i = 0;
    if (t[i] == '+' || t[i] == '-') {
        ++i;
    }
    const std::size_t digitsFrom = i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
        ++i;
    }
    std::size_t digits = i - digitsFrom;
    if (i < t.size() && t[i] == '.') {
        ++i;
        const std::size_t fractionFrom = i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
            ++i;
        }
        digits += i - fractionFrom;
    }
    if (digits == 0 || i != t.size() || t.size() > 40) {
        return std::nullopt; // not a number (or absurdly long)
    }
    const double seconds = std::nearbyint(std::stod(t)); // halves to even
    const double product = seconds * 1000;
    if (seconds > 32767 || seconds < -32768 || product > 32767 || product < 0) {
        return std::nullopt; // 16-bit overflow, or a negative interval
    }
    return static_cast<int>(product);
}

TourPlayer::TourPlayer(PlayerServices services, Tour& tour, MainForm& form,
                       ActionInterpreter& interpreter, MousePositions& mouse, CommandQueue& queue)
    : m_services(services), m_tour(tour), m_form(form), m_interpreter(interpreter), m_mouse(mouse),
      m_queue(queue) {
    m_timer = m_services.clock.createTimer([this, life = std::weak_ptr<int>(m_life)] {
        if (life.expired()) {
            return;
        }
        m_queue.post([this] { return tick(); }, CommandQueue::kStepTick);
    });
    m_timer->setInterval(kStartInterval);
    m_timer->setEnabled(true);
}

TourPlayer::~TourPlayer() = default;

void TourPlayer::startTour() {
    m_form.state.recordingKeys = false; // the player's own keys are not the author's
    m_tour.start();
    m_playing = true;
    m_interpreter.resetLocalFileAnswer();
}

void TourPlayer::restartTimer(int ms) {
    m_timer->setEnabled(false);
    m_timer->setInterval(ms);
    m_timer->setEnabled(true);
}

void TourPlayer::tourBtnsOff() {
    for (Button b : {Button::CmdBack, Button::CmdForward, Button::CmdRefresh, Button::CmdHome,
                     Button::CmdStop, Button::Command3, Button::Command4, Button::Command5,
                     Button::Command6, Button::Command7}) {
        m_form.setEnabled(b, false);
    }
}

void TourPlayer::tourBtnsOn() {
    for (Button b : {Button::CmdBack, Button::CmdForward, Button::CmdRefresh, Button::CmdHome,
                     Button::CmdStop, Button::Command3, Button::Command4, Button::Command5,
                     Button::Command6, Button::Command7, Button::Command2}) {
        m_form.setEnabled(b, true);
    }
}

void TourPlayer::editBtnsOff() {
    for (Button b : {Button::Command2, Button::Command3, Button::Command5, Button::Command6,
                     Button::Command7}) {
        m_form.setEnabled(b, false);
    }
}

void TourPlayer::editBtnsOn() {
    for (Button b : {Button::Command2, Button::Command3, Button::Command5, Button::Command6,
                     Button::Command7}) {
        m_form.setEnabled(b, true);
    }
}

Task TourPlayer::tick() {
    TourTable& table = m_tour.table();
    // A tick that waited behind a step is void once its timer was stopped
    // meanwhile (halted, or a tour file being loaded), as a window system
    // drops the pending tick of a timer that is killed.
    if (m_quit || !m_timer->isEnabled()) {
        co_return;
    }
    if (!table.running()) {
        endIfTableCleared();
        co_return;
    }
    m_form.setEnabled(Button::CmdTStop, true);
    tourBtnsOff();
    if (m_wBrows && table.pos() < kLastSlot + 1) {
        table.setPos(static_cast<std::int16_t>(table.pos() + 1));
    }
    m_form.changed();
    const int pos = table.pos();
    // Past the 100th slot there is no marker left to read.
    const std::string entry = pos >= 0 && pos <= kLastSlot ? table.item(pos) : std::string();
    if (pos > kLastSlot || entry == TourTable::kFree) {
        endTour(EndView::MainAddress);
        co_return;
    }
    const bool blank = trimBlanks(entry).empty();
    announceStep(pos, entry, blank);
    if (!blank) {
        if (!pageReady(entry)) {
            co_return; // asked again at the retest interval
        }
        co_await settleReadyPage(entry);
    }
    if (!m_wBrows) {
        co_return;
    }
    m_wBrows = true;
    restartTimer(m_oldTIntv);
    m_retesting = false;
    for (StepObserver* observer : m_observers) {
        observer->stepReady(pos);
    }
    co_await playEntry(pos - 1, blank || m_pageEnded);
    if (m_quit) {
        co_return;
    }
    for (StepObserver* observer : m_observers) {
        observer->stepPlayed(pos);
    }
    showPlayedEntry(pos - 1);
}

void TourPlayer::announceStep(int pos, const std::string& entry, bool blank) {
    if (m_observers.empty()) {
        return;
    }
    const TourLists& lists = m_tour.lists();
    const bool listed = pos >= 1 && pos - 1 < lists.count();
    // The step is described by the page it acts on (for "=" the page shown),
    // without the password of its address.
    const std::string page = blank                  ? entry
                             : entry == kHoldMarker ? m_services.browser.locationUrl()
                                                    : resolveUrlEntry(entry, m_form.startDir);
    const std::string address = addressWithoutPassword(page.empty() ? entry : page);
    for (StepObserver* observer : m_observers) {
        observer->stepWaiting(pos, address, listed ? lists.comment(pos - 1) : std::string(),
                              listed ? lists.position(pos - 1) : std::string());
    }
}

Task TourPlayer::settleReadyPage(const std::string& entry) {
    co_await Sleep(m_services.clock, kReadyPause, m_life);
    // A local page counts as ready at once, yet its point is clicked and its
    // keys are typed only once it has loaded (or after kLocalLoadWait): input
    // sent earlier lands in the page being replaced.
    for (int waited = 0; isDrivePath(entry) && waited < kLocalLoadWait &&
                         m_services.browser.readyState() == Browser::kLoading;
         waited += kLocalLoadPoll) {
        co_await Sleep(m_services.clock, kLocalLoadPoll, m_life);
    }
}

bool TourPlayer::pageReady(const std::string& entry) {
    if (m_wBrows && entry != kHoldMarker) {
        // The tour leaves a page without its "leave this page?" question:
        // nobody asked to leave but the tour.
        m_pageEnded = false;
        m_services.browser.navigateUnasked(resolveUrlEntry(entry, m_form.startDir));
    }
    // A page still loading is never ready, even when the address already
    // ends with the entry (a reload of the same page).
    const int state = m_services.browser.readyState();
    const bool loaded = state == Browser::kInteractive || state == Browser::kComplete;
    // A page that was ended never loads: the tour goes on without it.
    const bool ready = entry == kHoldMarker || isDrivePath(entry) || m_pageEnded ||
                       (state != Browser::kLoading &&
                        (loaded || endsWith(m_services.browser.locationUrl(), entry)));
    if (m_wBrows) {
        m_oldTIntv = m_timer->interval(); // the tour's interval, back once ready
    }
    if (!ready) {
        restartTimer(kRetestInterval);
        m_retesting = true;
        m_intervalFromBox = false;
    }
    m_wBrows = ready;
    return ready;
}

Task TourPlayer::playEntry(int played, bool blank) {
    const TourLists& lists = m_tour.lists();
    const bool hasEntry = played >= 0 && played < lists.count();
    m_mouse.playPos(hasEntry ? lists.position(played) : std::string());
    if (blank) {
        co_return;
    }
    m_services.input.mouseEvent(kMouseLeftDown);
    m_services.input.mouseEvent(kMouseLeftUp);
    m_services.browser.setFocus();
    const std::string action = m_mouse.entryAction();
    // A window manager hands the window the keyboard focus some time after
    // it asked, and may hold a click back until it has seen it while keys
    // pass at once: the first key would land before either. The keys wait
    // for both, never longer than kInputWait.
    for (int waited = 0; !action.empty() && waited < kInputWait && !m_services.input.readyForKeys();
         waited += kInputPoll) {
        co_await Sleep(m_services.clock, kInputPoll, m_life);
    }
    ActionInterpreter::Outcome outcome = ActionInterpreter::Outcome::Finished;
    co_await m_interpreter.run(action, outcome);
    if (outcome == ActionInterpreter::Outcome::Quit) {
        m_quit = true;
        m_timer->setEnabled(false);
    }
}

std::optional<PageAnswer> TourPlayer::pageAsked(const PageDialog& dialog) {
    std::optional<PageAnswer> answer;
    PageDialog told = dialog;
    told.address = addressWithoutPassword(dialog.address);
    for (StepObserver* observer : m_observers) {
        std::optional<PageAnswer> given = observer->pageAsked(m_tour.table().pos(), told);
        if (!answer) {
            answer = std::move(given);
        }
    }
    return answer;
}

bool TourPlayer::personWatching() const {
    return std::none_of(m_observers.begin(), m_observers.end(),
                        [](const StepObserver* observer) { return observer->answersForPerson(); });
}

void TourPlayer::pageHung(const std::string& address) {
    pageEnded("Seite antwortet nicht und wurde beendet: Eintrag " +
              std::to_string(m_tour.table().pos()) + ", " + addressWithoutPassword(address));
}

void TourPlayer::pageCrashed(const std::string& address, const std::string& reason) {
    pageEnded(reason + ": Eintrag " + std::to_string(m_tour.table().pos()) + ", " +
              addressWithoutPassword(address));
}

void TourPlayer::pageEnded(const std::string& why) {
    if (!m_playing) {
        return;
    }
    m_pageEnded = true;
    const int pos = m_tour.table().pos();
    for (StepObserver* observer : m_observers) {
        observer->stepFailed(pos, why);
    }
}

void TourPlayer::showPlayedEntry(int played) {
    TourTable& table = m_tour.table();
    const TourLists& lists = m_tour.lists();
    // Hint and row follow TourPos as the action text left it: after a jump
    // ("~G") they are those of the entry before the jump's target. The lists
    // may have changed while the action ran.
    const int index = table.pos() - 1;
    if (index >= 0 && index < lists.count()) {
        m_form.state.txtHnw = lists.comment(index);
        table.setPlayedRow(played);
        m_tour.lists().select(TourList::Urls, index);
        table.setPlayedRow(-1);
    }
    m_form.changed();
}

void TourPlayer::endTour(EndView view) {
    m_playing = false;
    const bool local = m_form.state.dataLok;
    tourBtnsOn();
    if (!local) {
        editBtnsOff();
        m_form.setEnabled(Button::Command6, true);
    }
    m_form.setEnabled(Button::CmdTStop, false);
    m_interpreter.resetLoop(); // LoopCnt 1 and MaxDirLst 0
    m_form.changed();
    m_services.messages.show({kTourEnded, "Kelmio", MessageIcon::Information, MessageButtons::Ok});
    m_form.state.cmdEditChecked = false;
    if (view == EndView::MainAddress) {
        m_tour.lists().resetSelection();
        m_services.browser.navigateUnasked(m_form.mainURL);
        m_form.state.txtURL = m_form.mainURL;
    }
    m_tour.table().setRunning(false);
    m_form.state.txtDirLstVisible = false;
    m_interpreter.resetLocalFileAnswer();
    m_form.changed();
    for (StepObserver* observer : m_observers) {
        observer->tourEnded();
    }
}

void TourPlayer::endIfTableCleared() {
    if (!m_playing || m_tour.table().running() || m_quit) {
        return;
    }
    // The player is left as a normal end leaves it, ready for the next tour:
    // the entry accepted and the timer running at the tour's interval. That
    // is the one the interval box set since the player last changed it (a
    // tour file loaded meanwhile), else the one saved while waiting for a
    // page or while halted.
    int interval = m_timer->interval();
    if (!m_intervalFromBox) {
        if (m_retesting) {
            interval = m_oldTIntv;
        } else if (m_form.state.halted) {
            interval = m_oldIntv;
        }
    }
    m_form.state.halted = false;
    m_wBrows = true;
    m_retesting = false;
    restartTimer(interval);
    // The command that rebuilt the table may have shown a page and selected
    // an entry (the slide show does): the end keeps what it showed.
    endTour(EndView::Keep);
}

void TourPlayer::haltOrResume() {
    if (!m_form.state.halted) {
        m_form.state.halted = true;
        m_timer->setEnabled(false);
        for (StepObserver* observer : m_observers) {
            observer->tourHalted();
        }
        m_oldIntv = m_timer->interval();
        m_timer->setInterval(kRetestInterval);
        m_intervalFromBox = false;
    } else {
        m_form.state.halted = false;
        m_timer->setInterval(m_oldIntv);
        m_timer->setEnabled(true);
    }
    m_form.changed();
}

void TourPlayer::intervalChanged(const std::string& text) {
    m_form.state.invervall = text;
    if (const auto ms = intervalFromText(text)) {
        m_timer->setInterval(*ms);
        m_intervalFromBox = true;
    }
}

void TourPlayer::restartWithInterval(const std::string& text) {
    m_form.state.invervall = text;
    m_timer->setEnabled(false);
    if (const auto ms = intervalFromText(text)) {
        m_timer->setInterval(*ms);
        m_intervalFromBox = true;
    }
    m_timer->setEnabled(true);
}

} // namespace rovanta
