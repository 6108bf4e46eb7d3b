// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/WindowGeometry.h"

class QWidget;

// Where the main window and its browser are on the screen, from Qt.
class QtWindowGeometry : public rovanta::WindowGeometry {
public:
    // window: the main window; browserView: the browser's view in it.
    QtWindowGeometry(QWidget* window, const QWidget& browserView);

    rovanta::Point screenToClient(rovanta::Point screen) const override;
    bool isOverBrowser(rovanta::Point screen) const override;
    rovanta::TwipSize clientSizeTwips() const override;

private:
    QWidget* m_window;
    const QWidget& m_browserView;
};
