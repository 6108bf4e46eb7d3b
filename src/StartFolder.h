// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/MainController.h"

// The controller's start: the folder of the tours (the program's own, or the
// user's data folder with the demo copied there), the start page and the
// user's own tour list.
rovanta::StartupPaths startPaths();
