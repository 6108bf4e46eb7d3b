// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/windows/RecordedKeyQueue.h"

#include <QPointer>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>

namespace {

// Notes, in a world of its own, at each Space a person presses in the page
// whether the focused element takes text (into shadow roots), numbered from
// the start of the recording (or of the document). The note is taken when
// the page handles the key, so it holds however late the program asks;
// Space events the page makes itself are not a person's and get no number.
const QString kNoteSpaces = QStringLiteral(R"JS((() => {
  if (window.__rovantaSpaces) return;
  window.__rovantaSpaces = {count: 0, notes: {}};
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
    if (event.key !== ' ' || !event.isTrusted) return;
    const spaces = window.__rovantaSpaces;
    spaces.notes[++spaces.count] = takesText();
  }, true);
})())JS");

// A recording starts: no note of earlier Spaces counts.
const QString kForgetSpaces = QStringLiteral(
    "if (window.__rovantaSpaces) window.__rovantaSpaces = {count: 0, notes: {}}; null");

// The note of Space number %1; null while the page has not handled that key.
const QString kTakeSpace =
    QStringLiteral("(() => { const s = window.__rovantaSpaces; const n = %1;"
                   " if (!s || !(n in s.notes)) return null;"
                   " const note = s.notes[n]; delete s.notes[n]; return note; })()");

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
    // A new document numbers its Spaces from one.
    connect(m_view, &QWebEngineView::loadStarted, this, [this] { m_spaces = 0; });
}

void RecordedKeyQueue::startRecording() {
    m_spaces = 0;
    m_view->page()->runJavaScript(kForgetSpaces, kWorld);
}

void RecordedKeyQueue::add(rovanta::KeyRecorder::Key key, const std::string& text) {
    const bool space = key == rovanta::KeyRecorder::Key::Text && text == " ";
    const std::uint64_t id = m_nextId++;
    m_pending.push_back({id, key, text, !space});
    if (space) {
        ask(id, ++m_spaces, kAnswerWaitMs / kAskEveryMs);
    }
    handOn();
}

void RecordedKeyQueue::ask(std::uint64_t id, std::uint64_t space, int triesLeft) {
    if (triesLeft <= 0) {
        resolve(id, true); // recorded as a blank, as before the page could tell
        return;
    }
    QPointer<RecordedKeyQueue> self(this);
    const QString take = kTakeSpace.arg(space);
    m_view->page()->runJavaScript(take, kWorld, [self, id, space, triesLeft](const QVariant& note) {
        if (!self) {
            return;
        }
        if (note.typeId() == QMetaType::Bool) {
            self->resolve(id, note.toBool());
            return;
        }
        QTimer::singleShot(kAskEveryMs, self, [self, id, space, triesLeft] {
            if (self) {
                self->ask(id, space, triesLeft - 1);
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
