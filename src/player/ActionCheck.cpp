// SPDX-License-Identifier: GPL-3.0-or-later
#include "player/ActionCheck.h"

#include "player/ActionReader.h"
#include "player/TourPlayer.h"
#include "tour/PositionEntry.h"
#include "tour/TourFileFormat.h"
#include "util/Cp1252.h"
#include "util/SlotTable.h"

namespace rovanta {
namespace {

using Kind = ActionStep::Kind;

// The token as the author wrote it, for the texts: "~F", "~L" …
std::string token(const ActionStep& step) {
    // The letter after "~" is wrapped in the German quotation marks the findings use, so a step
    // whose ch is 'F' yields „~F“.
    return std::string("„~") + step.ch + "“";
}

// How a token is written in full, for the texts.
std::string example(Kind kind) {
    // Takes the written form of the first actionTokens() entry of this kind; findings quote it as
    // the correct spelling.
    for (const ActionToken& known : actionTokens()) {
        if (known.kind == kind) {
            return known.written;
        }
    }
    // A kind without an entry gets an empty text. Key, Unknown and Dangling steps return in
    // checkStep before any example is used.
    return {};
}

// The tokens the reader knows, for the text on an unknown one: "~E ~T …".
std::string knownTokens() {
    std::string list;
    for (const ActionToken& known : actionTokens()) {
        // Only the first letter gets a bare "~"; every later one gets " ~", so the list has no
        // leading space.
        list += (list.empty() ? "~" : " ~") + std::string(1, known.letter);
    }
    return list;
}

// Findings of one step; listed tells whether a folder was listed so far.
void checkStep(const ActionStep& s, const EntryContext& context, bool& listed,
               std::vector<ActionFinding>& out) {
    // s.pos counts from 0 in the converted text, but findings count from 1: a step at index 4 is
    // reported as character 5.
    const auto add = [&out, &s](std::string text) { out.push_back({s.pos + 1, std::move(text)}); };
    const std::string written = example(s.kind);
    switch (s.kind) {
    case Kind::Key:
        // The character is a Windows-1252 code, so it is converted back to UTF-8 for the text. A
        // space or "ä", for example, fails typedByKey and gets the [Text]~V advice.
        if (!typedByKey(s.ch)) {
            add("„" + cp1252ToUtf8(std::string(1, s.ch)) +
                "“ wird nicht getippt; Text mit Leerzeichen, Satzzeichen oder Umlauten als "
                "[Text]~V einfügen");
        }
        return;
    case Kind::Unknown:
        add(token(s) + " ist kein Befehl; bekannt sind " + knownTokens());
        return;
    case Kind::Dangling:
        add("„~“ am Ende bewirkt nichts");
        return;
    case Kind::List:
        // listed is the caller's flag, so a "~D" here counts for every later step of the text.
        listed = true;
        break;
    default:
        break;
    }
    // Only the first failing shape check is reported for a step, in this order: a missing ":(" or
    // ":", an unclosed name, a missing digit, then a missing ")" after the digit.
    if (!s.wellFormed) {
        add("nach " + token(s) + " fehlt „:(“ oder „:“; so geht es: " + written);
    } else if (!s.closed) {
        // A Save's name ends at "|" because the field digit follows it; the names of the other
        // kinds end at ")".
        add(token(s) + " ohne " + (s.kind == Kind::Save ? "„|“" : "„)“") +
            ": der Rest des Textes wird zum Namen; so geht es: " + written);
    } else if ((s.kind == Kind::Field || s.kind == Kind::Save || s.kind == Kind::GoTo) &&
               s.digit < 0) {
        add(token(s) + " braucht eine Ziffer; so geht es: " + written);
    } else if (!s.tail) {
        add("nach der Ziffer von " + token(s) +
            " fehlt „)“: das Zeichen danach wird übersprungen; so geht es: " + written);
    }
    // "%" stands for the listed file: a Load of exactly "%", or a Save whose name begins with "%".
    // Both need a "~D" earlier in this text or in an earlier entry.
    const bool namesListed = (s.kind == Kind::Load && s.text == "%") ||
                             (s.kind == Kind::Save && !s.text.empty() && s.text[0] == '%');
    if (namesListed && !listed) {
        add("„%“ nennt eine Datei der Liste, aber davor liest kein ~D einen Ordner");
    }
    // Targets are 1-based entry numbers. With 10 entries, "~G:11" is reported; a count of 0 skips
    // this check.
    if (s.kind == Kind::GoTo && s.digit > context.tourEntries && context.tourEntries > 0) {
        add("~G:" + std::to_string(s.digit) + " springt hinter das Ende der Tour (" +
            std::to_string(context.tourEntries) + " Einträge)");
    }
}

} // namespace

// Stops at the first List step. checkTour uses it to carry the listed-folder state into later
// entries.
bool listsFolder(const std::string& utf8Text) {
    ActionReader reader(utf8ToCp1252(utf8Text));
    while (const std::optional<ActionStep> step = reader.next()) {
        if (step->kind == Kind::List) {
            return true;
        }
    }
    return false;
}

std::vector<std::string> fileTokenNames(const std::string& utf8Text) {
    std::vector<std::string> names;
    ActionReader reader(utf8ToCp1252(utf8Text));
    while (const std::optional<ActionStep> step = reader.next()) {
        const std::string name = cp1252ToUtf8(step->text);
        // Compared after conversion to UTF-8, so the "%" test works on the text as shown.
        const bool listed = !name.empty() && name[0] == '%'; // beside the listed file
        const std::string note = listed ? " (zur Datei der Liste)" : "";
        if (step->kind == Kind::Load) {
            names.push_back("lesen: " + name + note);
        } else if (step->kind == Kind::Save) {
            names.push_back("schreiben: " + name + note);
        } else if (step->kind == Kind::List) {
            // A folder is shown together with its file pattern in parentheses.
            names.push_back("Ordner: " + name + " (" + cp1252ToUtf8(step->pattern) + ")");
        }
    }
    return names;
}

// These are Windows-1252 bytes. Anything outside letters, digits and "-,/+*" is not typed; that
// includes the space and any byte at or above 128.
bool typedByKey(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == ',' || c == '/' || c == '+' || c == '*';
}

std::vector<ActionFinding> checkActionText(const std::string& utf8Text,
                                           const EntryContext& context) {
    std::vector<ActionFinding> findings;
    ActionReader reader(utf8ToCp1252(utf8Text));
    // Starts from context.folderListed, so a listing made in an earlier entry counts here.
    bool listed = context.folderListed;
    // A second "[" before a "]" only moves this, so an unclosed bracket is reported at the last
    // "[".
    std::size_t open = 0; // where the last "[" stands, 1-based
    bool inBrackets = false;
    while (const std::optional<ActionStep> step = reader.next()) {
        if (step->kind == Kind::Open) {
            open = step->pos + 1;
            inBrackets = true;
        } else if (step->kind == Kind::Close) {
            if (!inBrackets) {
                // A stray "]" gets this finding and is still passed on to checkStep.
                findings.push_back({step->pos + 1, "„]“ ohne „[“ wird nicht getippt"});
            }
            inBrackets = false;
        }
        checkStep(*step, context, listed, findings);
    }
    // Only the end of the text shows that a "[" never closed.
    if (inBrackets) {
        findings.push_back({open, "„[“ ohne „]“: der Text danach kommt nie in die Zwischenablage"});
    }
    return findings;
}

std::vector<TourFinding> checkTour(const std::vector<std::string>& head,
                                   const TourColumns& columns) {
    std::vector<TourFinding> findings;
    // A missing head line is read as empty text, so it yields a finding instead of failing.
    // Findings of the head carry position 0.
    const TourHeader header = parseTourHeader(head.empty() ? std::string() : head[0]);
    if (!header.width || !header.height) {
        findings.push_back(
            {0, "die Kopfzeile „" + (head.empty() ? std::string() : head[0]) +
                    "“ ist nicht lesbar; so geht es: Breite/Höhe, etwa 19200/15000"});
    }
    const std::string interval = head.size() > 1 ? head[1] : std::string();
    if (!intervalFromText(interval)) {
        findings.push_back({0, "das Intervall „" + interval +
                                   "“ wird abgelehnt; erlaubt sind ganze Sekunden bis 32"});
    }
    const auto& positions = columns[static_cast<std::size_t>(TourList::Positions)];
    const int count = static_cast<int>(positions.size());
    bool listed = false;
    for (int i = 0; i < count; ++i) {
        // Entries from index kLastSlot on are never played. They get one finding together, and
        // checking stops there.
        if (i == kLastSlot) {
            findings.push_back({i + 1, "Einträge ab " + std::to_string(kLastSlot + 1) +
                                           " werden nie gespielt (die Tour hat " +
                                           std::to_string(count) + ")"});
            break;
        }
        const std::string keys = readPositionEntry(positions[static_cast<std::size_t>(i)]).keys;
        // Each entry gets the listing state of the entries before it and the entry count for the
        // "~G" range. Its findings are prefixed with their character positions.
        for (const ActionFinding& f : checkActionText(keys, {listed, count})) {
            findings.push_back({i + 1, "Zeichen " + std::to_string(f.pos) + ": " + f.text});
        }
        // Updated only after the check, so an entry's own "~D" is tracked inside checkStep and
        // counts here for later entries.
        listed = listed || listsFolder(keys);
    }
    return findings;
}

} // namespace rovanta
