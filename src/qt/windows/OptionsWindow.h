// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "qt/windows/TableDialog.h"

// The options dialog "Einstellungen": a modeless window created hidden at
// start-up. It mirrors the options logic and forwards its events; its
// controls come from a table. Closed by its frame it is hidden without
// storing, as if left unchanged.
class OptionsWindow : public TableDialog {
    Q_OBJECT
public:
    explicit OptionsWindow(rovanta::MainController& controller);

    // The dialog's controls, in no particular order of layout.
    static std::span<const DialogControl> controls();

private:
    // Places the controls by name.
    void layOut();
};
