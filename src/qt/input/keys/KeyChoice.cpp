// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/input/keys/KeyChoice.h"

#include <bit>

namespace rovanta::keys {
namespace {

// Keysym values of the X11 protocol (keysymdef.h).
constexpr std::uint32_t kTab = 0xff09;
constexpr std::uint32_t kReturn = 0xff0d;
constexpr std::uint32_t kShiftL = 0xffe1;
constexpr std::uint32_t kControlL = 0xffe3;
constexpr std::uint32_t kKpMultiply = 0xffaa;
constexpr std::uint32_t kKpAdd = 0xffab;
constexpr std::uint32_t kKpSeparator = 0xffac;
constexpr std::uint32_t kKpSubtract = 0xffad;
constexpr std::uint32_t kKpDivide = 0xffaf;
constexpr std::uint32_t kComma = 0x002c;

} // namespace

// Only the bits the key's type looks at count: with relevant 0x1 and state 0x11, decisive is 0x1,
// so the extra 0x10 bit does not change the level. A decisive state that matches no listed mask
// gives level 0.
int levelFor(const KeyLevels& key, std::uint32_t state) {
    const std::uint32_t decisive = state & key.relevant;
    for (const auto& [mask, level] : key.masks) {
        if (mask == decisive) {
            return level;
        }
    }
    return 0;
}

std::optional<KeyChoice> chooseKey(const Keymap& map, std::uint32_t keysym,
                                   std::uint32_t lockedMods) {
    std::optional<KeyChoice> best;
    int bestCost = 0;
    const std::size_t n = map.modifierKeys.size();
    // Capped at 256 so that the shift cannot overflow; with eight or more holdable keys, only the
    // first eight are ever combined.
    const std::size_t subsets = n < 8 ? std::size_t{1} << n : 256;
    for (const KeyLevels& key : map.keys) {
        for (std::size_t level = 0; level < key.syms.size(); ++level) {
            if (key.syms[level] != keysym) {
                continue;
            }
            // Every combination of holdable modifier keys, fewest first wins.
            for (std::size_t subset = 0; subset < subsets; ++subset) {
                // Cost is the number of modifier keys held. Once a choice exists, only strictly
                // cheaper subsets are tried, so on a tie the earlier key in keycode order and the
                // lower subset number win.
                const int cost = std::popcount(subset);
                if (best && cost >= bestCost) {
                    continue;
                }
                // The locked modifiers are always part of the state, so a level counts only if it
                // is reached with them still set.
                std::uint32_t state = lockedMods;
                KeyChoice choice{key.keycode, {}};
                for (std::size_t m = 0; m < n; ++m) {
                    if ((subset >> m) & 1U) {
                        state |= map.modifierKeys[m].mask;
                        choice.modifierKeycodes.push_back(map.modifierKeys[m].keycode);
                    }
                }
                // Example: a key with syms {a, A} and the mask pair (Shift, 1). Subset 0 gives
                // level 0, so it does not produce A. The subset holding the Shift key gives level
                // 1, and the choice becomes {keycode, {Shift's keycode}} at cost 1.
                if (levelFor(key, state) == static_cast<int>(level)) {
                    best = std::move(choice);
                    bestCost = cost;
                }
            }
        }
    }
    return best;
}

std::vector<std::uint32_t> keysymsForVirtualKey(std::uint8_t vk) {
    if (vk >= '0' && vk <= '9') {
        return {static_cast<std::uint32_t>(vk)}; // the digit keysyms are the ASCII codes
    }
    if (vk >= 'A' && vk <= 'Z') {
        return {static_cast<std::uint32_t>(vk - 'A' + 'a')}; // Shift comes as its own key
    }
    switch (vk) {
    case 9:
        return {kTab};
    case 13:
        return {kReturn};
    case 16:
        return {kShiftL};
    case 17:
        return {kControlL};
    case 106:
        return {kKpMultiply};
    case 107:
        return {kKpAdd};
    case 109:
        return {kKpSubtract};
    // The keypad separator is tried first; the backend goes on to the comma keysym only when no
    // key produces the separator.
    case 110:
        return {kKpSeparator, kComma};
    case 111:
        return {kKpDivide};
    // Codes not listed give no keysyms, so the backend sends nothing for them.
    default:
        return {};
    }
}

} // namespace rovanta::keys
