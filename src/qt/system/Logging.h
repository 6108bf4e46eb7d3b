// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLoggingCategory>
#include <cstdint>

// Browser events; enable with QT_LOGGING_RULES="rovanta.browser.info=true".
Q_DECLARE_LOGGING_CATEGORY(lcBrowser)

// Messages shown to the user; enable with QT_LOGGING_RULES="rovanta.ui.info=true".
Q_DECLARE_LOGGING_CATEGORY(lcUi)

// Each key sent to the page; enable with QT_LOGGING_RULES="rovanta.input.info=true".
Q_DECLARE_LOGGING_CATEGORY(lcInput)

// Keeps standard error to the program's own lines: messages of Qt and of
// the browser engine are dropped (fatal ones excepted), and Chromium is
// asked to log fatal errors only: its "ERROR:" lines are the engine's own
// chatter (a renderer's message refused, a GPU it lacks), never the run's
// outcome, which the program's own lines say. --verbose shows them all.
// Called before the application object.
void keepOnlyOwnMessages();

// Passes every message on (to standard error, or to a handler installed
// later) without the password of any address it names.
void logWithoutPasswords();

// A key sent to the page as its log line names it: control keys by their
// virtual-key code, keys of characters not at all.
QString loggedKey(std::uint8_t virtualKey);
