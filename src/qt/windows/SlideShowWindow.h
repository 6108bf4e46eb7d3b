// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "qt/windows/TableDialog.h"

// The slide-show dialog "DiaShow erstellen": a modeless window that mirrors
// the slide show's state and forwards its events; its controls come from a
// table. "Dia-Show" opens it in the slide show's start state; closed by its
// frame, its state is discarded.
class SlideShowWindow : public TableDialog {
    Q_OBJECT
public:
    explicit SlideShowWindow(rovanta::MainController& controller);

    // The dialog's controls, in no particular order of layout.
    static std::span<const DialogControl> controls();

private:
    // "Dia-Show": the slide show's state is opened before the dialog shows.
    void opening() override;
    // Closed by its frame: the next opening starts in the start state.
    void closedByFrame() override;
    // Places the controls by name.
    void layOut();
};
