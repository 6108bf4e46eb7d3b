// SPDX-License-Identifier: GPL-3.0-or-later
#include "suite/SuitePlan.h"

#include "suite/SuiteReport.h"

#include <algorithm>
#include <filesystem>
#include <numeric>
#include <set>

namespace rovanta {
namespace {

namespace fs = std::filesystem;

// The "*.txt" files of folder, by name.
std::vector<std::string> toursInFolder(const std::string& folder) {
    std::vector<std::string> found;
    std::error_code error;
    // An unreadable folder, or an error partway through the listing, ends the loop with what was
    // found so far.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code ignored;
        // The extension must be exactly ".txt" (".TXT" is not taken). A failed status check counts
        // as not a regular file.
        if (it->path().extension() == ".txt" && it->is_regular_file(ignored)) {
            found.push_back(it->path().string());
        }
    }
    // Sorted by full path, so the order does not depend on the directory's listing order.
    std::sort(found.begin(), found.end());
    return found;
}

} // namespace

std::vector<SuiteTour> collectTours(const std::vector<std::string>& args) {
    std::vector<std::string> paths;
    for (const std::string& arg : args) {
        std::error_code ignored;
        // Folders expand to their tours. Any other argument is kept as given, even if it does not
        // exist.
        if (fs::is_directory(arg, ignored)) {
            const std::vector<std::string> inFolder = toursInFolder(arg);
            paths.insert(paths.end(), inFolder.begin(), inFolder.end());
        } else {
            paths.push_back(arg);
        }
    }
    std::vector<SuiteTour> tours;
    std::set<std::string> taken;
    for (const std::string& path : paths) {
        std::string stem = fs::path(path).stem().string();
        // A path with an empty stem, such as one ending in a separator, is named "tour".
        stem = stem.empty() ? "tour" : stem;
        std::string name = stem;
        // Names stay unique. The first keeps its stem and later ones get -2, -3 and so on. For
        // example, a/login.txt and b/login.txt give login and login-2, and a third path named
        // login-2.txt then becomes login-2-2.
        for (int n = 2; !taken.insert(name).second; ++n) {
            name = stem + "-" + std::to_string(n);
        }
        tours.push_back({path, name});
    }
    return tours;
}

std::vector<SuiteTour> shardOf(const std::vector<SuiteTour>& tours, int k, int n,
                               const std::map<std::string, double>& durations) {
    // The shares run from 0 to n - 1, while k counts from 1.
    std::vector<int> share(tours.size());
    if (durations.empty()) {
        for (std::size_t i = 0; i < tours.size(); ++i) {
            // Round robin: 5 tours over n = 2 get shares 0, 1, 0, 1, 0.
            share[i] = static_cast<int>(i % static_cast<std::size_t>(n));
        }
    } else {
        const double known =
            std::accumulate(durations.begin(), durations.end(), 0.0,
                            [](double sum, const auto& d) { return sum + d.second; });
        // Tours the report does not name get the mean of every duration in it, including those of
        // tours outside this suite.
        const double mean = known / static_cast<double>(durations.size());
        std::vector<double> time(tours.size());
        for (std::size_t i = 0; i < tours.size(); ++i) {
            const auto found = durations.find(tours[i].name);
            time[i] = found != durations.end() ? found->second : mean;
        }
        std::vector<std::size_t> order(tours.size());
        std::iota(order.begin(), order.end(), 0);
        // Longest first; equal times in the suite's order, so every machine
        // deals the same shares.
        std::stable_sort(order.begin(), order.end(),
                         [&time](std::size_t a, std::size_t b) { return time[a] > time[b]; });
        std::vector<double> load(static_cast<std::size_t>(n), 0.0);
        for (const std::size_t i : order) {
            // Each tour goes to the least-loaded share, the lowest index on a tie. Times 5, 4, 3,
            // 3 over two shares: 5 to share 0, 4 to share 1, 3 to share 1 (load 4 against 5), then
            // 3 to share 0 (load 5 against 7).
            const auto least = std::min_element(load.begin(), load.end());
            *least += time[i];
            share[i] = static_cast<int>(least - load.begin());
        }
    }
    std::vector<SuiteTour> mine;
    for (std::size_t i = 0; i < tours.size(); ++i) {
        if (share[i] == k - 1) {
            mine.push_back(tours[i]);
        }
    }
    return mine;
}

std::string toursInWords(std::size_t count) {
    return count == 0   ? std::string("keine Tour")
           : count == 1 ? std::string("1 Tour")
                        : std::to_string(count) + " Touren";
}

std::string stepsInWords(int count) {
    return std::to_string(count) + (count == 1 ? " Schritt" : " Schritte");
}

std::map<std::string, double> reportDurations(const std::string& xml) {
    std::map<std::string, double> durations;
    for (const std::string& suite : testsuiteElements(xml)) {
        // Reads attributes from the opening tag only, not from the testcases nested inside.
        const std::string head = suite.substr(0, suite.find('>'));
        const std::string time = attribute(head, "time");
        char* end = nullptr;
        const double seconds = std::strtod(time.c_str(), &end);
        // Only a whole, non-negative number is taken. An empty or partly numeric time, or a
        // negative one, leaves the suite out, and a later suite of the same name overwrites an
        // earlier one.
        if (!time.empty() && end != nullptr && *end == '\0' && seconds >= 0) {
            durations[xmlUnescape(attribute(head, "name"))] = seconds;
        }
    }
    return durations;
}

} // namespace rovanta
