// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/windows/TableDialog.h"

#include "qt/windows/DialogTable.h"

#include <QCloseEvent>

// With no parent and the Qt::Window flag, the dialog is a top-level window. The table is its
// child, so Qt deletes it along with the dialog.
TableDialog::TableDialog(rovanta::MainController& controller,
                         std::span<const DialogControl> controls, const QString& title)
    : QWidget(nullptr, Qt::Window), m_controller(controller),
      m_table(new DialogTable(controls, this)) {
    setWindowTitle(title);
}

void TableDialog::bindControls(int width, int height) {
    // Leaving through a control hides the window without a close event, so closedByFrame does not
    // run on this path.
    m_table->bind({m_controller, [this] {
                       hide();
                       emit left();
                   }});
    resize(width, height);
}

void TableDialog::showDialog() {
    // opening comes before refresh so the mirror shows the state opening set up. raise and
    // activateWindow bring a dialog that is already shown to the front.
    opening();
    refresh();
    show();
    raise();
    activateWindow();
}

void TableDialog::refresh() {
    m_table->mirror(m_controller);
}

void TableDialog::closeEvent(QCloseEvent* event) {
    event->accept();
    closedByFrame();
    emit left();
}
