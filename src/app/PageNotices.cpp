// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/PageNotices.h"

#include "util/PathHelpers.h"

namespace rovanta::pagenotices {

std::string downloadSaved(const std::string& path) {
    return "Download gespeichert: " + path;
}

std::string downloadFailed(const std::string& path) {
    return "Download fehlgeschlagen: " + path;
}

// The address passes through addressWithoutPassword before it is shown, as in popupDropped below.
std::string downloadDropped(const std::string& url) {
    return "Download blockiert: " + addressWithoutPassword(url);
}

std::string popupDropped(const std::string& url) {
    return "Pop-up blockiert: " + addressWithoutPassword(url);
}

// With host "h:8080" and realm "r" the text reads Anmeldung abgebrochen: h:8080 ("r") verlangt
// Benutzername und Passwort. An empty realm drops the parenthesised part.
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

// The HTTP case is checked first, so its code is shown whatever error holds. For a non-HTTP load,
// code -3 gives nothing, and code -2 with an empty error gives "Seite nicht geladen (Fehler -2)".
std::optional<std::string> loadFailure(bool httpStatus, int code, const std::string& error) {
    constexpr int kAborted = -3; // net::ERR_ABORTED
    if (httpStatus) {
        return "HTTP-Status " + std::to_string(code);
    }
    if (code == kAborted) {
        return std::nullopt;
    }
    return "Seite nicht geladen (" + (error.empty() ? "Fehler " + std::to_string(code) : error) +
           ")";
}

} // namespace rovanta::pagenotices
