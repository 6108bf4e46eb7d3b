// SPDX-License-Identifier: GPL-3.0-or-later
#include "suite/SuiteStatus.h"

#include "unattended/CommandLine.h"

#include <array>

namespace rovanta {
namespace {

// Lower is more serious; statuses not named come before 0 only.
int rank(int status) {
    // A status's rank is its index in this list, so lower means more serious.
    constexpr std::array<int, 9> kOrder = {kExitUsage,    kExitSignal, kExitTimeout,
                                           kExitTourFile, 5,           kExitStepFailed,
                                           kExitNoSteps,  kExitOutput, kExitFindings};
    // Status 0 ranks above the unnamed statuses at 50, so any non-zero status beats it.
    if (status == kExitOk) {
        return 100;
    }
    // Every status at or above kExitSignal takes the signal's rank, so all signals rank alike.
    const int key = status >= kExitSignal ? kExitSignal : status;
    for (std::size_t i = 0; i < kOrder.size(); ++i) {
        if (kOrder[i] == key) {
            return static_cast<int>(i);
        }
    }
    return 50;
}

} // namespace

std::string statusInWords(int status) {
    switch (status) {
    case kExitOk:
        return "bestanden";
    case kExitUsage:
        return "falscher Aufruf";
    case kExitTimeout:
        return "Zeitüberschreitung";
    case kExitTourFile:
        return "Tour-Datei fehlt";
    case 5:
        return "Bild verändert";
    case kExitOutput:
        return "Ausgabe nicht geschrieben";
    case kExitNoSteps:
        return "keine Schritte";
    case kExitStepFailed:
        return "Schritt fehlgeschlagen";
    default:
        // Above kExitSignal, the difference is the signal number: kExitSignal + 9 reads "durch
        // Signal 9 beendet".
        return status > kExitSignal
                   ? "durch Signal " + std::to_string(status - kExitSignal) + " beendet"
                   : "Status " + std::to_string(status);
    }
}

int moreSerious(int a, int b) {
    // The test is strict, so on equal rank, two different signals for example, a is kept.
    return rank(b) < rank(a) ? b : a;
}

} // namespace rovanta
