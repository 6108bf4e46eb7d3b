// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <span>

class DialogTable;
struct DialogControl;

namespace rovanta {
class MainController;
}

// A modeless dialog whose controls come from a table: it mirrors the
// controller's state and forwards its events. The options dialog and the
// slide-show dialog are made this way; each places its controls itself.
class TableDialog : public QWidget {
    Q_OBJECT
public:
    // Shows the dialog with its controls mirroring the state.
    void showDialog();
    // Copies the state into the widgets.
    void refresh();

signals:
    // The dialog was left; the main window becomes active again.
    void left();

protected:
    TableDialog(rovanta::MainController& controller, std::span<const DialogControl> controls,
                const QString& title);
    // Binds the placed controls to the controller and gives the window its
    // size; the last step of a dialog's constructor.
    void bindControls(int width, int height);
    // Before the dialog is shown (the slide show opens its state).
    virtual void opening() {}
    // After the dialog was closed by its frame, before it is left.
    virtual void closedByFrame() {}
    void closeEvent(QCloseEvent* event) override;

    rovanta::MainController& m_controller;
    DialogTable* m_table;
};
