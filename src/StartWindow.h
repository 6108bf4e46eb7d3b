// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/MainController.h"

#include <QString>

class MainWindow;

// Shows the window maximised, as the stored points of tours expect; without
// a window manager the screen's geometry is set directly.
void showMainWindow(MainWindow& window);
// Opens the tour at path once the start page is shown, as "laden" would be
// after start-up; play starts it.
void openTourWhenShown(MainWindow& window, rovanta::MainController& controller, const QString& path,
                       bool play);
