// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/PageNotices.h"

namespace rovanta::pagenotices {

std::string downloadSaved(const std::string& path) {
    return "Download gespeichert: " + path;
}

std::string downloadFailed(const std::string& path) {
    return "Download fehlgeschlagen: " + path;
}

std::string downloadDropped(const std::string& url) {
    return "Download blockiert: " + url;
}

std::string popupDropped(const std::string& url) {
    return "Pop-up blockiert: " + url;
}

std::string loginCancelled(const std::string& host, const std::string& realm) {
    std::string text = "Anmeldung abgebrochen: " + host;
    if (!realm.empty()) {
        text += " (\"" + realm + "\")";
    }
    return text + " verlangt Benutzername und Passwort";
}

std::string chooserCancelled() {
    return "Dateiauswahl abgebrochen: keine Datei gewählt";
}

std::string chooserRefused() {
    return "Dateiauswahl abgebrochen: lokale Dateien nicht zugelassen";
}

} // namespace rovanta::pagenotices
