// SPDX-License-Identifier: GPL-3.0-or-later
#include "unattended/CommandLineHelp.h"

#include <array>

namespace rovanta {
namespace {

// The single list of options. usageText, the manual page and the parser's check for known options
// all read it, so an option left out here is rejected as unknown. Each entry holds the name, the
// argument placeholder (empty for a flag), a summary for --help and the manual paragraph. A "\n"
// in the summary starts a continuation line under the text column. The order here is the order
// printed.
constexpr std::array kOptions = {
    OptionHelp{"--play", "", "die Tour-Datei gleich abspielen", "Die Tour-Datei gleich abspielen."},
    OptionHelp{"--headless", "", "ohne Bildschirm abspielen (schließt --unattended ein)",
               "Ohne Bildschirm abspielen: die Fenster liegen außerhalb jedes Bildschirms, "
               "Tasten und Klicks sind künstliche Ereignisse. Schließt --unattended ein."},
    OptionHelp{"--unattended", "",
               "unbeaufsichtigt: Meldungen auf die Standardausgabe,\n"
               "Antwort mit der sicheren Vorgabe, Ende mit der Tour",
               "Unbeaufsichtigt abspielen: jede Meldung wird mit ihrem Titel auf die "
               "Standardausgabe geschrieben und mit der sicheren Vorgabe beantwortet (OK; "
               "Abbrechen bei der Laufwerksfrage; Nein bei der Frage vor den Dateizugriffen "
               "einer Web-Tour). Das Programm endet mit der Tour."},
    OptionHelp{"--timeout", "SEKUNDEN",
               "Abbruch, wenn ein Schritt (Seite und Aktionstext) so lange\nnicht endet",
               "Die Tour mit Status 3 abbrechen, wenn ein Schritt (das Warten auf seine Seite "
               "und sein Aktionstext) nach so vielen Sekunden (1 bis 86400) nicht endet."},
    OptionHelp{"--report", "DATEI", "JUnit-Bericht mit einem Testfall je Schritt",
               "Einen JUnit-Bericht schreiben, einen Testfall je gespieltem Schritt, auch nach "
               "einer Zeitüberschreitung, ~Q oder einem Signal."},
    OptionHelp{"--guide", "ORDNER", "die Anleitung der Tour (ein Bild je Schritt) dorthin",
               "Die Anleitung der gespielten Tour (ein Bild je Schritt, index.html, alle.html, "
               "anleitung.md) in diesen Ordner schreiben; er wird als Ganzes ersetzt."},
    OptionHelp{"--screenshots", "ORDNER",
               "ein Bild je Schritt (schritt-001.png …) und eines bei\n"
               "Zeitüberschreitung; der Bericht nennt sie",
               "Ein Bild je Schritt (schritt-001.png …) und eines bei einer Zeitüberschreitung "
               "in diesen Ordner schreiben; der Bericht hängt sie an."},
    OptionHelp{"--baseline", "ORDNER",
               "Bilder der Schritte mit denen des letzten guten Laufs\n"
               "vergleichen (ORDNER/<Tour>); beim ersten Lauf anlegen",
               "Das Bild jedes Schritts mit dem desselben Schritts (Nummer und Eintrag) im "
               "Ordner ORDNER/<Tourname> vergleichen. Hat der Ordner noch keine Bilder der "
               "Tour, legt ein gut beendeter Lauf sie an; sonst bleibt er unverändert. Ein "
               "geänderter Schritt scheitert im Bericht mit \"Bild geändert: N Pixel\" und "
               "hat das alte Bild, das neue und ein Differenzbild angehängt (rot geändert, gelb "
               "Kantenglättung); neue und fehlende Schritte scheitern ebenso. Ohne --screenshots "
               "liegen die Bilder des Laufs in einem Ordner unter $TMPDIR (/tmp)."},
    OptionHelp{"--update-baseline", "", "die Bilder dieses Laufs werden die Vergleichsbilder",
               "Die Bilder dieses Laufs ersetzen die Vergleichsbilder der Tour in --baseline, "
               "wenn er nicht abgebrochen wurde; nichts wird verglichen."},
    OptionHelp{"--threshold", "ANTEIL",
               "Farbabstand (YIQ, 0 bis 1, Vorgabe 0.1), ab dem ein Pixel\n"
               "als geändert zählt",
               "Der Farbabstand (YIQ, als Anteil des größten, 0 bis 1, Vorgabe 0.1), ab dem ein "
               "Pixel als geändert zählt. Pixel an geglätteten Kanten zählen nie."},
    OptionHelp{"--max-diff-pixels", "ANZAHL",
               "so viele geänderte Pixel darf ein Schritt haben (Vorgabe 0)",
               "So viele geänderte Pixel darf ein Schritt haben, ohne als geändert zu gelten "
               "(Vorgabe 0)."},
    OptionHelp{"--mask", "SELEKTOR",
               "Elemente (CSS-Selektor) beim Vergleich auslassen;\n"
               "mehrfach möglich, das Bild bleibt unverändert",
               "Die Elemente, die der CSS-Selektor trifft (eine Uhr, ein wechselndes Banner), "
               "beim Vergleich auslassen; die Option kann mehrfach stehen. Die Bilder selbst "
               "bleiben unverändert."},
    OptionHelp{"--allow-local-files", "",
               "Dateizugriffe der Tour ohne Rückfrage erlauben, nur für\n"
               "diesen Lauf, auch im Fenster (nichts wird gemerkt)",
               "Die Dateizugriffe einer Tour (~L, ~S, ~D) ohne Rückfrage erlauben, nur für "
               "diesen Lauf, auch im Fenster; nichts wird gemerkt."},
    OptionHelp{"--jobs", "N",
               "so viele Touren zugleich abspielen, jede in einem eigenen\nProzess (Vorgabe 8; im "
               "Fenster nur 1)",
               "Mehrere Touren (Dateien oder Ordner mit *.txt-Touren, nach Namen) ohne "
               "Bildschirm so viele zugleich abspielen, jede in einem eigenen Prozess mit "
               "eigener Zwischenablage und eigenem Home-Ordner. Vorgabe 8. Im Fenster "
               "(--unattended ohne --headless) spielt eine Tour nach der anderen; mehr ist "
               "ein falscher Aufruf. --guide, --screenshots und --baseline geben jeder Tour "
               "einen Unterordner mit ihrem Namen; Downloads landen im Download-Ordner des "
               "Benutzers und stehen im Bericht."},
    OptionHelp{"--shard", "K/N",
               "nur Teil K von N der Touren abspielen (Vorgabe aus\nCI_NODE_INDEX/CI_NODE_TOTAL)",
               "Nur den Teil K von N der Touren abspielen: mit --durations nach den Zeiten "
               "eines früheren Berichts ausgewogen (die längste zuerst auf den am wenigsten "
               "belegten Teil), sonst reihum nach Namen. Ohne die Option gelten "
               "CI_NODE_INDEX (ab 1) und CI_NODE_TOTAL, wenn beide gesetzt sind."},
    OptionHelp{"--durations", "DATEI",
               "Bericht eines früheren Laufs, nach dessen Zeiten\n--shard teilt",
               "Ein Bericht (--report) eines früheren Laufs; --shard teilt die Touren nach "
               "seinen Zeiten. Fehlt die Datei, ist sie nicht lesbar oder kein Bericht, ist "
               "das ein falscher Aufruf (Status 2)."},
    OptionHelp{"--merge-reports", "AUSGABE", "die danach genannten Berichte zu einem zusammenfügen",
               "Die danach genannten Berichte (etwa der Teile von --shard) zu einem Bericht "
               "AUSGABE zusammenfügen, eine testsuite je Tour; spielt nichts."},
    OptionHelp{"--verbose", "", "auch die Meldungen der Browser-Engine ausgeben",
               "Auch die Meldungen der Browser-Engine und von Qt auf die Standardfehlerausgabe "
               "schreiben; ohne die Option stehen dort nur die eigenen Zeilen."},
    OptionHelp{"--check", "TOURDATEI", "prüfen, was der Player nicht wie geschrieben tut",
               "Die Tour prüfen, ohne sie abzuspielen: jeder Befund, den der Player nicht wie "
               "geschrieben ausführt, als Zeile \"Eintrag N: …\" (\"Tour: …\" für Kopf und "
               "Intervall); Status 1, wenn es einen gibt, sonst 0. Ein Ordner wird als die "
               "Folge seiner Touren geprüft (jeder Befund mit dem Namen seiner Tour davor; "
               "Status 7, wenn er keine hält). Eine Datei ohne lesbaren Kopf und ohne "
               "lesbares Intervall ist keine Tour (Status 4), wie beim Abspielen. Braucht "
               "keinen Bildschirm."},
    OptionHelp{"--strict", "", "was --check findet, lässt den Lauf scheitern (Status 1)",
               "Ein unbeaufsichtigter Lauf schreibt, was --check in der Tour findet, auf die "
               "Standardfehlerausgabe (\"Prüfung: Eintrag N: …\") und in den Bericht; mit "
               "--strict scheitert er daran mit Status 1, wenn sonst nichts scheiterte."},
    OptionHelp{"--help", "", "diese Hilfe", "Die Hilfe ausgeben."},
    OptionHelp{"--version", "", "die Version", "Die Version und die Lizenz ausgeben."},
};

// Statuses are stored as text so that "128+N" fits beside the plain numbers. As with the options,
// a summary's "\n" starts a new line in --help, while the manual page joins the lines into one
// paragraph. The order here is the order printed.
constexpr std::array kExitStatuses = {
    ExitStatusHelp{"0",
                   "Tour beendet (auch durch ~Q); --check: nichts gefunden;\n"
                   "mehrere Touren: jede gut beendet, sonst gilt der ernsteste\n"
                   "Status einer Tour (2, 128+N, 3, 4, 9, 8, 7, 6, 5, 1)",
                   "Die Tour ist beendet, auch durch ~Q; --check hat nichts gefunden. Mehrere "
                   "Touren: jede endete gut, sonst gilt der ernsteste Status einer Tour (2, "
                   "128+N, 3, 4, 9, 8, 7, 6, 5, 1); ein einzelner Lauf wählt in derselben "
                   "Reihenfolge."},
    ExitStatusHelp{"1", "--check hat etwas gefunden (unbeaufsichtigt mit --strict auch)",
                   "--check hat etwas gefunden; ein unbeaufsichtigter Lauf mit --strict endet "
                   "ebenso, wenn sonst nichts scheiterte."},
    ExitStatusHelp{"2", "falscher Aufruf", "Falscher Aufruf (unbekannte Option, fehlender Wert)."},
    ExitStatusHelp{"3", "Zeitüberschreitung (--timeout)",
                   "Zeitüberschreitung: ein Schritt endete nicht in der Zeit von --timeout."},
    ExitStatusHelp{"4", "Tour-Datei fehlt, ist nicht lesbar oder keine Tour",
                   "Die Tour-Datei fehlt, ist nicht lesbar oder ist keine Tour (weder Kopf noch "
                   "Intervall lesbar, etwa zufällige Bytes); gilt für --check und "
                   "unbeaufsichtigte Läufe, \"laden\" im Fenster liest jede Datei."},
    ExitStatusHelp{"5", "Tour beendet, aber Bilder von Schritten geändert (--baseline)",
                   "Die Tour ist beendet, aber das Bild mindestens eines Schritts weicht von "
                   "--baseline ab, oder ein Schritt ist neu oder fehlt; sonst ist nichts "
                   "gescheitert."},
    ExitStatusHelp{"6",
                   "Tour beendet, aber --report, --guide, --screenshots oder --baseline nicht "
                   "geschrieben",
                   "Die Tour ist beendet, aber eine verlangte Ausgabe (--report, --guide, "
                   "--screenshots, --baseline) konnte nicht geschrieben werden; der Bericht "
                   "nennt sie, wenn er geschrieben ist."},
    ExitStatusHelp{"7", "die Tour spielte keinen Schritt (nur der Kopf, ein Ordner ohne Tour)",
                   "Die Tour spielte keinen Schritt: die Datei hat nur Kopf und Intervall; "
                   "mehrere Touren oder --check: der Ordner hält keine Tour."},
    ExitStatusHelp{"8", "ein Schritt schlug fehl (Seite nicht geladen, Zugriff verweigert)",
                   "Ein Schritt schlug fehl: seine Seite wurde nicht geladen (Netzfehler, "
                   "HTTP-Status ab 400) oder sein Dateizugriff wurde verweigert; der Bericht "
                   "nennt den Grund."},
    ExitStatusHelp{"9", "mehrere Touren: der Prozess einer Tour endete ohne Bericht",
                   "Mehrere Touren: der Prozess einer Tour endete, bevor er berichten konnte "
                   "(etwa weil die Browser-Engine nicht startete); der Bericht nennt die Tour mit "
                   "diesem Status."},
    ExitStatusHelp{"128+N", "durch Signal N beendet",
                   "Durch das Signal N beendet; der Bericht ist geschrieben."},
};

// Text for a roff paragraph: backslashes and minus signs escaped, and a
// line that would start with a dot or quote kept from reading as a request.
std::string roff(const std::string& text) {
    // A backslash becomes "\e", which roff prints as a backslash. A minus becomes "\-", so option
    // names keep a real minus sign rather than a hyphen. Newlines turn into spaces, which makes
    // the whole text a single output line.
    std::string out;
    for (const char c : text) {
        if (c == '\\') {
            out += "\\e";
        } else if (c == '-') {
            out += "\\-";
        } else if (c == '\n') {
            out += ' ';
        } else {
            out += c;
        }
    }
    // Three dots read in every locale, the ellipsis character not.
    for (std::size_t at = out.find("…"); at != std::string::npos; at = out.find("…", at)) {
        out.replace(at, std::string("…").size(), "...");
    }
    // With the newlines gone, only the first character of the text can begin a roff request. "\&"
    // is a zero-width character put before a leading dot or quote.
    if (!out.empty() && (out.front() == '.' || out.front() == '\'')) {
        out.insert(0, "\\&");
    }
    return out;
}

std::string manualSections() {
    std::string out = ".SH OPTIONEN\n";
    for (const OptionHelp& o : kOptions) {
        const std::string argument = o.argument;
        // .B sets a flag's name in bold. .BI alternates bold and italic, so "--timeout" with
        // "SEKUNDEN" is written as .BI \-\-timeout " SEKUNDEN": the name is bold and the quoted
        // placeholder italic, and its leading space keeps the two apart.
        out += argument.empty() ? ".TP\n.B " + roff(o.name) + "\n"
                                : ".TP\n.BI " + roff(o.name) + " \" " + argument + "\"\n";
        out += roff(*o.manual != '\0' ? o.manual : o.summary) + "\n";
    }
    out += ".SH EXIT-STATUS\n";
    for (const ExitStatusHelp& e : kExitStatuses) {
        out += ".TP\n.B " + roff(e.status) + "\n";
        out += roff(*e.manual != '\0' ? e.manual : e.summary) + "\n";
    }
    return out;
}

} // namespace

// These spans refer to arrays with static storage, so they stay valid for the whole run; the
// parser's documented() and the help text both read them.
std::span<const OptionHelp> commandLineOptions() {
    return kOptions;
}

std::span<const ExitStatusHelp> exitStatuses() {
    return kExitStatuses;
}

// Lays out the --help text: the usage lines, then each option with its text starting at column 23,
// then the exit statuses with their texts after a 7-character column.
std::string usageText() {
    std::string out = "Aufruf: rovanta [OPTIONEN] [TOURDATEI|ORDNER …]\n"
                      "       rovanta --merge-reports AUSGABE BERICHT …\n"
                      "\n"
                      "Zeichnet Touren durch Webseiten auf und spielt sie ab.\n"
                      "\n";
    constexpr std::size_t kColumn = 23; // where the texts begin
    for (const OptionHelp& o : kOptions) {
        // The option's head is two blanks of indent, the name and, for an option with a value, its
        // placeholder.
        std::string head = std::string("  ") + o.name;
        if (*o.argument != '\0') {
            head += std::string(" ") + o.argument;
        }
        // "  --timeout SEKUNDEN" is 20 characters and gets 3 spaces to reach column 23. "
        // --max-diff-pixels ANZAHL" is 26, already past the column, and gets a single space so
        // name and text stay apart.
        head += head.size() < kColumn ? std::string(kColumn - head.size(), ' ') : " ";
        const std::string summary = o.summary;
        // Each piece before a "\n" is printed after head, and head then becomes 23 blanks, so
        // continuation lines line up under the first. The piece after the last "\n", or the whole
        // summary when it has none, is printed after the loop.
        std::size_t from = 0;
        for (std::size_t end = summary.find('\n'); end != std::string::npos;
             end = summary.find('\n', from)) {
            out += head + summary.substr(from, end - from) + "\n";
            head = std::string(kColumn, ' ');
            from = end + 1;
        }
        out += head + summary.substr(from) + "\n";
    }
    out += "\nExit-Status:\n";
    for (const ExitStatusHelp& e : kExitStatuses) {
        std::string status = std::string("  ") + e.status;
        // Pads the status to 7 characters, or adds one space when it is already that long. "  0"
        // gets 4 spaces, and "  128+N" gets one.
        status += std::string(status.size() < 7 ? 7 - status.size() : 1, ' ');
        // A summary of several lines continues under its first.
        std::string summary = e.summary;
        // Seven blanks go after each "\n". The next search starts inside the inserted blanks,
        // which hold no newline, so each break is indented only once.
        for (std::size_t at = summary.find('\n'); at != std::string::npos;
             at = summary.find('\n', at + 1)) {
            summary.insert(at + 1, std::string(7, ' '));
        }
        out += status + summary + "\n";
    }
    return out;
}

// Copies a man-page template line by line. A line that is exactly "@OPTIONS@" is replaced by the
// generated sections, and every "@VERSION@" in the other lines is replaced by version.
std::string manualPage(const std::string& templateText, const std::string& version) {
    std::string out;
    std::size_t from = 0;
    while (from < templateText.size()) {
        std::size_t end = templateText.find('\n', from);
        // A last line without a newline runs to the end of the text. Each copied line gets a "\n",
        // and a template ending in "\n" yields no extra empty line, because from then equals its
        // size. "a\n" gives "a\n", "a" also gives "a\n", and an empty template gives nothing.
        end = end == std::string::npos ? templateText.size() : end;
        std::string line = templateText.substr(from, end - from);
        from = end + 1;
        // The generated sections bring their own newlines, so the marker line adds none and skips
        // the version replacement.
        if (line == "@OPTIONS@") {
            out += manualSections();
            continue;
        }
        for (std::size_t at = line.find("@VERSION@"); at != std::string::npos;
             at = line.find("@VERSION@", at + version.size())) {
            line.replace(at, 9, version);
        }
        out += line + "\n";
    }
    return out;
}

} // namespace rovanta
