// SPDX-License-Identifier: GPL-3.0-or-later
#include "player/SecretText.h"

#include "player/ActionReader.h"
#include "util/Cp1252.h"

#include <algorithm>
#include <utility>

namespace rovanta {
namespace {

// A stretch of the keys (Windows-1252 positions) that reveals a secret.
using Stretch = std::pair<std::size_t, std::size_t>; // first, one past the last

// The stretches of the keys (Windows-1252) whose typed or bracketed text
// reveals a secret, in order.
std::vector<Stretch> secretStretches(const std::string& keys,
                                     const std::vector<std::string>& secrets) {
    std::vector<Stretch> found;
    const auto check = [&](std::size_t first, std::size_t end) {
        if (end > first && revealsSecret(cp1252ToUtf8(keys.substr(first, end - first)), secrets)) {
            found.emplace_back(first, end);
        }
    };
    std::size_t typed = std::string::npos; // where the run of typed characters began
    std::size_t typedEnd = 0;
    std::size_t opened = std::string::npos; // where the last bracketed text began
    ActionReader reader(keys);
    while (const std::optional<ActionStep> step = reader.next()) {
        if (step->kind == ActionStep::Kind::Key) {
            typed = typed == std::string::npos ? step->pos : typed;
            typedEnd = step->pos + 1;
            continue;
        }
        if (typed != std::string::npos) {
            check(typed, typedEnd);
            typed = std::string::npos;
        }
        if (step->kind == ActionStep::Kind::Open) {
            opened = step->pos + 1;
        } else if (step->kind == ActionStep::Kind::Close && opened != std::string::npos) {
            check(opened, step->pos);
            opened = std::string::npos;
        }
    }
    if (typed != std::string::npos) {
        check(typed, typedEnd);
    }
    return found;
}

} // namespace

bool revealsSecret(const std::string& text, const std::vector<std::string>& secrets) {
    return !text.empty() &&
           std::any_of(secrets.begin(), secrets.end(), [&text](const std::string& secret) {
               return !secret.empty() && (secret.find(text) != std::string::npos ||
                                          text.find(secret) != std::string::npos);
           });
}

std::string maskedPositionEntry(const std::string& entry, const std::vector<std::string>& secrets) {
    // The keys follow the second ";"; the point before them is no text.
    const std::size_t first = entry.find(';');
    const std::size_t second = first == std::string::npos ? first : entry.find(';', first + 1);
    if (second == std::string::npos || secrets.empty()) {
        return entry;
    }
    std::string keys = utf8ToCp1252(entry.substr(second + 1));
    const std::vector<Stretch> stretches = secretStretches(keys, secrets);
    if (stretches.empty()) {
        return entry;
    }
    const std::string mark = utf8ToCp1252(kSecretMark);
    for (auto it = stretches.rbegin(); it != stretches.rend(); ++it) {
        keys.replace(it->first, it->second - it->first, mark);
    }
    return entry.substr(0, second + 1) + cp1252ToUtf8(keys);
}

} // namespace rovanta
