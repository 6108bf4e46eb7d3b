// SPDX-License-Identifier: GPL-3.0-or-later
#include "unattended/ExitStatusOrder.h"

#include "unattended/CommandLine.h"

namespace rovanta {
namespace {

// The table says what each status means; the order of the enum must agree.
static_assert(kExitStatusOrder[0] == kExitUsage && kExitStatusOrder[1] == kExitSignal &&
              kExitStatusOrder[2] == kExitTimeout && kExitStatusOrder[3] == kExitTourFile &&
              kExitStatusOrder[4] == kExitNoReport && kExitStatusOrder[5] == kExitStepFailed &&
              kExitStatusOrder[6] == kExitNoSteps && kExitStatusOrder[7] == kExitOutput &&
              kExitStatusOrder[8] == kExitChanged && kExitStatusOrder[9] == kExitFindings);

// Lower is more serious.
int rank(int status) {
    // kExitOk ranks after every table entry and after unknown statuses (size + 1, here 11), so a 0
    // loses to any other status.
    if (status == kExitOk) {
        return static_cast<int>(kExitStatusOrder.size()) + 1;
    }
    // Every status from kExitSignal up is looked up as kExitSignal, so 128+N ranks as a signal:
    // 137 becomes 128, rank 1.
    const int key = status >= kExitSignal ? kExitSignal : status;
    for (std::size_t i = 0; i < kExitStatusOrder.size(); ++i) {
        if (kExitStatusOrder[i] == key) {
            return static_cast<int>(i);
        }
    }
    // A status the table does not name ranks 10: below every named status, above 0.
    return static_cast<int>(kExitStatusOrder.size());
}

} // namespace

std::string statusInWords(int status) {
    switch (status) {
    case kExitOk:
        return "bestanden";
    case kExitFindings:
        return "Befunde der Prüfung";
    case kExitUsage:
        return "falscher Aufruf";
    case kExitTimeout:
        return "Zeitüberschreitung";
    case kExitTourFile:
        return "Tour-Datei fehlt";
    case kExitChanged:
        return "Bild verändert";
    case kExitOutput:
        return "Ausgabe nicht geschrieben";
    case kExitNoSteps:
        return "keine Schritte";
    case kExitStepFailed:
        return "Schritt fehlgeschlagen";
    case kExitNoReport:
        return "ohne Bericht beendet";
    default:
        // Only a status above kExitSignal names its signal: 143 gives "durch Signal 15 beendet".
        // Any other unlisted number, kExitSignal itself included, reads "Status N".
        return status > kExitSignal
                   ? "durch Signal " + std::to_string(status - kExitSignal) + " beendet"
                   : "Status " + std::to_string(status);
    }
}

int moreSerious(int a, int b) {
    // On equal rank a is kept. For example, moreSerious(0, 5) compares rank 11 with rank 8 and
    // returns 5.
    return rank(b) < rank(a) ? b : a;
}

} // namespace rovanta
