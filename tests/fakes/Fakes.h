// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/AppControl.h"
#include "platform/Browser.h"
#include "platform/Clipboard.h"
#include "platform/DirectoryLookup.h"
#include "platform/FileDialog.h"
#include "platform/InputInjector.h"
#include "platform/InternetTransfer.h"
#include "platform/MessageBox.h"
#include "platform/TrustedTours.h"
#include "platform/WindowGeometry.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

// Recording fakes of the platform interfaces. Each records what the program
// asked of it and answers as the test arranged.
namespace rovanta::testing {

// Each call is noted as a short text in calls, in the order made. Navigation moves the page into
// the loading state until finishLoad, and field reads wait in pendingReads until something answers
// them.
class FakeBrowser : public Browser {
public:
    // The address, location and kLoading state are all set before onNavigate runs, so a hook that
    // reads readyState or locationUrl sees the new page still loading.
    void navigate(const std::string& address) override {
        calls.push_back("navigate " + address);
        navigations.push_back(address);
        location = address;
        state = kLoading;
        if (onNavigate) {
            onNavigate(address);
        }
    }
    // Delegates to navigate, so an unasked navigation also shows up in calls and navigations and
    // fires onNavigate.
    void navigateUnasked(const std::string& address) override {
        unasked.push_back(address);
        navigate(address);
    }
    void goBack() override { calls.emplace_back("back"); }
    void goForward() override { calls.emplace_back("forward"); }
    void refresh() override { calls.emplace_back("refresh"); }
    void stop() override { calls.emplace_back("stop"); }
    std::string locationUrl() const override { return location; }
    int readyState() const override { return state; }
    // The done callback is not run here; it is queued. Each read hands deferAnswer one answerRead,
    // and answerRead always takes the oldest read, so deferred answers arrive in the order the
    // reads were made.
    void readField(std::int16_t n, std::function<void(std::string)> done) override {
        calls.push_back("read " + std::to_string(n));
        pendingReads.emplace_back(n, std::move(done));
        if (deferAnswer) {
            deferAnswer([this] { answerRead(); });
        }
    }
    // A written value is what a later read returns, unless fieldSource is set.
    void writeField(std::int16_t n, const std::string& value) override {
        calls.push_back("write " + std::to_string(n) + " " + value);
        fields[n] = value;
    }
    void setFocus() override { calls.emplace_back("focus"); }
    void setCaptureMode(bool on) override { calls.push_back(on ? "capture on" : "capture off"); }
    void setListener(BrowserListener* l) override { listener = l; }

    // Finishes the load under way as the engine would: state 4, notifications.
    void finishLoad() {
        state = kComplete;
        if (listener != nullptr) {
            listener->downloadComplete();
            listener->documentComplete(location);
        }
    }
    // Answers the oldest pending field read from the fields map.
    bool answerRead() {
        if (pendingReads.empty()) {
            return false;
        }
        // The entry is moved out and popped before done runs, so a readField made from inside done
        // queues behind the remaining reads and is not lost.
        auto [n, done] = std::move(pendingReads.front());
        pendingReads.pop_front();
        if (fieldSource) {
            done(fieldSource(n));
            return true;
        }
        const auto it = fields.find(n);
        done(it == fields.end() ? std::string() : it->second);
        return true;
    }

    // Runs after every navigate (e.g. to finish the load later).
    std::function<void(const std::string&)> onNavigate;
    // When set, field reads are answered through it instead of by hand.
    std::function<void(std::function<void()>)> deferAnswer;
    // When set, supplies the value of a field read.
    std::function<std::string(std::int16_t)> fieldSource;

    std::vector<std::string> calls;
    std::vector<std::string> navigations;
    std::vector<std::string> unasked; // navigations that leave without the page's question
    std::string location;
    // Starts complete, so before any navigation the page reads as loaded.
    int state = kComplete;
    std::map<std::int16_t, std::string> fields;
    std::deque<std::pair<std::int16_t, std::function<void(std::string)>>> pendingReads;
    BrowserListener* listener = nullptr;
};

class FakeInputInjector : public InputInjector {
public:
    struct KeyCall {
        std::uint8_t vk;
        std::uint32_t flags;
        // Defaulted equality lets a test compare a whole recorded key sequence against an expected
        // one.
        friend bool operator==(const KeyCall&, const KeyCall&) = default;
    };
    void keyEvent(std::uint8_t vk, std::uint32_t flags) override { keys.push_back({vk, flags}); }
    void mouseEvent(std::uint32_t flags) override { mouse.push_back(flags); }
    void setCursorPos(Point screen) override {
        moves.push_back(screen);
        cursor = screen;
    }
    // Only clientOrigin shifts the point; setCursorPos does not change the mapping.
    Point clientToScreen(Point client) const override {
        return {client.x + clientOrigin.x, client.y + clientOrigin.y};
    }
    Point cursorPos() const override { return cursor; }
    // A key missing from buttons reads as 0.
    std::int16_t asyncKeyState(int vk) const override {
        const auto it = buttons.find(vk);
        return it == buttons.end() ? std::int16_t{0} : it->second;
    }
    // Counting goes through the mutable readyAsked, so even this const query is recorded.
    bool readyForKeys() const override {
        ++readyAsked;
        return keysReady;
    }

    std::vector<KeyCall> keys;
    std::vector<std::uint32_t> mouse;
    std::vector<Point> moves;
    Point cursor;
    Point clientOrigin;
    std::map<int, std::int16_t> buttons;
    bool keysReady = true;      // what readyForKeys answers
    mutable int readyAsked = 0; // how often it was asked
};

class FakeClipboard : public Clipboard {
public:
    void setText(const std::string& t) override {
        content = t;
        ++setCount;
    }
    // Clearing leaves no text at all, which differs from an empty string, and it leaves setCount
    // unchanged.
    void clear() override { content.reset(); }
    std::optional<std::string> text() const override { return content; }

    std::optional<std::string> content;
    int setCount = 0;
};

class FakeMessageBox : public MessageBox {
public:
    // Queued answers are used first, in order. Once they run out, a Yes/No message gets Yes and
    // any other gets Ok.
    MessageResult show(const Message& message) override {
        shown.push_back(message);
        if (answers.empty()) {
            return message.buttons == MessageButtons::YesNo ? MessageResult::Yes
                                                            : MessageResult::Ok;
        }
        const MessageResult answer = answers.front();
        answers.pop_front();
        return answer;
    }

    std::vector<Message> shown;
    std::deque<MessageResult> answers; // given in turn; then OK or Yes
};

class FakeFileDialog : public FileDialog {
public:
    // Every call gets the same answer. Each request is kept so a test can inspect the filters and
    // title it asked for.
    std::optional<std::string> openFile(const FileDialogRequest& request) override {
        requests.push_back(request);
        return answer;
    }

    std::vector<FileDialogRequest> requests;
    std::optional<std::string> answer; // nothing: the user cancels
};

class FakeInternetTransfer : public InternetTransfer {
public:
    // An address not in documents gives nothing, but it is still recorded in fetched.
    std::optional<std::string> fetchText(const std::string& address) override {
        fetched.push_back(address);
        const auto it = documents.find(address);
        if (it == documents.end()) {
            return std::nullopt;
        }
        return it->second;
    }

    std::vector<std::string> fetched;
    std::map<std::string, std::string> documents;
};

class FakeWindowGeometry : public WindowGeometry {
public:
    // This fake's clientOrigin is separate from the one in FakeInputInjector, so the two mappings
    // agree only when a test sets both to the same point.
    Point screenToClient(Point screen) const override {
        return {screen.x - clientOrigin.x, screen.y - clientOrigin.y};
    }
    // There is no right or bottom bound. With the defaults, screen point (10, 299) is not over the
    // browser and (10, 300) is.
    bool isOverBrowser(Point screen) const override {
        const Point c = screenToClient(screen);
        return c.x >= browserLeft && c.y >= browserTop;
    }

    TwipSize clientSizeTwips() const override { return clientSize; }

    Point clientOrigin;
    TwipSize clientSize{15360, 11520}; // 1024 × 768 pixels at 96 DPI
    int browserLeft = 0;
    int browserTop = 300; // the browser fills the client area below this line
};

class FakeTrustedTours : public TrustedTours {
public:
    // Only an exact match of the whole text counts as trusted.
    bool isTrusted(const std::string& text) const override { return texts.count(text) > 0; }
    void trust(const std::string& text) override { texts.insert(text); }
    std::set<std::string> texts;
};

class FakeAppControl : public AppControl {
public:
    // Nothing quits; the request is only counted.
    void quit() override { ++quitRequests; }
    int quitRequests = 0;
};

class FakeDirectoryLookup : public DirectoryLookup {
public:
    // Queued results are used once each, in order. For example, a queued result with 5 names and a
    // limit of 3 returns its first 3 names. Once the queue is empty, every lookup finds nothing,
    // and each one is still noted as "folder|mask".
    LookupResult findFiles(const std::string& folder, const std::string& mask,
                           std::size_t limit) override {
        lookups.push_back(folder + "|" + mask);
        if (!results.empty()) {
            LookupResult r = results.front();
            results.pop_front();
            if (r.names.size() > limit) {
                r.names.resize(limit);
            }
            return r;
        }
        return {};
    }
    std::string currentFolder() const override { return current; }
    // Any folder is accepted, even one that does not exist, and the call always reports success.
    bool setCurrentFolder(const std::string& folder) override {
        current = folder;
        return true;
    }

    std::vector<std::string> lookups;
    std::deque<LookupResult> results; // answered in turn; then nothing found
    std::string current = "/";
};

} // namespace rovanta::testing
