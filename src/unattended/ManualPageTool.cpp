// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the manual page from its template and the command line's option
// table, so --help and the manual page always name the same options.
// Usage: rovanta_manpage TEMPLATE OUTPUT VERSION
#include "unattended/CommandLineHelp.h"
#include "util/TextFile.h"

#include <iostream>

int main(int argc, char* argv[]) {
    if (argc != 4) {
        std::cerr << "usage: rovanta_manpage TEMPLATE OUTPUT VERSION\n";
        return 2;
    }
    const auto text = rovanta::readFileBytes(argv[1]);
    if (!text) {
        std::cerr << "rovanta_manpage: cannot read " << argv[1] << "\n";
        return 1;
    }
    if (!rovanta::writeFileAtomic(argv[2], rovanta::manualPage(*text, argv[3]))) {
        std::cerr << "rovanta_manpage: cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
