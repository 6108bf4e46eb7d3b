// SPDX-License-Identifier: GPL-3.0-or-later
#include "guide/GuideWriter.h"

#include "generators/HtmlText.h"
#include "guide/GuideComparison.h"
#include "util/FolderSwap.h"
#include "util/TextFile.h"

#include <cstdio>
#include <filesystem>
#include <stdlib.h>
#include <system_error>

namespace fs = std::filesystem;

namespace rovanta {
namespace {

// The style is inlined in every page so each HTML file shows on its own; for print a step stays on
// one page and the navigation is hidden.
const char* const kStyle =
    "<style>body{font-family:'DejaVu Sans',Arial,sans-serif;margin:0;color:#1d2733;"
    "background:#f3f5f8}header{background:#1f4e79;color:#fff;padding:16px 32px}"
    "header h1{margin:0;font-size:24px}main{padding:16px 32px}nav{margin:12px 0}"
    "nav a,nav span{margin:0 4px}img{max-width:100%;border:1px solid #d5dbe3}"
    ".step{background:#fff;border:1px solid #d5dbe3;border-radius:6px;padding:12px 18px;"
    "margin-bottom:16px}.thumbs{display:flex;flex-wrap:wrap;gap:16px;list-style:none;"
    "padding:0}.thumbs li{width:260px}.thumbs img{width:260px}.adresse{color:#5a6675;"
    "word-break:break-all}figure{margin:0 0 12px}figcaption{color:#5a6675;font-size:14px}"
    ".anweisung{font-size:18px;font-weight:bold}.geaendert{background:#c0392b;color:#fff;"
    "border-radius:4px;padding:1px 6px;font-size:14px}.vergleich{display:flex;"
    "flex-wrap:wrap;gap:12px}.vergleich figure{flex:1 1 300px}"
    ".mit-ausschnitt{display:flex;gap:12px;align-items:flex-start}.mit-ausschnitt>figure:first-"
    "child"
    "{flex:1 1 auto;min-width:0}.ausschnitt div{width:300px;height:300px;overflow:hidden;"
    "border:1px solid #d5dbe3}.ausschnitt img{zoom:1.5;max-width:none;border:0}"
    "@media print{.step{page-break-inside:avoid}nav{display:none}}</style>\n";

// Steps are numbered from 1 with at least three digits: 7 gives schritt-007.html, 1000 just widens
// the name.
std::string stepPage(int n) {
    char name[32];
    std::snprintf(name, sizeof name, "schritt-%03d.html", n);
    return name;
}

// The hint as a heading, or nothing for "?" (no hint).
bool hasHint(const GuideStep& step) {
    // Both an empty hint and "?" count as none.
    return !step.hint.empty() && step.hint != "?";
}

// Used for alt texts, thumbnails and Markdown headings: step 4 without a hint reads "Schritt 4".
std::string altText(const GuideStep& step, int n) {
    return hasHint(step) ? step.hint : "Schritt " + std::to_string(n);
}

// Every page starts with the escaped title and the shared style.
std::string head(const std::string& title) {
    return "<!DOCTYPE html>\n<html lang=\"de\">\n<head>\n<meta charset=\"utf-8\">\n<title>" +
           htmlText(title) + "</title>\n" + kStyle + "</head>\n<body>\n";
}

bool changed(const GuideStep& step) {
    // The difference file is named only once the comparison found a change and wrote its files, so
    // its name marks the step changed.
    return !step.difference.empty();
}

// The mark of a step whose picture changed since the guide it replaced.
std::string changeMark(const GuideStep& step) {
    return changed(step) ? " <span class=\"geaendert\">geändert</span>" : "";
}

// File names and captions are escaped alike, since both go into HTML attributes or text.
std::string figure(const std::string& picture, const std::string& alt, const std::string& caption) {
    return "<figure><img src=\"" + htmlText(picture) + "\" alt=\"" + htmlText(alt) +
           "\"><figcaption>" + htmlText(caption) + "</figcaption></figure>\n";
}

// The part of the picture around the click, half as large again: the
// whole picture zoomed and shifted so that the click lies in the middle of
// a frame of 300 pixels.
std::string closeUp(const GuideStep& step, const std::string& alt) {
    // The 1.5 zoom turns kHalf into 150, half the 300-pixel frame; a ring at 400;250 gives margins
    // -300 and -150, which scale with the image so the ring lands at the frame's centre.
    constexpr int kHalf = 100; // half the frame, in the picture's pixels
    return "<figure class=\"ausschnitt\"><div><img src=\"" + htmlText(step.before) + "\" alt=\"" +
           htmlText(alt + " (vergrößert)") +
           "\" style=\"margin-left:" + std::to_string(kHalf - step.ringX) +
           "px;margin-top:" + std::to_string(kHalf - step.ringY) +
           "px\"></div><figcaption>Die Stelle des Klicks, vergrößert</figcaption></figure>\n";
}

// The pictures of a step, each with its caption; a changed step shows the
// last picture, the new one and what differs between them.
std::string stepPictures(const GuideStep& step, int n) {
    const std::string alt = altText(step, n);
    std::string html;
    // A changed step shows old, new and difference side by side instead of the ringed picture and
    // close-up.
    if (changed(step)) {
        html += "<p>Das Bild dieses Schritts hat sich seit der letzten Anleitung geändert (" +
                std::to_string(step.changedPixels) + " Pixel).</p>\n<div class=\"vergleich\">\n" +
                figure(step.oldPicture, alt + " (vorher)", "Vorher: die letzte Anleitung") +
                figure(step.before, alt, "Jetzt") +
                figure(step.difference, alt + " (Unterschied)",
                       "Unterschied: rot geändert, gelb nur geglättete Kanten") +
                "</div>\n";
    } else {
        // With ringX at -1 there is no click point to centre on, so the close-up is left out.
        html += step.ringX < 0 ? figure(step.before, alt, "Die Seite zu Beginn des Schritts")
                               : "<div class=\"mit-ausschnitt\">\n" +
                                     figure(step.before, alt,
                                            "Die Seite zu Beginn des Schritts; der rote Kreis "
                                            "zeigt, wohin geklickt wird") +
                                     closeUp(step, alt) + "</div>\n";
    }
    // The after picture follows in both cases.
    if (!step.after.empty()) {
        html += figure(step.after, alt + " (danach)", "Nach der Eingabe");
    }
    return html;
}

// A step's content: heading, address, pictures and what it does.
std::string stepBody(const GuideStep& step, int n, int count) {
    // The entry is shown beside the position because steps are numbered in play order while
    // entries come from the tour.
    std::string html = "<p>Schritt " + std::to_string(n) + " von " + std::to_string(count) +
                       " (Eintrag " + std::to_string(step.entry) + ")" + changeMark(step) +
                       "</p>\n";
    if (hasHint(step)) {
        html += "<h2>" + htmlText(step.hint) + "</h2>\n";
    }
    html += "<p class=\"adresse\">" + htmlText(step.address) + "</p>\n";
    // The instruction stays empty until the page's names arrive, so a step may show only the
    // action words.
    if (!step.instruction.empty()) {
        html += "<p class=\"anweisung\">" + htmlText(step.instruction) + "</p>\n";
    }
    if (!step.words.empty()) {
        html += "<p>Aktion: " + htmlText(step.words) + "</p>\n";
    }
    for (const std::string& asked : step.asked) {
        html += "<p>" + htmlText(asked) + "</p>\n";
    }
    return html + stepPictures(step, n);
}

// Links to the neighbours and the overview; ← and → follow them (the page
// reads without the script).
std::string navigation(int n, int count) {
    // The links are kept apart in words too, for a reader without styles.
    std::string html = "<nav>";
    // The first and last pages show the missing link as plain text; only real links carry the ids
    // the key script looks for.
    html += n > 1 ? "<a id=\"zurueck\" href=\"" + stepPage(n - 1) + "\">← zurück</a>"
                  : std::string("<span>← zurück</span>");
    html += " | <a href=\"index.html\">Übersicht</a> | ";
    html += n < count ? "<a id=\"weiter\" href=\"" + stepPage(n + 1) + "\">weiter →</a>"
                      : std::string("<span>weiter →</span>");
    // Any other key looks up an empty id, finds nothing and does nothing.
    html += "</nav>\n<script>document.addEventListener('keydown',function(e){"
            "var a=document.getElementById(e.key==='ArrowLeft'?'zurueck':"
            "e.key==='ArrowRight'?'weiter':'');if(a)location.href=a.href;});</script>\n";
    return html;
}

bool writeText(const fs::path& path, const std::string& utf8) {
    // A false result stops writePages at the first file that fails.
    return writeFileAtomic(path.string(), utf8); // the pages are UTF-8
}

bool writePages(const Guide& guide, const fs::path& folder) {
    // The overview, the print page and the Markdown grow in one loop, while each step page is
    // written as soon as it is built.
    const int count = static_cast<int>(guide.steps.size());
    const std::string title = "Anleitung: " + guide.tourName;
    std::string index = head(title) + "<header><h1>" + htmlText(title) + "</h1><p>" +
                        htmlText(guide.date) + " · " + std::to_string(count) +
                        (count == 1 ? " Schritt" : " Schritte") +
                        "</p></header>\n<main>\n<nav><a href=\"alle.html\">Alle Schritte zum "
                        "Drucken</a></nav>\n<ol class=\"thumbs\">\n";
    std::string all = head(title) + "<header><h1>" + htmlText(title) + "</h1><p>" +
                      htmlText(guide.date) + "</p></header>\n<main>\n";
    std::string markdown = "# " + title + "\n\n" + guide.date + " · " + std::to_string(count) +
                           (count == 1 ? " Schritt" : " Schritte") + "\n";
    for (int n = 1; n <= count; ++n) {
        const GuideStep& step = guide.steps[static_cast<std::size_t>(n - 1)];
        index += "<li><a href=\"" + stepPage(n) + "\"><img src=\"" + htmlText(step.before) +
                 "\" alt=\"" + htmlText(altText(step, n)) + "\"><br>" + std::to_string(n) + ". " +
                 htmlText(altText(step, n)) + "</a>" + changeMark(step) + "</li>\n";
        all += "<section class=\"step\">\n" + stepBody(step, n, count) + "</section>\n";
        const std::string page = head("Schritt " + std::to_string(n) + " – " + title) + "<main>\n" +
                                 navigation(n, count) + "<section class=\"step\">\n" +
                                 stepBody(step, n, count) +
                                 "</section>\n</main>\n</body>\n</html>\n";
        // A failed step page ends the writing at once; writeGuide then removes the unfinished
        // folder.
        if (!writeText(folder / stepPage(n), page)) {
            return false;
        }
        markdown += "\n## Schritt " + std::to_string(n) + ": " + altText(step, n) +
                    (changed(step) ? " (geändert)" : "") + "\n\n" + step.address + "\n\n";
        // Markdown lists the pictures as the HTML comparison shows them (old, now, difference),
        // then the after picture.
        for (const std::string* picture :
             {&step.oldPicture, &step.before, &step.difference, &step.after}) {
            if (!picture->empty()) {
                markdown += "![" + altText(step, n) + "](" + *picture + ")\n\n";
            }
        }
        if (!step.instruction.empty()) {
            markdown += step.instruction + "\n\n";
        }
        if (!step.words.empty()) {
            markdown += "Aktion: " + step.words + "\n";
        }
        for (const std::string& asked : step.asked) {
            markdown += asked + "\n";
        }
    }
    index += "</ol>\n</main>\n</body>\n</html>\n";
    all += "</main>\n</body>\n</html>\n";
    // schritte.txt comes last and lists each step's number, entry and before picture, which
    // oldPictures reads when the next recording compares with this guide.
    return writeText(folder / "index.html", index) && writeText(folder / "alle.html", all) &&
           writeText(folder / "anleitung.md", markdown) &&
           writeText(folder / "schritte.txt", stepList(guide));
}

// Copies the guide's pictures from the staging folder into the new guide
// (a guide written when a tour is halted is written again at its end).
bool copyPictures(const Guide& guide, const fs::path& from, const fs::path& to) {
    std::error_code error;
    for (const GuideStep& step : guide.steps) {
        for (const std::string* picture :
             {&step.before, &step.after, &step.oldPicture, &step.difference}) {
            if (picture->empty()) {
                continue;
            }
            fs::copy_file(from / *picture, to / *picture, fs::copy_options::overwrite_existing,
                          error);
            if (error) {
                // copy_file reports through error_code, not errno; its value goes into errno
                // because writeGuide's failed() reads errno for every failure.
                errno = error.value(); // the reason, for writeGuide
                return false;
            }
        }
    }
    return true;
}

} // namespace

std::string guideFolderFor(const std::string& tourFile) {
    const fs::path path(tourFile);
    // /tours/kunden.txt gives /tours/kunden_anleitung; a name with no folder gives a relative
    // kunden_anleitung.
    return (path.parent_path() / (path.stem().string() + "_anleitung")).string();
}

bool writeGuide(const Guide& guide, const std::string& pictureFolder, const std::string& folder,
                std::error_code* why) {
    const fs::path target = fs::path(folder).lexically_normal();
    // The new guide is built in the target's own parent, or the current folder for a bare name, so
    // publishFolder can put it in place.
    const fs::path parent = target.has_parent_path() ? target.parent_path() : fs::path(".");
    // mkdtemp creates the folder and replaces the six X with a unique suffix, so kunden_anleitung
    // is first written as kunden_anleitung.neu- followed by six characters.
    std::string pattern = (parent / (target.filename().string() + ".neu-XXXXXX")).string();
    // failed() turns the errno of the last failing call into why, so it must run right after that
    // failure, before other calls can change errno.
    const auto failed = [why] {
        if (why != nullptr) {
            *why = std::error_code(errno, std::generic_category());
        }
        return false;
    };
    if (::mkdtemp(pattern.data()) == nullptr) {
        return failed();
    }
    const fs::path fresh(pattern);
    if (!writePages(guide, fresh) || !copyPictures(guide, pictureFolder, fresh)) {
        // failed() runs before remove_all, while errno still holds the writing failure.
        const bool result = failed();
        std::error_code ignored;
        fs::remove_all(fresh, ignored);
        return result;
    }
    // The target is replaced only now, with the new guide complete; if that fails, the reason is
    // read from errno as for the other failures.
    return publishFolder(fresh, target) || failed();
}

} // namespace rovanta
