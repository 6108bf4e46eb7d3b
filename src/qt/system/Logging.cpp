// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/system/Logging.h"

#include "util/PathHelpers.h"

// These categories default to warnings, so their info lines need a logging rule.
Q_LOGGING_CATEGORY(lcBrowser, "rovanta.browser", QtWarningMsg)
Q_LOGGING_CATEGORY(lcUi, "rovanta.ui", QtWarningMsg)
Q_LOGGING_CATEGORY(lcInput, "rovanta.input", QtWarningMsg)

namespace {

QtMessageHandler g_previousHandler = nullptr;
QtMessageHandler g_beforePasswords = nullptr;

void ownMessagesOnly(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    // "rovanta." is 8 characters long, so this is a prefix test that all three categories pass.
    const bool own = context.category != nullptr && qstrncmp(context.category, "rovanta.", 8) == 0;
    // Fatal messages always pass, so the reason for an abort is still shown.
    if ((own || type == QtFatalMsg) && g_previousHandler != nullptr) {
        g_previousHandler(type, context, message);
    }
}

void withoutPasswords(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (g_beforePasswords != nullptr) {
        g_beforePasswords(
            type, context,
            QString::fromStdString(rovanta::addressWithoutPassword(message.toStdString())));
    }
}

} // namespace

void logWithoutPasswords() {
    // The stripped message goes on to the handler installed before this one; if that is
    // ownMessagesOnly, filtering happens after stripping.
    g_beforePasswords = qInstallMessageHandler(withoutPasswords);
}

QString loggedKey(std::uint8_t virtualKey) {
    // The keys of characters are not named: they may spell a password.
    return virtualKey < 0x20 ? QString::number(virtualKey) : QStringLiteral("(character)");
}

void keepOnlyOwnMessages() {
    g_previousHandler = qInstallMessageHandler(ownMessagesOnly);
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    // A log level the user set is kept; otherwise level 3 is appended, with a leading space when
    // other flags exist.
    if (!flags.contains("--log-level")) {
        flags += flags.isEmpty() ? "--log-level=3" : " --log-level=3";
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
    }
}
