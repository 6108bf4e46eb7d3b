// SPDX-License-Identifier: GPL-3.0-or-later
#include "StartFolder.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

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

} // namespace

rovanta::StartupPaths startPaths() {
    const QString programDir = QApplication::applicationDirPath();
    return {startFolder(programDir).toStdString(),
            (programDir + QStringLiteral("/start.html")).toStdString(),
            (QDir::homePath() + QStringLiteral("/rovanta.txt")).toStdString()};
}
