// SPDX-License-Identifier: GPL-3.0-or-later
#include "guide/ActionWords.h"

#include "player/ActionReader.h"
#include "player/SecretText.h"
#include "util/Cp1252.h"

#include <utility>

namespace rovanta {
namespace {

// The words joined with the guide's separator.
std::string joined(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words) {
        text += (text.empty() ? "" : " · ") + word;
    }
    return text;
}

// The text as the guide shows it: kSecretMark when it reveals a secret.
std::string shownText(const std::string& text, const std::vector<std::string>& secrets) {
    return revealsSecret(text, secrets) ? std::string(kSecretMark) : text;
}

// The words of a token without arguments; empty for any other step.
std::string fixedWords(ActionStep::Kind kind) {
    switch (kind) {
    case ActionStep::Kind::Tab:
        return "Tab";
    case ActionStep::Kind::Enter:
        return "Enter";
    case ActionStep::Kind::SelectAll:
        return "markiert alles";
    case ActionStep::Kind::Copy:
        return "kopiert";
    case ActionStep::Kind::Quit:
        return "beendet das Programm";
    default:
        return {};
    }
}

// The words of a token with arguments or one that uses the clipboard, whose
// content it follows ("]" and "~L" put text there; a bracketed text that
// reveals a secret reads kSecretMark); empty when the step says nothing.
std::string argumentWords(const ActionStep& step, std::string& clipboard,
                          const std::vector<std::string>& secrets) {
    const std::string text = cp1252ToUtf8(step.text);
    const std::string digit = step.digit < 0 ? "?" : std::to_string(step.digit);
    const std::string pasted = clipboard.empty() ? "die Zwischenablage" : clipboard;
    switch (step.kind) {
    case ActionStep::Kind::Close:
        clipboard = "„" + shownText(text, secrets) + "“";
        return {};
    case ActionStep::Kind::Paste:
        return "fügt " + pasted + " ein";
    case ActionStep::Kind::Field:
        return "setzt Feld " + digit + " auf " + pasted;
    case ActionStep::Kind::Load:
        clipboard = "den Inhalt von " + text;
        return "lädt " + text;
    case ActionStep::Kind::Save:
        return "speichert Feld " + digit + " in " + text;
    case ActionStep::Kind::List:
        return "listet " + step.pattern + " in " + text;
    case ActionStep::Kind::GoTo:
        return "weiter bei Eintrag " + digit + " für die nächste Datei";
    default:
        return fixedWords(step.kind);
    }
}

} // namespace

std::string actionInWords(const std::string& utf8Text, const std::vector<std::string>& secrets) {
    std::vector<std::string> words;
    std::string typed; // the run of keys typed so far, in UTF-8
    const auto endRun = [&] {
        if (!typed.empty()) {
            words.push_back("tippt " + shownText(typed, secrets));
            typed.clear();
        }
    };
    std::string clipboard; // what the last "]" or "~L" put on the clipboard
    ActionReader reader(utf8ToCp1252(utf8Text));
    while (const std::optional<ActionStep> step = reader.next()) {
        if (step->kind == ActionStep::Kind::Key) {
            typed += cp1252ToUtf8(std::string(1, step->ch));
            continue;
        }
        endRun();
        std::string said = argumentWords(*step, clipboard, secrets);
        if (!said.empty()) {
            words.push_back(std::move(said));
        }
    }
    endRun();
    return joined(words);
}

std::string stepInstruction(const PageNames& names, bool clicks, const std::string& utf8Text,
                            const std::vector<std::string>& secrets) {
    std::string text;
    if (clicks) {
        text = names.clicked.empty() ? "Klicken Sie auf die markierte Stelle."
               : names.clickedField  ? "Klicken Sie in das Feld „" + names.clicked + "“."
                                     : "Klicken Sie auf „" + names.clicked + "“.";
    }
    std::string typed; // the keys typed before any other token
    ActionReader reader(utf8ToCp1252(utf8Text));
    for (std::optional<ActionStep> step = reader.next();
         step && step->kind == ActionStep::Kind::Key; step = reader.next()) {
        typed += cp1252ToUtf8(std::string(1, step->ch));
    }
    if (typed.empty()) {
        return text;
    }
    const std::string field =
        clicks ? (names.clickedField ? names.clicked : std::string()) : names.focused;
    text += (text.empty() ? "" : " ") + std::string("Tippen Sie „") + shownText(typed, secrets) +
            "“" + (field.empty() ? std::string(".") : " in das Feld „" + field + "“.");
    return text;
}

bool actionChangesPage(const std::string& utf8Text) {
    ActionReader reader(utf8ToCp1252(utf8Text));
    while (const std::optional<ActionStep> step = reader.next()) {
        switch (step->kind) {
        case ActionStep::Kind::Key:
        case ActionStep::Kind::Tab:
        case ActionStep::Kind::Enter:
        case ActionStep::Kind::Paste:
        case ActionStep::Kind::Field:
            return true;
        default:
            break;
        }
    }
    return false;
}

} // namespace rovanta
