// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MainController.h"
#include "posix/PosixTourLauncher.h"
#include "qt/Shell.h"
#include "qt/pictures/QtPictureFiles.h"
#include "qt/system/Logging.h"
#include "qt/system/SignalNotifier.h"
#include "qt/system/Translations.h"
#include "qt/web/FileChooser.h"
#include "qt/web/LocalPages.h"
#include "qt/web/WebEngineBrowser.h"
#include "suite/SuiteCheck.h"
#include "suite/SuiteCommand.h"
#include "unattended/BaselineCheck.h"
#include "unattended/CommandLine.h"
#include "unattended/CommandLineHelp.h"
#include "unattended/TourCheckCommand.h"
#include "unattended/UnattendedMessages.h"
#include "unattended/UnattendedRun.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QTimer>
#include <QWebEngineView>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <stdlib.h>
#include <unistd.h>

namespace {

// The files shipped beside the executable that a data folder needs too.
const char* const kShippedFiles[] = {"Rovanta.txt",      "start.html",       "handbuch.html",
                                     "demo/seite1.html", "demo/seite2.html", "demo/formular.html"};

// The program's folder, or the user's data folder when the program's folder
// cannot be written (an installed program); the demo is copied there once.
QString startFolder(const QString& programDir) {
    if (QFileInfo(programDir).isWritable()) {
        return programDir;
    }
    QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty()) {
        data = QDir::homePath() + QStringLiteral("/.local/share");
    }
    const QString folder = data + QStringLiteral("/rovanta");
    QDir().mkpath(folder + QStringLiteral("/demo"));
    for (const char* name : kShippedFiles) {
        const QString target = folder + QLatin1Char('/') + QLatin1String(name);
        if (!QFileInfo::exists(target)) {
            QFile::copy(programDir + QLatin1Char('/') + QLatin1String(name), target);
        }
    }
    return folder;
}

// The folder the program was started in; empty when it is gone.
std::string callerFolder() {
    std::error_code error;
    const auto folder = std::filesystem::current_path(error);
    return error ? std::string() : folder.string();
}

// Plays a suite of tours, each in a process of its own started from this
// one; its own files live in a temporary folder for as long as it plays,
// the tours' downloads in the user's download folder as a single run's.
int playSuiteHere(const rovanta::CommandLine& line) {
    std::string work = (std::filesystem::temp_directory_path() / "rovanta-suite-XXXXXX").string();
    if (mkdtemp(work.data()) == nullptr) {
        std::cerr << "rovanta: kein Arbeitsordner: " << work << "\n";
        return rovanta::kExitOutput;
    }
    const char* index = std::getenv("CI_NODE_INDEX");
    const char* total = std::getenv("CI_NODE_TOTAL");
    rovanta::PosixTourLauncher launcher;
    const int status = rovanta::playSuite(
        line, launcher,
        {index != nullptr ? index : "", total != nullptr ? total : "", work,
         isatty(STDOUT_FILENO) == 1,
         QStandardPaths::writableLocation(QStandardPaths::DownloadLocation).toStdString()},
        std::cout, std::cerr);
    std::error_code ignored;
    std::filesystem::remove_all(work, ignored);
    return status;
}

// Answers --help, --version and a line that cannot be used; the exit
// status when the program ends here, nothing when it starts.
std::optional<int> answerBeforeStart(const rovanta::CommandLine& line) {
    if (!line.error.empty()) {
        std::cerr << "rovanta: " << line.error << "\nHilfe: rovanta --help\n";
        return rovanta::kExitUsage;
    }
    if (line.help) {
        std::cout << rovanta::usageText();
        return rovanta::kExitOk;
    }
    if (!line.checkFile.empty()) {
        return rovanta::checkToursAt(line.checkFile, std::cout, std::cerr);
    }
    if (line.version) {
        std::cout
            << "rovanta " ROVANTA_VERSION "\n"
               "Lizenz GPLv3+: GNU GPL Version 3 oder neuer <https://gnu.org/licenses/gpl.html>\n";
        return rovanta::kExitOk;
    }
    if (!line.mergeReports.empty()) {
        return rovanta::mergeReportFiles(line.mergeReports, std::cerr);
    }
    if (rovanta::playsSuite(line)) {
        return playSuiteHere(line);
    }
    if (line.unattended) {
        // The same rule as --check: a file that is no tour is not played.
        if (const rovanta::TourCheck check = rovanta::checkTourAt(line.tourFile);
            check.status == rovanta::kExitTourFile) {
            std::cerr << "rovanta: " << check.refusal << "\n";
            return rovanta::kExitTourFile;
        }
    }
    return std::nullopt;
}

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

} // namespace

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

// Shows the window maximised, as the stored points of tours expect; without
// a window manager the screen's geometry is set directly.
void showMainWindow(MainWindow& window) {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        window.setGeometry(screen->availableGeometry());
    }
    window.showMaximized();
    // Activation works only once the window is shown.
    QTimer::singleShot(0, &window, [&window] { window.activateWindow(); });
}

// Opens the tour once the start page is shown, as "laden" would be after
// start-up; the time logged runs until the list has been painted.
void openTourWhenShown(MainWindow& window, rovanta::MainController& controller, const QString& path,
                       bool play) {
    QObject::connect(
        &window.browser().view(), &QWebEngineView::loadFinished, &window,
        [&window, &controller, path, play] {
            QElapsedTimer loading;
            loading.start();
            controller.openTourFromCommandLine(path.toStdString(), play);
            window.paintTourListNow();
            qCInfo(lcUi) << "TourLoaded" << controller.tour().lists().count() << "entries in"
                         << static_cast<double>(loading.nsecsElapsed()) / 1e6 << "ms"
                         << (play ? "and started" : "");
        },
        Qt::SingleShotConnection);
}

// What must precede the application object: the off-screen display's
// description when headless, the window system, the OpenGL sharing and the
// scheme of local pages.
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

// The application's name, icon and German translations.
void setUpApplication(QApplication& app) {
    describeApplication();
    qCInfo(lcUi) << "Platform" << QGuiApplication::platformName();
    if (!installGermanTranslations(app)) {
        qCWarning(lcUi) << "Qt's German translations are missing (qt6-translations-l10n)";
    }
}

// The controller's start: the folder of the tours, the start page and the
// user's own tour list.
rovanta::StartupPaths startPaths() {
    const QString programDir = QApplication::applicationDirPath();
    return {startFolder(programDir).toStdString(),
            (programDir + QStringLiteral("/start.html")).toStdString(),
            (QDir::homePath() + QStringLiteral("/rovanta.txt")).toStdString()};
}

// Hands an unattended run what it watches: the steps, the page's requests
// (answered and printed, never waited for) and a guide asked for that could
// not be written.
void attendRun(rovanta::UnattendedRun& run, Shell& shell, bool guideAsked) {
    if (guideAsked) {
        shell.guide().setWriteFailedHandler(
            [&run](const std::string& folder, const std::string& reason) {
                run.outputNotWritten("--guide " + folder + " (" + reason + ")");
            });
    }
    WebEngineBrowser& browser = shell.window().browser();
    browser.setUnattended(true);
    // A page that did not load and a file token refused fail their step.
    browser.setLoadFailedHandler([&run](const std::string& reason, const std::string& address) {
        run.stepFailed(reason, address);
    });
    shell.controller().interpreter().setRefusedHandler([&run, &browser](const std::string& reason) {
        run.stepFailed(reason, browser.locationUrl());
    });
    shell.controller().printNoticesTo(&std::cout);
    shell.controller().player().addObserver(&browser.fileChooser());
    shell.controller().player().addObserver(&run);
}

// Where the run's step pictures go: --screenshots, or with --baseline and
// without it a fresh folder under the temporary one (the report names it).
std::string stepPictureFolder(const rovanta::CommandLine& line) {
    std::string folder = line.screenshots;
    if (folder.empty() && !line.baseline.empty() && line.unattended) {
        std::string pattern = QDir::tempPath().toStdString() + "/rovanta-bilder-XXXXXX";
        folder = ::mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
    }
    if (!folder.empty()) {
        QDir().mkpath(QString::fromStdString(folder));
    }
    return folder;
}

// The comparison with the baseline an unattended run asked for, or none.
std::unique_ptr<rovanta::BaselineCheck> baselineCheck(const rovanta::CommandLine& line,
                                                      const QString& tourFile,
                                                      rovanta::PictureFiles& pictures) {
    if (line.baseline.empty() || !line.unattended) {
        return nullptr;
    }
    return std::make_unique<rovanta::BaselineCheck>(
        rovanta::BaselineCheck::Settings{line.baseline,
                                         line.updateBaseline,
                                         {line.threshold, line.maxDiffPixels},
                                         QFileInfo(tourFile).completeBaseName().toStdString()},
        pictures);
}

int main(int argc, char* argv[]) {
    const rovanta::CommandLine line =
        rovanta::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc), callerFolder());
    if (const std::optional<int> status = answerBeforeStart(line)) {
        return *status;
    }
    if (line.unattended && !line.verbose) {
        keepOnlyOwnMessages();
    }
    logWithoutPasswords();
    QTemporaryFile screens(QDir::tempPath() + QStringLiteral("/rovanta-screens-XXXXXX.json"));
    prepareApplication(line.headless, screens);
    QApplication app(argc, argv);
    setUpApplication(app);
    const QString tourArgument =
        line.tourFile.empty() ? QString()
                              : QFileInfo(QString::fromStdString(line.tourFile)).absoluteFilePath();

    // An unattended run prints its messages, answers them itself and ends
    // with the tour; its report follows the steps.
    rovanta::UnattendedMessages printedMessages(std::cout);
    ShellOverrides overrides;
    if (line.unattended) {
        overrides.messages = &printedMessages;
    }
    overrides.guideFolder = line.guideFolder;
    overrides.comparison = {line.threshold, line.maxDiffPixels};
    // The start page loads while the rest of the window is built.
    Shell shell(overrides, startPaths());
    rovanta::UnattendedRun run(
        {tourArgument.toStdString(), line.timeoutSeconds, line.reportFile, stepPictureFolder(line)},
        shell.clock(), shell.app(), std::cerr, &shell.camera());
    QtPictureFiles pictureFiles;
    const auto baseline = baselineCheck(line, tourArgument, pictureFiles);
    run.compareWith(baseline.get());
    shell.camera().setMasks(line.masks);
    MainWindow& window = shell.window();
    rovanta::MainController& controller = shell.controller();
    std::unique_ptr<SignalNotifier> stopSignals;
    if (line.allowLocalFiles) {
        controller.interpreter().allowLocalFilesForThisRun();
    }
    if (line.unattended) {
        run.noteFindings(rovanta::checkTourAt(line.tourFile).lines, line.strict);
        run.answerPagesWith(printedMessages);
        attendRun(run, shell, !line.guideFolder.empty());
        stopSignals = std::make_unique<SignalNotifier>(
            [&run](int signal) { run.finish(rovanta::kExitSignal + signal); });
    }
    showMainWindow(window);
    if (!tourArgument.isEmpty()) {
        openTourWhenShown(window, controller, tourArgument, line.play);
    }
    const int status = QApplication::exec();
    shell.guide().finish(); // what was recorded before "~Q" or the end
    if (!line.unattended) {
        return status;
    }
    run.finish(rovanta::kExitOk); // "~Q" ended the program: the report is written
    return run.status();
}
