// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace rovanta {

// A question a page puts: its script's alert, confirm or prompt, or the
// browser's "leave this page?" for a page that asks before it is left.
struct PageDialog {
    enum class Kind { Alert, Confirm, Prompt, Leave };
    Kind kind = Kind::Alert;
    std::string address; // the asking page
    std::string text;    // what it asks (empty for Leave)
    std::string value;   // a prompt's proposed answer
};

// The answer to a page's question.
struct PageAnswer {
    bool accepted = false; // OK, or leave; false: Cancel, or stay
    std::string value;     // a prompt's answer when accepted
};

// Notifications of the embedded browser that the program reacts to.
class BrowserListener {
public:
    virtual ~BrowserListener() = default;
    // Loading of a document has begun.
    virtual void downloadBegin() = 0;
    // Loading has ended (successfully or not).
    virtual void downloadComplete() = 0;
    // A document (the page or one of its frames) has completed; its address.
    virtual void documentComplete(const std::string& url) = 0;
    // The browser answered a request of the page itself (a download saved,
    // a pop-up dropped, a login cancelled); text says what, in German.
    virtual void pageNotice(const std::string& text) { (void)text; }
    // The page asks dialog: an answer returned is given to the page at once;
    // none lets the browser ask the person.
    virtual std::optional<PageAnswer> pageAsks(const PageDialog& /*dialog*/) {
        return std::nullopt;
    }
    // Whether a person watches the run and answers what the page asks; false
    // in a run nobody watches: the file chooser and the login are cancelled
    // and named, and no request of the page waits for anyone.
    virtual bool personWatching() { return true; }
    // The page opens its file chooser: true when it may be shown. A file
    // chosen while a tour plays is a local file that tour touches.
    virtual bool pageChoosesFile() { return true; }
    // The page at url stopped answering; its renderer was ended.
    virtual void pageHung(const std::string& /*url*/) {}
    // The page at url lost its renderer (it crashed, or was killed from
    // outside); reason says how, in German ("Seite abgestürzt (Status 11)").
    virtual void pageCrashed(const std::string& /*url*/, const std::string& /*reason*/) {}
};

// The embedded web browser as the program drives it. Every call returns at
// once; nothing waits for a page inside a call.
class Browser {
public:
    // Ready state while a document is loading.
    static constexpr int kLoading = 1;
    // Ready state once the document is interactive.
    static constexpr int kInteractive = 3;
    // Ready state once the document has loaded (failed loads included).
    static constexpr int kComplete = 4;

    virtual ~Browser() = default;
    // Starts loading a web address, absolute path or file address.
    virtual void navigate(const std::string& address) = 0;
    // Starts loading like navigate(), leaving the page shown without its
    // "leave this page?" question (the tour's own navigations).
    virtual void navigateUnasked(const std::string& address) = 0;
    // Goes back in the browser's history; nothing when there is no page.
    virtual void goBack() = 0;
    // Goes forward in the browser's history; nothing when there is no page.
    virtual void goForward() = 0;
    // Reloads the document shown.
    virtual void refresh() = 0;
    // Cancels the loading under way.
    virtual void stop() = 0;
    // Address of the document shown (file:///… for a local file).
    virtual std::string locationUrl() const = 0;
    // kLoading from navigate() until the document has loaded, then kComplete.
    virtual int readyState() const = 0;
    // Reads the value of element n of the first form; the answer arrives
    // later through done (empty text for a missing form or field, and for a
    // page that does not answer in time).
    virtual void readField(std::int16_t n, std::function<void(std::string)> done) = 0;
    // Sets the value of element n of the first form; nothing when missing.
    virtual void writeField(std::int16_t n, const std::string& value) = 0;
    // Gives the browser the keyboard focus.
    virtual void setFocus() = 0;
    // While on, mouse presses over the browser go to the host, not the page.
    virtual void setCaptureMode(bool on) = 0;
    // Registers the receiver of the notifications (one at a time, may be null).
    virtual void setListener(BrowserListener* listener) = 0;
};

} // namespace rovanta
