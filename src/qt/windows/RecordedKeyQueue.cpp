// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/windows/RecordedKeyQueue.h"

#include <QPointer>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>

namespace {

// Notes, in a world of its own, at each Space the page receives whether the
// focused element takes text (into shadow roots). The note is taken when the
// page handles the key, so it holds however late the program asks.
const QString kNoteSpaces = QStringLiteral(R"JS((() => {
  if (window.__rovantaSpaces) return;
  window.__rovantaSpaces = [];
  const takesText = () => {
    let e = document.activeElement;
    while (e && e.shadowRoot && e.shadowRoot.activeElement) e = e.shadowRoot.activeElement;
    if (!e) return false;
    if (e.isContentEditable || e.tagName === 'TEXTAREA' || e.tagName === 'IFRAME') return true;
    if (e.tagName !== 'INPUT') return false;
    const noText = ['checkbox', 'radio', 'button', 'submit', 'reset', 'image', 'file', 'range',
                    'color'];
    return !noText.includes((e.type || '').toLowerCase());
  };
  addEventListener('keydown', (event) => {
    if (event.key === ' ') window.__rovantaSpaces.push(takesText());
  }, true);
})())JS");

// The oldest note not yet taken; null while the page has not handled the key.
const QString kTakeSpace = QStringLiteral(
    "window.__rovantaSpaces && window.__rovantaSpaces.length ? window.__rovantaSpaces.shift() "
    ": null");

constexpr quint32 kWorld = QWebEngineScript::ApplicationWorld;
// How often the program asks for the note, and how long a Space waits for it
// before it is recorded as a blank (a page too busy, a key inside a frame).
constexpr int kAskEveryMs = 50;
constexpr int kAnswerWaitMs = 1000;

} // namespace

RecordedKeyQueue::RecordedKeyQueue(QWebEngineView* view, Record record, QObject* parent)
    : QObject(parent), m_view(view), m_record(std::move(record)) {
    QWebEngineScript script;
    script.setName(QStringLiteral("rovanta-spaces"));
    script.setSourceCode(kNoteSpaces);
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(kWorld);
    script.setRunsOnSubFrames(false);
    m_view->page()->scripts().insert(script);
    m_view->page()->runJavaScript(kNoteSpaces, kWorld); // the page already shown
}

void RecordedKeyQueue::add(rovanta::KeyRecorder::Key key, const std::string& text) {
    const bool space = key == rovanta::KeyRecorder::Key::Text && text == " ";
    const std::uint64_t id = m_nextId++;
    m_pending.push_back({id, key, text, !space});
    if (space) {
        ask(id, kAnswerWaitMs / kAskEveryMs);
    }
    handOn();
}

void RecordedKeyQueue::ask(std::uint64_t id, int triesLeft) {
    if (triesLeft <= 0) {
        resolve(id, true); // recorded as a blank, as before the page could tell
        return;
    }
    QPointer<RecordedKeyQueue> self(this);
    m_view->page()->runJavaScript(kTakeSpace, kWorld, [self, id, triesLeft](const QVariant& note) {
        if (!self) {
            return;
        }
        if (note.typeId() == QMetaType::Bool) {
            self->resolve(id, note.toBool());
            return;
        }
        QTimer::singleShot(kAskEveryMs, self, [self, id, triesLeft] {
            if (self) {
                self->ask(id, triesLeft - 1);
            }
        });
    });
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
