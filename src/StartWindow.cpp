// SPDX-License-Identifier: GPL-3.0-or-later
#include "StartWindow.h"

#include "qt/system/Logging.h"
#include "qt/web/WebEngineBrowser.h"
#include "qt/windows/MainWindow.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWebEngineView>

void showMainWindow(MainWindow& window) {
    // With no primary screen, the geometry is left as it is.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        window.setGeometry(screen->availableGeometry());
    }
    window.showMaximized();
    // Activation works only once the window is shown.
    QTimer::singleShot(0, &window, [&window] { window.activateWindow(); });
}

// Because the connection is single-shot, only the view's first finished load opens the tour. It is
// tied to window, so it goes away with the window.
void openTourWhenShown(MainWindow& window, rovanta::MainController& controller, const QString& path,
                       bool play) {
    // The time logged runs until the list has been painted.
    QObject::connect(
        &window.browser().view(), &QWebEngineView::loadFinished, &window,
        [&window, &controller, path, play] {
            // Logged as milliseconds: for example, 2,500,000 ns is printed as 2.5.
            QElapsedTimer loading;
            loading.start();
            controller.openTourFromCommandLine(path.toStdString(), play);
            // The list is painted before the timer is read, so the paint counts toward the logged
            // time.
            window.paintTourListNow();
            qCInfo(lcUi) << "TourLoaded" << controller.tour().lists().count() << "entries in"
                         << static_cast<double>(loading.nsecsElapsed()) / 1e6 << "ms"
                         << (play ? "and started" : "");
        },
        Qt::SingleShotConnection);
}
