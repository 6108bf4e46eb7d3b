// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "player/KeyRecorder.h"

#include <QObject>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>

class QWebEngineView;

// Hands recorded keys on in the order they were pressed. A Space waits until
// the page says whether a text field had the focus when it handled the key:
// outside one it ticks a box or presses a button, which the player cannot
// replay, so it goes on as KeyRecorder::Key::Activate.
class RecordedKeyQueue : public QObject {
public:
    using Record = std::function<void(rovanta::KeyRecorder::Key, const std::string&)>;

    RecordedKeyQueue(QWebEngineView* view, Record record, QObject* parent);

    // A recording begins: the page's notes of earlier Spaces are dropped.
    void startRecording();
    // A key pressed in the page.
    void add(rovanta::KeyRecorder::Key key, const std::string& text);

private:
    struct Pending {
        std::uint64_t id;
        rovanta::KeyRecorder::Key key;
        std::string text;
        bool known; // false while the page has not answered
    };
    // Asks the page for its note on its Space number space (the key with
    // this id), again after a while until triesLeft runs out.
    void ask(std::uint64_t id, std::uint64_t space, int triesLeft);
    // The page's answer for the Space with this id (true: a text field).
    void resolve(std::uint64_t id, bool inTextField);
    void handOn();

    QWebEngineView* m_view;
    Record m_record;
    std::deque<Pending> m_pending;
    std::uint64_t m_nextId = 1;
    std::uint64_t m_spaces = 0; // Spaces recorded in this document since the recording began
};
