// SPDX-License-Identifier: GPL-3.0-or-later
// Compares two PNG pictures as a run compares a step with its baseline (both
// decoded at once, then counted) and prints the changed pixels and the time
// taken, decoding included and the comparison alone (best of the runs asked
// for).
// Usage: picture_compare OLD.png NEW.png [THRESHOLD] [RUNS]
#include "qt/pictures/QtPictureFiles.h"
#include "visual/PictureComparison.h"

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

double msSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "Usage: picture_compare OLD.png NEW.png [THRESHOLD] [RUNS]\n");
        return 2;
    }
    const double threshold = argc > 3 ? std::atof(argv[3]) : 0.1;
    const int runs = argc > 4 ? std::max(1, std::atoi(argv[4])) : 5;
    QtPictureFiles files;
    double whole = 1e9, alone = 1e9;
    rovanta::Comparison result;
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        const auto [old, fresh] = files.readPair(argv[1], argv[2]);
        if (!old || !fresh) {
            std::fprintf(stderr, "picture_compare: cannot read the pictures\n");
            return 1;
        }
        const auto compared = std::chrono::steady_clock::now();
        result = rovanta::comparePictures(*old, *fresh, threshold, false);
        alone = std::min(alone, msSince(compared));
        whole = std::min(whole, msSince(start));
    }
    std::printf("%lld changed, %lld anti-aliased; %.2f ms with decoding, %.2f ms comparing\n",
                static_cast<long long>(result.changed), static_cast<long long>(result.antialiased),
                whole, alone);
    return 0;
}
