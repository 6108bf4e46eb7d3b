// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "unattended/CommandLine.h"

class QApplication;
class QTemporaryFile;

// The application object's surroundings: logging, the window system, its
// name, icon and translations.

// What is logged: a run nobody watches keeps to its own messages unless
// --verbose; passwords are never logged.
void chooseLogging(const rovanta::CommandLine& line);
// What must precede the application object: the off-screen display's
// description (written to screens) when headless, the window system, the
// OpenGL sharing and the scheme of local pages.
void prepareApplication(bool headless, QTemporaryFile& screens);
// The application's name, icon and German translations.
void setUpApplication(QApplication& app);
