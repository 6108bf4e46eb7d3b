// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Camera.h"

#include <string>
#include <vector>

namespace rovanta {

// What an action text does, in words for a guide: "tippt abc · Tab · fügt
// „hello world“ ein · speichert Feld 0 in f0.txt". Read by the player's own
// step reader, so the words say what the player does. Typed, pasted and
// field text that reveals one of secrets (what reached the pages' password
// fields) reads "••••".
std::string actionInWords(const std::string& utf8Text,
                          const std::vector<std::string>& secrets = {});

// What a person does in the step, naming what the page names: "Klicken Sie
// auf „Senden“.", "Tippen Sie „anna“ in das Feld „Name“." (the keys typed
// before any other token, "••••" when they reveal one of secrets).
// clicks: the step clicks at its point. Empty when there is nothing to say.
std::string stepInstruction(const PageNames& names, bool clicks, const std::string& utf8Text,
                            const std::vector<std::string>& secrets = {});

// Whether the action text types or pastes anything into the page (then the
// guide shows a second picture after it).
bool actionChangesPage(const std::string& utf8Text);

} // namespace rovanta
