// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/system/QtServices.h"

#include "qt/system/Logging.h"
#include "util/DialogFilter.h"
#include "util/PathHelpers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QMessageBox>
#include <QMimeData>
#include <QTimer>
#include <algorithm>
#include <memory>

namespace {

// A window-system timer: while enabled with a positive interval it ticks;
// Qt delivers a late tick once. An interval of 0 never fires.
class QtTimer : public rovanta::Timer {
public:
    // Every timeout of the Qt timer calls onTick, which is moved into the connection.
    explicit QtTimer(std::function<void()> onTick) {
        // A coarse timer may fire 5 % late (50 ms a second): the tour's pace
        // would drift by that much each step.
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, [fn = std::move(onTick)] { fn(); });
    }
    // Both setters go through apply(), so setting the same interval again while enabled still
    // restarts the count from zero.
    void setInterval(int ms) override {
        m_interval = ms;
        apply();
    }
    int interval() const override { return m_interval; }
    void setEnabled(bool enabled) override {
        m_enabled = enabled;
        apply();
    }
    bool isEnabled() const override { return m_enabled; }

private:
    void apply() {
        // An interval of 0 or less stops the timer like disabling it, whatever m_enabled says.
        if (m_enabled && m_interval > 0) {
            m_timer.start(m_interval); // restarts the count, as the program expects
        } else {
            m_timer.stop();
        }
    }

    QTimer m_timer;
    int m_interval = 0;
    bool m_enabled = false;
};

QString toDisplayText(const std::string& text) {
    QString out = QString::fromStdString(text);
    // "\r\n" is replaced before a lone '\r', so "a\r\nb\rc" becomes "a\nb\nc"; the other order
    // would turn each "\r\n" into two line breaks.
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return out;
}

} // namespace

QtClock::QtClock() {
    m_elapsed.start();
}

std::int64_t QtClock::nowMs() const {
    return m_elapsed.elapsed();
}

void QtClock::callAfter(int ms, std::function<void()> fn) {
    // A negative delay becomes 0; m_context as the receiver drops calls still pending when the
    // clock goes, and due() makes the call wait out a hold.
    QTimer::singleShot(ms < 0 ? 0 : ms, Qt::PreciseTimer, &m_context,
                       [this, fn = std::move(fn)] { due(fn); });
}

std::unique_ptr<rovanta::Timer> QtClock::createTimer(std::function<void()> onTick) {
    // Shared by the tick handler and its queued entry, so a timer queues at most one tick per
    // hold: three ticks during a hold run fn once afterwards.
    auto waiting = std::make_shared<bool>(false); // a held tick of this timer
    return std::make_unique<QtTimer>([this, waiting, fn = std::move(onTick)] {
        if (m_holds == 0) {
            fn();
        } else if (!*waiting) {
            *waiting = true;
            m_held.emplace_back([waiting, fn] {
                *waiting = false;
                fn();
            });
        }
    });
}

void QtClock::due(std::function<void()> fn) {
    if (m_holds == 0) {
        fn();
    } else {
        m_held.push_back(std::move(fn));
    }
}

void QtClock::hold(bool on) {
    // Holds nest: two hold(true) need two hold(false); an unmatched release leaves the count at 0.
    m_holds = std::max(0, m_holds + (on ? 1 : -1));
    if (m_holds == 0 && !m_held.empty()) {
        // The held calls run from the event loop, not inside the caller of hold(false), and each
        // passes through due() again, so a new hold taken first keeps them waiting in order.
        QTimer::singleShot(0, &m_context, [this, held = std::move(m_held)] {
            for (const auto& fn : held) {
                due(fn);
            }
        });
        // The moved-from vector is left in an unspecified state; clear() makes it empty for the
        // next hold.
        m_held.clear();
    }
}

void QtClipboard::setText(const std::string& text) {
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

void QtClipboard::clear() {
    QGuiApplication::clipboard()->clear();
}

std::optional<std::string> QtClipboard::text() const {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    // No data or no text gives nullopt, so an empty clipboard is told apart from an empty text.
    if (data == nullptr || !data->hasText()) {
        return std::nullopt;
    }
    return data->text().toStdString();
}

rovanta::MessageResult QtMessageBox::show(const rovanta::Message& message) {
    using rovanta::MessageButtons;
    using rovanta::MessageIcon;
    using rovanta::MessageResult;
    // Shown without the password of any address the message names.
    const std::string text = rovanta::addressWithoutPassword(message.text);
    // The log gets the text without passwords, as the box shows it.
    qCInfo(lcUi) << "Message" << QString::fromStdString(text);
    QMessageBox box(m_parent);
    box.setWindowTitle(QString::fromStdString(message.title));
    box.setText(toDisplayText(text));
    switch (message.icon) {
    case MessageIcon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case MessageIcon::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case MessageIcon::Error:
        box.setIcon(QMessageBox::Critical);
        break;
    case MessageIcon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    case MessageIcon::None:
        break;
    }
    switch (message.buttons) {
    case MessageButtons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case MessageButtons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case MessageButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    }
    // The buttons speak German like the rest of the window.
    const std::pair<QMessageBox::StandardButton, const char*> captions[] = {
        {QMessageBox::Yes, "&Ja"}, {QMessageBox::No, "&Nein"}, {QMessageBox::Cancel, "Abbrechen"}};
    for (const auto& [which, caption] : captions) {
        // button() is null for buttons not in the box, so only the shown ones are renamed; Ok
        // keeps Qt's caption.
        if (QAbstractButton* button = box.button(which)) {
            button->setText(QString::fromUtf8(caption));
        }
    }
    switch (box.exec()) {
    case QMessageBox::Cancel:
        return MessageResult::Cancel;
    case QMessageBox::Yes:
        return MessageResult::Yes;
    case QMessageBox::No:
        return MessageResult::No;
    // Any other result, Ok included, is reported as Ok.
    default:
        return MessageResult::Ok;
    }
}

std::optional<std::string> QtFileDialog::openFile(const rovanta::FileDialogRequest& request) {
    QString start = QString::fromStdString(request.folder);
    if (!request.initialName.empty()) {
        start += QLatin1Char('/') + QString::fromStdString(request.initialName);
    }
    const QString chosen = QFileDialog::getOpenFileName(
        m_parent, QString(), start, QString::fromStdString(rovanta::toolkitFilter(request.filter)));
    // A cancelled dialog returns an empty name, turned into nullopt.
    if (chosen.isEmpty()) {
        return std::nullopt;
    }
    return chosen.toStdString();
}

void QtAppControl::quit() {
    qCInfo(lcUi) << "Quit"; // for the measuring scripts: the program ends
    // The windows are closed before the loop is told to exit with code 0.
    QApplication::closeAllWindows();
    QCoreApplication::exit(0);
}
