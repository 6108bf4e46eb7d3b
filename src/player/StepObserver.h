// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Browser.h"

#include <optional>
#include <string>

namespace rovanta {

// Told how a playing tour's steps go; an unattended run reports from it.
class StepObserver {
public:
    virtual ~StepObserver() = default;
    // A tick took up entry pos (1-based) and waits for its page; told again
    // on every retest until the page is ready. action is the entry's
    // position column (point and action text).
    virtual void stepWaiting(int pos, const std::string& address, const std::string& hint,
                             const std::string& action) = 0;
    // The entry's page is ready; its point and action text play next.
    virtual void stepReady(int pos) = 0;
    // The entry's action text has run to its end.
    virtual void stepPlayed(int pos) = 0;
    // The page shown while entry pos plays asked dialog; an observer may
    // answer it for the person (the first answer is the page's).
    virtual std::optional<PageAnswer> pageAsked(int /*pos*/, const PageDialog& /*dialog*/) {
        return std::nullopt;
    }
    // True when the observer stands in for a person who is not there (a run
    // nobody watches): it answers the page's questions, nobody else will.
    virtual bool answersForPerson() const { return false; }
    // Entry pos failed: its page stopped answering or crashed (why says how).
    virtual void stepFailed(int /*pos*/, const std::string& /*why*/) {}
    // The tour was halted ("[Halt]").
    virtual void tourHalted() {}
    // The tour has ended ("> TOUR BEENDET! <" was shown).
    virtual void tourEnded() = 0;
};

} // namespace rovanta
