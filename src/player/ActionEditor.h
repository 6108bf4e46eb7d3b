// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "player/KeyRecorder.h"

#include <iterator>
#include <string>

namespace rovanta {

class MainForm;

// The buttons and the token list that append action tokens to the action
// editor box txtKeyPressed.
class ActionEditor {
public:
    // The buttons of the editor frame.
    enum class TokenButton {
        CmdBlA,     // "[" appends "["
        CmdBlE,     // "]" appends "]"
        CmdBlIn,    // "[Enf_BL]" appends "~V"
        CmdEnter,   // "[Enter]" appends "~E"
        CmdTab,     // "[TAB]" appends "~T"
        CmdField,   // "Flx" appends "~F1"
        CmdClearTxt // "C" empties the box
    };

    // The items of the drop-down list cmdStz, in order.
    static constexpr const char* kListItems[] = {
        "-", "^A", "^C", "^V", "Load:", "Save:", "LDir:", "GoTo:", "Quit!"};
    // The tooltip of each list item: the token it appends and what it does.
    static constexpr const char* kListHints[] = {
        "fügt nichts an",
        "~A: Strg+A, markiert alles (0,5 s Pause)",
        "~C: leert die Zwischenablage und kopiert mit Strg+C (0,5 s Pause)",
        "~V: Strg+V, fügt die Zwischenablage ein",
        "~L:(datei): lädt die Textdatei in die Zwischenablage; % ist die Datei der Schleife",
        "~S:(datei|n): speichert den Wert von Feld n in die Datei (0,5 s Pause)",
        "~D:(ordner|muster): listet die passenden Dateien eines Ordners für die Schleife",
        "~G:n: Schleife: solange Dateien übrig sind, weiter bei Eintrag n",
        "~Q: beendet das Programm nach 1 s"};
    static_assert(std::size(kListHints) == std::size(kListItems));

    // The tooltip of a token button: the token it appends and what it does.
    static constexpr const char* hintOf(TokenButton button) {
        switch (button) {
        case TokenButton::CmdBlA:
            return "[: beginnt einen Text für die Zwischenablage, etwa [Hallo Welt]~V";
        case TokenButton::CmdBlE:
            return "]: beendet den Text für die Zwischenablage";
        case TokenButton::CmdBlIn:
            return "~V: Strg+V, fügt die Zwischenablage ein";
        case TokenButton::CmdEnter:
            return "~E: Eingabetaste";
        case TokenButton::CmdTab:
            return "~T: Tabulator, zum nächsten Feld";
        case TokenButton::CmdField:
            return "~F1: schreibt die Zwischenablage in Feld 1 des ersten Formulars (Ziffer 0–9)";
        case TokenButton::CmdClearTxt:
            return "leert den Aktionstext";
        }
        return "";
    }

    explicit ActionEditor(MainForm& form);

    // A click of one of the token buttons.
    void press(TokenButton button);
    // A choice in the drop-down list; the item stays shown.
    void choose(const std::string& item);
    // The token a list item appends (empty for "-" and unknown items).
    static std::string tokenOf(const std::string& item);
    // A key the author pressed in the page; recorded into the box while
    // "Tasten aufnehmen" is ticked.
    void recordKey(KeyRecorder::Key key, const std::string& text = {});
    // The note on the last key that could not be recorded; empty when none.
    const std::string& recordingNote() const;

private:
    void append(const std::string& token);

    MainForm& m_form;
    KeyRecorder m_recorder;
    bool m_recording = false; // the recorder holds the box's text
    std::string m_recorded;   // the box's text as the recorder last wrote it
    std::string m_noNote;
};

} // namespace rovanta
