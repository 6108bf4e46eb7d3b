// SPDX-License-Identifier: GPL-3.0-or-later
#include "StartApplication.h"

#include "qt/system/Logging.h"
#include "qt/system/Translations.h"
#include "qt/web/LocalPages.h"

#include <QApplication>
#include <QIcon>
#include <QTemporaryFile>

namespace {

// The window system to run on, set before the application object exists.
// Headless: none, the windows live off screen and input is synthetic.
// Where an X server is reachable (DISPLAY; in a Wayland session that is
// Xwayland) the program runs on it, since only there can it type and click
// into its page as a user does (XTest); native Wayland gives a client no
// input injection. A QT_QPA_PLATFORM of the user's own wins.
// Headless, the off-screen display is 1280×1024 as the usual virtual X
// server's, so pages and their pictures have a desktop's width; its
// description is a file that lives as long as the program.
void choosePlatform(bool headless, const QTemporaryFile& screens) {
    if (headless) {
        qputenv("QT_QPA_PLATFORM",
                screens.fileName().isEmpty()
                    ? QByteArray("offscreen")
                    : "offscreen:configfile=" + screens.fileName().toLocal8Bit());
    } else if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
               !qEnvironmentVariableIsEmpty("DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "xcb;wayland"); // Wayland when the X server is gone
    }
}

// The application's name, version and window icon.
void describeApplication() {
    QApplication::setApplicationName(QStringLiteral("Rovanta"));
    QApplication::setApplicationVersion(QStringLiteral(ROVANTA_VERSION));
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128, 256}) {
        icon.addFile(QStringLiteral(":/hicolor/%1x%1/apps/rovanta.png").arg(size));
    }
    QApplication::setWindowIcon(icon);
}

} // namespace

void chooseLogging(const rovanta::CommandLine& line) {
    if (line.unattended && !line.verbose) {
        keepOnlyOwnMessages();
    }
    logWithoutPasswords();
}

void prepareApplication(bool headless, QTemporaryFile& screens) {
    if (headless && screens.open()) {
        screens.write(R"({"screens": [{"name": "rovanta", "x": 0, "y": 0, "width": 1280,)"
                      R"( "height": 1024, "logicalDpiX": 96, "logicalDpiY": 96, "dpr": 1}]})");
        screens.flush();
    }
    choosePlatform(headless, screens);
    // Qt WebEngine shares OpenGL contexts with the widgets; the attribute
    // must be set before the application object exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    localpages::registerScheme();
}

void setUpApplication(QApplication& app) {
    describeApplication();
    qCInfo(lcUi) << "Platform" << QGuiApplication::platformName();
    if (!installGermanTranslations(app)) {
        qCWarning(lcUi) << "Qt's German translations are missing (qt6-translations-l10n)";
    }
}
