// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/windows/RecordedKeyQueue.h"

#include <QPointer>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace {

// True when the focused element takes text (into shadow roots; an element
// inside a frame counts as text, since the frame's focus is not visible here).
const QString kFocusTakesText = QStringLiteral(R"((() => {
  let e = document.activeElement;
  while (e && e.shadowRoot && e.shadowRoot.activeElement) e = e.shadowRoot.activeElement;
  if (!e) return false;
  if (e.isContentEditable || e.tagName === 'TEXTAREA' || e.tagName === 'IFRAME') return true;
  if (e.tagName !== 'INPUT') return false;
  const noText = ['checkbox', 'radio', 'button', 'submit', 'reset', 'image', 'file', 'range',
                  'color'];
  return !noText.includes((e.type || '').toLowerCase());
})())");

// How long a Space waits for the page before it is recorded as a blank.
constexpr int kAnswerWaitMs = 1000;

} // namespace

RecordedKeyQueue::RecordedKeyQueue(QWebEngineView* view, Record record, QObject* parent)
    : QObject(parent), m_view(view), m_record(std::move(record)) {}

void RecordedKeyQueue::add(rovanta::KeyRecorder::Key key, const std::string& text) {
    const bool space = key == rovanta::KeyRecorder::Key::Text && text == " ";
    const std::uint64_t id = m_nextId++;
    m_pending.push_back({id, key, text, !space});
    if (!space) {
        handOn();
        return;
    }
    QPointer<RecordedKeyQueue> self(this);
    m_view->page()->runJavaScript(kFocusTakesText, [self, id](const QVariant& answer) {
        if (self) {
            self->resolve(id, answer.toBool());
        }
    });
    // A page too busy to answer does not hold the recording.
    QTimer::singleShot(kAnswerWaitMs, this, [this, id] { resolve(id, true); });
}

void RecordedKeyQueue::resolve(std::uint64_t id, bool inTextField) {
    for (Pending& p : m_pending) {
        if (p.id == id && !p.known) {
            p.known = true;
            if (!inTextField) {
                p.key = rovanta::KeyRecorder::Key::Activate;
            }
        }
    }
    handOn();
}

void RecordedKeyQueue::handOn() {
    while (!m_pending.empty() && m_pending.front().known) {
        const Pending p = m_pending.front();
        m_pending.pop_front();
        m_record(p.key, p.text);
    }
}
