// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/web/PageDialogs.h"

#include "qt/system/Logging.h"
#include "qt/web/LocalPages.h"

#include <QCoreApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {

// The engine's question before a page with a "beforeunload" handler is left.
const char* const kEngineLeaveText =
    "Are you sure you want to leave this page? Changes that you made may not be saved.";

// The box's title: the page's host, or its file for a local page.
QString titleFor(const QUrl& page) {
    const QUrl shown = localpages::fileUrl(page);
    return shown.host().isEmpty() ? shown.toString() : shown.host();
}

} // namespace

PageDialogs::PageDialogs(QWidget* widget, QObject* parent) : QObject(parent), m_window(widget) {}

// Compares with both the untranslated text and its translation in the "QWebEnginePage" context;
// without a catalogue the translation is the text itself.
bool PageDialogs::isLeaveQuestion(const QString& text) {
    // The engine passes its own text, in the catalogue's language when one
    // is installed.
    return text == QLatin1String(kEngineLeaveText) ||
           text == QCoreApplication::translate("QWebEnginePage", kEngineLeaveText);
}

bool PageDialogs::ask(rovanta::PageDialog::Kind kind, const QUrl& page, const QString& text,
                      QString* value) {
    using Kind = rovanta::PageDialog::Kind;
    // The leave is granted before the listener or a person is asked, and no personAsked signal is
    // sent.
    if (kind == Kind::Leave && m_leaveUnasked) {
        qCInfo(lcBrowser) << "Page left without its question";
        return true;
    }
    if (m_listener != nullptr) {
        // The listener gets the kind, the page's file: address, the text (empty for a leave, whose
        // wording is replaced below) and a prompt's proposal.
        const std::optional<rovanta::PageAnswer> answer =
            m_listener->pageAsks({kind, localpages::fileUrl(page).toString().toStdString(),
                                  kind == Kind::Leave ? std::string() : text.toStdString(),
                                  value != nullptr ? value->toStdString() : std::string()});
        // An empty answer leaves the question to the person below.
        if (answer) {
            // The value is overwritten only on acceptance, so a refused prompt keeps its proposal.
            if (value != nullptr && answer->accepted) {
                *value = QString::fromStdString(answer->value);
            }
            return answer->accepted;
        }
    }
    // The signal brackets the modal box, true before it opens and false after it closes, whatever
    // the answer.
    emit personAsked(true);
    const bool accepted = askPerson(kind, page, text, value);
    emit personAsked(false);
    return accepted;
}

bool PageDialogs::askPerson(rovanta::PageDialog::Kind kind, const QUrl& page, const QString& text,
                            QString* value) {
    using Kind = rovanta::PageDialog::Kind;
    qCInfo(lcBrowser) << "Page asks" << static_cast<int>(kind) << text;
    if (kind == Kind::Prompt) {
        // The box's parent is the top-level window holding the widget, or none once the widget is
        // gone.
        QInputDialog box(m_window ? m_window->window() : nullptr);
        box.setWindowTitle(titleFor(page));
        box.setLabelText(text);
        box.setTextValue(value != nullptr ? *value : QString());
        box.setOkButtonText(QStringLiteral("OK"));
        box.setCancelButtonText(QStringLiteral("Abbrechen"));
        // exec runs an event loop of its own until the box closes; only Accepted counts as OK.
        const bool accepted = box.exec() == QDialog::Accepted;
        if (accepted && value != nullptr) {
            *value = box.textValue();
        }
        return accepted;
    }
    QMessageBox box(m_window ? m_window->window() : nullptr);
    box.setWindowTitle(titleFor(page));
    // A leave question shows this German text in place of the engine's wording.
    box.setText(kind == Kind::Leave
                    ? QStringLiteral("Möchten Sie diese Seite wirklich verlassen? Von Ihnen "
                                     "vorgenommene Änderungen könnten verloren gehen.")
                    : text);
    // An alert gets the information icon; a confirm or a leave question gets the question icon.
    box.setIcon(kind == Kind::Alert ? QMessageBox::Information : QMessageBox::Question);
    QPushButton* ok =
        box.addButton(kind == Kind::Leave ? QStringLiteral("Verlassen") : QStringLiteral("OK"),
                      QMessageBox::AcceptRole);
    // An alert has only OK; a confirm adds Abbrechen, a leave question pairs Verlassen with
    // Bleiben.
    if (kind != Kind::Alert) {
        box.addButton(kind == Kind::Leave ? QStringLiteral("Bleiben") : QStringLiteral("Abbrechen"),
                      QMessageBox::RejectRole);
    }
    box.setDefaultButton(ok);
    box.exec();
    // True only when the OK or Verlassen button itself was clicked; any other button gives false.
    return box.clickedButton() == ok;
}
