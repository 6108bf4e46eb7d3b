// SPDX-License-Identifier: GPL-3.0-or-later
#include "generators/SlideShow.h"

#include "form/MainForm.h"
#include "generators/HtmlText.h"
#include "generators/WorkingFolder.h"
#include "platform/Browser.h"
#include "platform/DirectoryLookup.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "tour/Tour.h"
#include "util/PathHelpers.h"
#include "util/TextFile.h"

namespace rovanta {
namespace {

// The page that shows a picture: its name with "html" for its extension,
// whatever the extension's length ("b.jpeg" gives "b.html").
std::string pageOf(const std::string& picture) {
    return replaceExtension(picture, "html");
}

} // namespace

std::string onlyFName(const std::string& name) {
    return fileNamePart(name);
}

SlideShow::SlideShow(SlideShowServices services, Tour& tour, MainForm& form)
    : m_services(services), m_tour(tour), m_form(form) {}

// Only the first opening after construction or discard() resets the dialog state and the filter to
// "*.jpg". Later openings keep what was set, and m_wrkDir and m_picLst are never reset here.
void SlideShow::open() {
    if (!m_created) {
        m_created = true;
        m_state = SlideShowState{};
        m_filter = "*.jpg";
    }
    m_state.visible = true;
}

void SlideShow::hide() {
    m_state.visible = false;
}

void SlideShow::discard() {
    m_created = false;
    m_state.visible = false;
}

// The same text becomes the filter used by the picture dialog and by listPictures.
void SlideShow::formatLeft(const std::string& text) {
    m_state.txtForm = text;
    m_filter = text;
}

// Sets m_wrkDir to the working folder with a trailing "/", so that m_wrkDir plus a name joins.
// "pics" becomes "pics/".
void SlideShow::lokalLeft() {
    std::string folder = workingFolder(m_services.lookup, m_form.startDir);
    if (folder.empty() || folder.back() != '/') {
        folder += '/';
    }
    m_wrkDir = folder;
}

void SlideShow::chooseLocation(bool local) {
    m_state.diaLokal = local;
}

// Checking "In Frame" clears the path, auto-forward, icon link, navigation and picture-link boxes.
// Unchecking it restores none of them.
void SlideShow::frameClicked(bool on) {
    m_state.chkFrame = on;
    if (on) {
        m_state.chkPath = false;
        m_state.chkAutoLink = false;
        m_state.chkILink = false;
        m_state.chkNav = false;
        m_state.chkPicLink = false;
    }
}

// Only the chosen picture's folder is used later. txtFirstPic merely has to be non-blank for
// genShow to run.
void SlideShow::getFirstPic() {
    const auto chosen = m_services.dialog.openFile(
        {"", workingFolder(m_services.lookup, m_form.startDir), "Bild |" + m_filter});
    if (!chosen || chosen->empty()) {
        return;
    }
    m_state.txtFirstPic = *chosen;
    // On this system both separators end the folder.
    const std::size_t last = chosen->find_last_of("\\/");
    m_wrkDir = last == std::string::npos ? std::string() : chosen->substr(0, last + 1);
}

void SlideShow::genHtml(const std::string& wDir, int index, int maxInd) {
    const SlideShowState& s = m_state;
    // An index outside 1..99, or a maxInd over 99, writes no page.
    if (index < 1 || index > kMaxPictures || maxInd > kMaxPictures) {
        return;
    }
    // Without "Bild-Pfad", the call for picture 1 strips every slot 1..maxInd to its bare file
    // name. writeIndexPage calls in order 1..count, so later pages and the index use the bare
    // names.
    if (!s.chkPath && index == 1) {
        for (int k = 1; k <= maxInd; ++k) {
            auto& slot = m_picLst[static_cast<std::size_t>(k)];
            slot = onlyFName(slot);
        }
    }
    const auto pic = [this](int k) { return m_picLst[static_cast<std::size_t>(k)]; };
    const std::string picture = pic(index);
    std::string forward;
    std::string backLink;
    std::string forwardLink;
    // The refresh points to the next page after invervall seconds; "03" moves on after 3 seconds.
    // A last picture gets no refresh.
    if (index < maxInd) {
        forward = "<meta http-equiv=\"refresh\"content=\"" + htmlText(m_form.state.invervall) +
                  ";URL=" + htmlText(pageOf(pic(index + 1))) + "\">";
    }
    // There is no back link on the first page and no forward link on the last.
    if (s.chkNav && index != 1) {
        backLink = "<a href=" + htmlUnquotedValue(pageOf(pic(index - 1))) + ">[ZURUECK]</a>";
    }
    if (s.chkNav && index != maxInd) {
        forwardLink = "<a href=" + htmlUnquotedValue(pageOf(pic(index + 1))) + ">[VOR]</a>";
    }
    // With "Bild-Pfad", the slot holds m_wrkDir plus the name, so the page already lands in that
    // folder. Otherwise the slot holds a bare name and wDir is put in front. For example,
    // "pics/a.jpg" gives "pics/a.html", and "a.jpg" with "pics/" gives the same.
    const std::string pagePath = s.chkPath ? pageOf(picture) : wDir + pageOf(picture);

    std::vector<std::string> lines = {"<html>", "<head>",
                                      "<title>Bild: " + htmlText(picture) + "</title>"};
    if (s.chkAutoLink && index != maxInd) {
        lines.push_back(forward);
    }
    lines.emplace_back("</head>");
    lines.emplace_back("<body>");
    const std::string image = "<img src=" + htmlUnquotedValue(picture) + " height=\"390\">";
    // With "Link zu Original-Bild", the 390-pixel-high picture links to the picture file itself.
    if (s.chkPicLink) {
        lines.push_back("<a href=\"" + htmlText(picture) + "\" alt=\"" + htmlText(picture) + "\">" +
                        image + "</a>");
    } else {
        lines.push_back(image);
    }
    if (s.chkNav) {
        lines.emplace_back("<br><br><hr>");
        lines.push_back(backLink + " | " + forwardLink + " | Bild-Nr.:" + std::to_string(index));
        lines.emplace_back("<br><hr>");
        lines.emplace_back("<a href=\"index_tour.html\">[Tour-Index]</a><br><br>");
    }
    lines.emplace_back("</body>");
    lines.emplace_back("</html>");
    writeCrLfLines(toLocalPath(pagePath), lines);
}

void SlideShow::genShow() {
    // A blank or empty first-picture box does nothing, and the tour stays untouched.
    if (m_state.txtFirstPic.find_first_not_of(' ') == std::string::npos) {
        return;
    }
    TourLists& lists = m_tour.lists();
    // The show replaces the whole tour, lists and table alike, before the pictures are listed.
    lists.clear();
    m_tour.table().clear();
    const int count = listPictures();
    // Makes the picture folder current, so bare local page entries, made when "Bild-Pfad" is off,
    // are read against it.
    m_services.lookup.setCurrentFolder(m_wrkDir);
    const std::string indexPath = m_wrkDir + "index_tour.html";
    // After listing, the last entry is normally a picture page, so the index entry is appended. It
    // is left out only when the index is already last.
    if (lists.count() == 0 || lists.url(lists.count() - 1) != indexPath) {
        lists.append({indexPath, "0;0", "Tour-Index-Site"});
    }
    writeIndexPage(indexPath, count);

    m_services.browser.navigate(indexPath);
    lists.select(TourList::Urls, lists.count() - 1);
    m_services.messages.show({"DiaShow(" + std::to_string(count) + ") angelegt auf: " + m_wrkDir,
                              "Kelmio", MessageIcon::Information, MessageButtons::Ok});
    m_form.changed();
}

int SlideShow::listPictures() {
    const SlideShowState& s = m_state;
    // Local entries get m_wrkDir in front only with "Bild-Pfad". Web entries never do.
    const std::string prefix = s.chkPath ? m_wrkDir : std::string();
    // More pictures than the table holds: the first 99 make the show.
    const LookupResult found =
        m_services.lookup.findFiles(m_wrkDir, m_filter, static_cast<std::size_t>(kMaxPictures));
    int count = 0;
    for (const std::string& name : found.names) {
        // "." and ".." are skipped and not counted, so count numbers the real pictures from 1.
        if (name == "." || name == "..") {
            continue;
        }
        ++count;
        // Slots fill from 1 with the full path whatever the options are. genHtml strips them to
        // names later when "Bild-Pfad" is off.
        m_picLst[static_cast<std::size_t>(count)] = m_wrkDir + name;
        const std::string page = pageOf(name);
        // A Web show names each page under kWebBase, so "a.jpg" becomes kWebBase + "/a.html".
        const std::string url = s.diaLokal ? prefix + page : std::string(kWebBase) + "/" + page;
        m_tour.lists().append({url, "0;0", "Bild " + std::to_string(count)});
    }
    return count;
}

void SlideShow::writeIndexPage(const std::string& indexPath, int count) {
    const SlideShowState& s = m_state;
    // In a frame, the links open in the inline frame "main", one per row. Otherwise n % 3 breaks
    // the row after the 3rd, 6th and every further third link.
    const std::string target = s.chkFrame ? " target=\"main\" " : "";
    const int rowLength = s.chkFrame ? 1 : 3;
    // "Navigation (L/R)" only chooses the inline frame's alignment: "Left" when checked, "Right"
    // otherwise.
    const std::string side = s.chkDirection ? "Left" : "Right";
    std::vector<std::string> lines = {"<html>",
                                      "<head>",
                                      "<title>Rovanta - Diashow-Übersicht</title>",
                                      "</head>",
                                      "<body>",
                                      "<hr>",
                                      "<h1>Diashow-Übersicht:</h1>",
                                      "<hr><br>"};
    // Without a picture there is nothing for an inline frame to show.
    if (s.chkFrame && count > 0) {
        // The inline frame starts at the first picture's page by file name, relative to the index
        // page in m_wrkDir.
        lines.push_back("<iframe src=" + htmlUnquotedValue(pageOf(onlyFName(m_picLst[1]))) +
                        " name=\"main\" width=\"700\" height=\"600\" marginheight=\"3\" "
                        "marginwidth=\"5\" align=\"" +
                        side + "\">");
        lines.emplace_back("<p>Ihr Browser kann leider keine eingebetteten Frames anzeigen</p>");
        lines.emplace_back("</iframe>");
    }
    for (int n = 1; n <= count; ++n) {
        // genHtml for n = 1 may strip the slots before the line below reads them, so with
        // "Bild-Pfad" off the index links and icons also use bare names.
        genHtml(m_wrkDir, n, count);
        const std::string& picture = m_picLst[static_cast<std::size_t>(n)];
        const std::string page = pageOf(picture);
        // The icon is a 32-pixel-high copy of the picture that links to the picture file.
        if (s.chkILink) {
            lines.push_back("<a href=\"" + htmlText(picture) + "\" alt=\"" + htmlText(picture) +
                            "\"><img src=" + htmlUnquotedValue(picture) + " height=\"32\"></a>");
        }
        lines.push_back("<a href=\"" + htmlText(page) + "\"" + target + ">[" +
                        htmlText(fileBaseName5(page)) + " (" + std::to_string(n) + ")]</a>  /  ");
        if (n % rowLength == 0) {
            lines.emplace_back("<br>");
        }
    }
    lines.emplace_back("<br><br><hr><br>");
    lines.emplace_back("</body>");
    lines.emplace_back("</html>");
    writeCrLfLines(toLocalPath(indexPath), lines);
}

} // namespace rovanta
